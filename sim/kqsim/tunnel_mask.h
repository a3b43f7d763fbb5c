#pragma once
// Control-register transfers made fit for the log. The configuration
// protocol's secrets travel through the register areas in chunks: the login
// code in the header area, a new password and the fields the block tables
// call secret in a block's area. Which bytes they are follows from the area
// and offset a request names, so a read's reply is masked with the request
// it answers. Masked bytes become '*'; anything that is no control-register
// transfer stays as it is.
#include "sim/kqsim/block_table.h"

namespace kqsim {

// A request PDU (function 35 or 36): the bytes of a write chunk.
Bytes maskTunnelRequest(const Bytes& pdu, const BlockTables& tables = BlockTables::builtin());
// The reply PDU to request: the bytes a read returns.
Bytes maskTunnelReply(const Bytes& request, const Bytes& reply, const BlockTables& tables = BlockTables::builtin());

// Serial frames as they are on the line (an RTU frame: unit, PDU, CRC; an
// ASCII line: ':', hex pairs, LRC, CR LF), also cut short or with a bad
// check: the PDU is masked in place and, when anything was masked, the check
// that would tell about the masked bytes too. A reply is masked with the
// request PDU it answers.
Bytes maskRtuRequest(const Bytes& frame, const BlockTables& tables = BlockTables::builtin());
Bytes maskAsciiRequest(const Bytes& line, const BlockTables& tables = BlockTables::builtin());
Bytes maskRtuReply(const Bytes& request, const Bytes& frame, const BlockTables& tables = BlockTables::builtin());
Bytes maskAsciiReply(const Bytes& request, const Bytes& line, const BlockTables& tables = BlockTables::builtin());

} // namespace kqsim

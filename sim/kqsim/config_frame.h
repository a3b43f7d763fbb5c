#pragma once
// The 36-byte header of the module configuration protocol as this device
// reads and writes it.
#include "sim/kqsim/block_table.h"

namespace kqsim {

constexpr std::size_t kHeaderSize = 36;

namespace hdr {
constexpr std::size_t Type = 0, Version = 2, Transaction = 4, Command = 8, Mac = 10, Block = 16,
                      LoginState = 18, LoginCode = 20, NodeNumber = 28, Subtype = 30, Firmware = 32, End = 34;
}

enum Command : std::uint16_t { CmdSearch = 0, CmdRead = 2, CmdWrite = 4, CmdLogin = 6, CmdReset = 8 };

// Replies that refuse a request carry the command's success status with the
// top bit set (read 0x8003, write 0x8005, login 0x8007, reset 0x8009).
constexpr std::uint16_t kRefused = 0x8000;

// Copy of a frame fit for the log: the login code, any new password in a
// write and the block's secret fields (in requests and replies) are
// overwritten with '*'.
Bytes maskSecrets(const std::uint8_t* frame, std::size_t len, const BlockTables& tables = BlockTables::builtin());

// One-line summary ("read block 4 status 0x0003 ...") for log readers.
std::string describeFrame(const std::uint8_t* frame, std::size_t len);

} // namespace kqsim

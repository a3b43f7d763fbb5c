#pragma once
// Modbus framing for a simulated slave: RTU (CRC-16), ASCII (':' hex LRC
// CR LF) and TCP (MBAP). The simulators' own codecs: nothing of comm/.
#include "sim/common/be_bytes.h"

#include <optional>
#include <string>

namespace simcommon {

constexpr std::uint8_t kProbeFunction = 0x67;

std::uint16_t modbusCrc(const std::uint8_t* data, std::size_t len);
std::uint8_t modbusLrc(const std::uint8_t* data, std::size_t len);

Bytes rtuFrame(std::uint8_t unit, const Bytes& pdu);
Bytes asciiFrame(std::uint8_t unit, const Bytes& pdu);
Bytes tcpFrame(std::uint16_t transaction, std::uint8_t unit, const Bytes& pdu);

// Length an RTU request of this function will have once complete, or 0 when
// it cannot tell yet (or ever). Knows the standard register functions, 17,
// the probe 0x67, the control-register functions 35 and 36 and 100.
std::size_t rtuRequestLength(const std::uint8_t* data, std::size_t len);

// Length of the Modbus TCP request at the start of a stream once it is
// whole, 0 while bytes are missing, nullopt when its header is no Modbus TCP
// header (protocol id 0, length 2-254).
std::optional<std::size_t> mbapRequestLength(const std::uint8_t* data, std::size_t len);

struct ModbusAdu {
    std::uint8_t unit = 0;
    Bytes pdu;
};
// Decoders check length and integrity; nullopt when the frame is bad.
std::optional<ModbusAdu> decodeRtu(const std::uint8_t* data, std::size_t len);
std::optional<ModbusAdu> decodeAscii(const std::string& line);  // ":...." without CR LF

} // namespace simcommon

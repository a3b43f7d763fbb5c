#pragma once
// The Modbus side of a simulated device: holding registers (also served as
// input registers), the controller probe (function 0x67) and the framings
// RTU, ASCII and TCP.
#include "sim/kqsim/be_bytes.h"

#include <map>
#include <optional>
#include <string>

namespace kqsim {

constexpr std::uint8_t kProbeFunction = 0x67;

class ModbusSlave {
public:
    std::map<std::uint16_t, std::uint16_t> registers;
    std::vector<std::uint16_t> probeWords;

    // PDU in (function + data), PDU out; exceptions as function | 0x80.
    Bytes handlePdu(const std::uint8_t* pdu, std::size_t len);

    // Gateway monitor points: value and validity bits of bit point n, word point n.
    bool setBitPoint(std::size_t n, bool value, bool valid);
    bool setWordPoint(std::size_t n, std::uint16_t value, bool valid);

private:
    void setRegisterBit(std::uint16_t base, std::size_t n, bool on);
};

// Registers of the gateway's device monitors.
namespace monitor {
constexpr std::uint16_t BitValues = 0x20FB, BitValid = 0x2108, WordValues = 0x22FB, WordValid = 0x235F;
constexpr std::size_t BitPoints = 112, WordPoints = 100;
}

std::uint16_t modbusCrc(const std::uint8_t* data, std::size_t len);
std::uint8_t modbusLrc(const std::uint8_t* data, std::size_t len);

Bytes rtuFrame(std::uint8_t unit, const Bytes& pdu);
Bytes asciiFrame(std::uint8_t unit, const Bytes& pdu);
Bytes tcpFrame(std::uint16_t transaction, std::uint8_t unit, const Bytes& pdu);

// Length an RTU request of this function will have once complete, or 0 when
// it cannot tell yet (or ever).
std::size_t rtuRequestLength(const std::uint8_t* data, std::size_t len);

struct ModbusAdu {
    std::uint8_t unit = 0;
    Bytes pdu;
};
// Decoders check length and integrity; nullopt when the frame is bad.
std::optional<ModbusAdu> decodeRtu(const std::uint8_t* data, std::size_t len);
std::optional<ModbusAdu> decodeAscii(const std::string& line);  // ":...." without CR LF

} // namespace kqsim

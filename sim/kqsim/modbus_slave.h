#pragma once
// The Modbus side of a simulated device: holding registers (also served as
// input registers), discrete inputs (function 2), the controller probe
// (function 0x67) and the framings RTU, ASCII and TCP.
#include "sim/common/modbus_framing.h"
#include "sim/kqsim/common_names.h"

#include <functional>
#include <map>
#include <set>
#include <optional>
#include <string>

namespace kqsim {

class ModbusSlave {
public:
    std::map<std::uint16_t, std::uint16_t> registers;
    std::map<std::uint16_t, bool> inputs;  // discrete inputs; absent ones read 0
    std::vector<std::uint16_t> probeWords;
    // Asked first: a device with more behind it (a drive) answers here;
    // nullopt leaves the request to the slave, an empty reply sends none.
    std::function<std::optional<Bytes>(const std::uint8_t* pdu, std::size_t len)> vendor;
    // Values that change: a register that grows by its step after each read
    // of it, a discrete input that flips after each read of it.
    std::map<std::uint16_t, std::uint16_t> counting;
    std::set<std::uint16_t> toggling;
    // Addresses the device has nothing at: a read that touches one gets exception 2.
    std::set<std::uint16_t> missing;
    // Stations behind the device's serial master that do not answer.
    std::set<std::uint8_t> silentStations;
    // Runs before each request (a device that derives registers from its blocks).
    std::function<void()> beforeRequest;
    // Control-register transfers (functions 35 and 36), when the device has them.
    std::function<Bytes(const std::uint8_t*, std::size_t)> controlRegisters;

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

} // namespace kqsim

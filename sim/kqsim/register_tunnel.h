#pragma once
// The configuration protocol through a controller's control registers, as a
// controller with a built-in Ethernet port plays it on its Modbus side
// (function 36 to control register 254 at position 108 of unit 1): register
// areas for the request header and the blocks 0, 6, 32 and 41, a command
// written to the header area run at once (login, factory reset) or when its
// block's area is complete (write), the header area carrying the status.
#include "sim/kqsim/sim_device.h"

namespace kqsim {

// A register area of the tunnel: the header (block kTunnelHeaderArea) or
// one block, a byte offset in it being twice the register offset.
struct TunnelArea {
    std::uint16_t firstRegister;
    std::uint16_t block;
    std::size_t bytes;
};
constexpr std::uint16_t kTunnelHeaderArea = 0xFFFF;
// The commands of a transfer's data: read an area's registers, write them.
constexpr std::uint16_t kTunnelRead = 3, kTunnelWrite = 16;
// The area that holds length bytes from register reg, or none.
const TunnelArea* tunnelAreaOf(std::uint16_t reg, std::size_t length);

class RegisterTunnel {
public:
    // The PDU of a control-register transfer (function 35 or 36), answered
    // in the byte-count form: status byte, then the tunnel's payload.
    Bytes handle(SimDevice& device, const std::uint8_t* pdu, std::size_t len);

private:
    using Area = TunnelArea;
    Bytes read(SimDevice& device, const Area& area, std::size_t offset, std::size_t length);
    bool write(SimDevice& device, const Area& area, std::size_t offset, const std::uint8_t* data, std::size_t length);
    void run(SimDevice& device, const Bytes& request);
    void ensureHeader(SimDevice& device);

    Bytes m_header;       // what a read of the header area returns
    Bytes m_request;      // the header last written
    Bytes m_pending;      // the block of a write being assembled
    std::size_t m_filled = 0;
};

} // namespace kqsim

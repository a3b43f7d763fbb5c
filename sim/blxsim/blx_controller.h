#pragma once
// The simulated controller and its BLX modules: the controller route
// (Modbus: probe 0x67, function 3, control registers 35/36, serial extras
// 17 and 100) and the manager route (write/read frames by rack and slot).
// Transport-free: the simulator hands it requests and sends what it returns.
#include "sim/blxsim/blx_faults.h"
#include "sim/blxsim/blx_module.h"
#include "sim/common/pty.h"

#include <array>
#include <memory>
#include <string>
#include <optional>
#include <vector>

namespace blxsim {

struct ControllerSetup {
    int series = 0;  // 0 Kesto, 1 Orunel, 2 Ilkara
    std::uint8_t station = 1;
    // Probe 0x67: words A and B, or no answer.
    bool probeSilent = false;
    std::uint16_t probeA = 1, probeB = 0x22;
    // Serial line the device expects (function 17 answers only on it).
    int baudRate = 19200;
    int formatCode = 10;
    bool serialAscii = false;
    bool speedSetupSwitches = true;  // function 100 changes the expected line
    // A manager frame for an empty position: no reply, or a reply with this word.
    std::optional<std::uint16_t> emptySlotError;
    // What a module search on the network learns of the controller: its type
    // code (0: word B of the probe when word A is 1, else 0x0405), MAC (none:
    // 00:18:23:B1 and the low two bytes of its address, so controllers at
    // different addresses differ) and name.
    std::uint16_t searchType = 0;
    std::optional<std::array<std::uint8_t, 6>> mac;
    std::string name = "BLX-PLC";
    int searchDelayMs = 0;  // a search reply leaves this much later
    std::vector<ModuleSetup> modules;
};

// A request's answer: nothing (silence), or bytes after a delay, and what the log says.
struct Answer {
    std::optional<Bytes> bytes;  // PDU (Modbus) or frame (manager route)
    int delayMs = 0;
    int stallMs = 0;             // this reply and every one after it held back (answered in order)
    bool managerFrame = false;   // a manager-route frame, framed by its first byte
    std::string note;
};

class BlxController {
public:
    explicit BlxController(ControllerSetup setup);

    const ControllerSetup& setup() const { return m_setup; }
    int series() const { return m_setup.series; }
    std::vector<std::unique_ptr<BlxModule>>& modules() { return m_modules; }
    // By the manager route's rack and slot, or (rack 0) a Kesto extension.
    BlxModule* module(int rack, int slot);
    // "3" (extension) or "1/2" (rack/slot); nullptr when none sits there.
    BlxModule* findModule(const std::string& position);

    // Faults for the controller (every request) or one module.
    BlxFaults faults;
    BlxFaults& faultsOf(BlxModule& module);

    // A Modbus request PDU for unit; line = the pty's state for a serial request.
    Answer handleModbus(std::uint8_t unit, const Bytes& pdu, const simcommon::PtyLine* line);
    // A manager-route request frame.
    Answer handleManagerFrame(const Bytes& frame);
    // A module search datagram (36-byte header, command 0): the header with
    // status 1, the request's transaction id and this controller's type and
    // MAC, then a 64-byte block 0 with the name and ip (host order) at 36.
    Answer handleSearch(const Bytes& request, std::uint32_t ip) const;
    std::uint16_t searchType() const;

    std::vector<std::uint8_t> speedSetupCodes() const { return m_speedCodes; }
    int baudRate() const { return m_baud; }
    int formatCode() const { return m_format; }
    void reset();

private:
    Answer controlRegisters(std::uint8_t function, const Bytes& pdu);
    Answer reportSlaveId(const simcommon::PtyLine* line);
    Answer speedSetup(const Bytes& pdu);
    // The faults that apply to a request (module first), counted once.
    BlxFaults take(BlxModule* module);

    ControllerSetup m_setup;
    std::vector<std::unique_ptr<BlxModule>> m_modules;
    std::vector<BlxFaults> m_moduleFaults;
    std::vector<std::uint8_t> m_speedCodes;
    int m_baud = 19200;
    int m_format = 10;
};

} // namespace blxsim

#pragma once
// Misbehaviour a test asks of the simulated controller or of one module,
// for every request or for the next n.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace blxsim {

struct BlxFaults {
    bool silent = false;                   // no reply
    int delayMs = 0;                       // reply held back
    int stallMs = 0;                       // reply and every later one held back, in order
    std::optional<std::uint8_t> status;    // control-register status other than 1
    bool wrongEcho = false;                // window answer with another code
    bool wrongTag = false;                 // manager reply with another tag
    bool neverReady = false;               // register 117 never reads 2
    std::size_t shortLength = 0;           // reply cut to this many bytes (before framing)
    std::optional<std::uint8_t> exception; // Modbus exception reply with this code
    bool badImageCrc = false;              // group-list or sequence image read back with a wrong CRC
    int remaining = -1;                    // requests still affected; -1: all

    bool any() const {
        return silent || delayMs > 0 || stallMs > 0 || status || wrongEcho || wrongTag || neverReady || shortLength > 0 ||
               exception || badImageCrc;
    }
    std::string describe() const;
};

// Sets one fault by its control name; returns an error text or empty.
std::string setFault(BlxFaults& faults, const std::string& name, const std::string& argument);
// Counts one affected request; clears the plan when its count runs out.
void consumeFault(BlxFaults& faults);

} // namespace blxsim

#pragma once
// Misbehaviour that a test asks of one device's replies.
#include "sim/kqsim/common_names.h"

#include <optional>
#include <string>

namespace kqsim {

struct FaultPlan {
    bool silent = false;                  // no reply at all
    int delayMs = 0;                      // reply held back this long
    bool wrongTransaction = false;        // transaction id changed
    std::size_t shortLength = 0;          // reply cut to this many bytes (0: off)
    bool badChecksum = false;             // serial: checksum byte off by one
    bool foreignMac = false;              // reply carries another MAC
    bool duplicate = false;               // reply sent twice
    std::optional<std::uint16_t> status;  // status word replaced
    Bytes noise;                          // serial: bytes sent before the frame
    int remaining = -1;                   // replies still affected; -1: all

    bool any() const {
        return silent || delayMs > 0 || wrongTransaction || shortLength > 0 || badChecksum || foreignMac ||
               duplicate || status || !noise.empty();
    }
    std::string describe() const;
};

// Sets one fault by its control name ("silent", "delay 200", "status 0x8005",
// "noise 01 02", "count 1", "clear"...); returns an error text or empty.
std::string setFault(FaultPlan& plan, const std::string& name, const std::string& argument);

// Applies the plan's changes to an unframed configuration reply.
void distortConfigReply(const FaultPlan& plan, Bytes& reply);

// Counts one affected reply; clears the plan when its count runs out.
void consumeFault(FaultPlan& plan);

} // namespace kqsim

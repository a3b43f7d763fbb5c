#pragma once
// What a simulated device's serial line has received and not yet taken as
// whole requests. A line that stays quiet longer than a pause ends what was
// half-received, as a real device's receiver does. The quiet is measured up
// to the start of the latest read, never past it, so bytes that came while
// the simulator's own thread stood still (a loaded machine) count as input
// rather than ending a request half-way.
#include "sim/common/be_bytes.h"

#include <chrono>

namespace simcommon {

class SerialInput {
public:
    using Clock = std::chrono::steady_clock;

    // Everything the non-blocking descriptor holds now.
    void readFrom(int fd);
    Bytes& bytes() { return m_bytes; }
    // Bytes stand, and the line was quiet longer than `pause` before the
    // latest readFrom began.
    bool pausedFor(Clock::duration pause) const;

private:
    Bytes m_bytes;
    Clock::time_point m_last{};    // when the last bytes were read
    Clock::time_point m_lookedAt{};  // when the latest read began
};

} // namespace simcommon

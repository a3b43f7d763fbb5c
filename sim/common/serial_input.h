#pragma once
// What a simulated device's serial line has received and not yet taken as
// whole requests. A line that stays quiet longer than a pause ends what was
// half-received, as a real device's receiver does. The quiet is judged
// against a read made after the moment it is measured from, so bytes that
// came while the simulator's own thread stood still (a loaded machine) still
// count as input rather than ending a request half-way.
#include "sim/common/be_bytes.h"

#include <chrono>

namespace simcommon {

class SerialInput {
public:
    using Clock = std::chrono::steady_clock;

    // Everything the non-blocking descriptor holds now.
    void readFrom(int fd);
    Bytes& bytes() { return m_bytes; }
    // Bytes stand and none came between the last of them and `lookedAt`,
    // a moment taken before the latest readFrom.
    bool pausedSince(Clock::time_point lookedAt, Clock::duration pause) const;

private:
    Bytes m_bytes;
    Clock::time_point m_last{};
};

} // namespace simcommon

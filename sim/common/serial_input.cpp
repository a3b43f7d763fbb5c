/*
 * Collects serial bytes and times the quiet between them.
 */
#include "sim/common/serial_input.h"

#include <unistd.h>

namespace simcommon {

void SerialInput::readFrom(int fd) {
    m_lookedAt = Clock::now();
    std::uint8_t buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) {
        m_bytes.insert(m_bytes.end(), buf, buf + n);
        m_last = Clock::now();
    }
}

bool SerialInput::pausedFor(Clock::duration pause) const {
    // Last bytes at 100 ms and a read begun at 130 ms make 30 ms of quiet; if that read brings
    // bytes, the difference is no longer positive.
    return !m_bytes.empty() && m_lookedAt - m_last > pause;
}

} // namespace simcommon

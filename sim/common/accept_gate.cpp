/*
 * Wraps accept4 with a pause after resource failures; other errors, such as nothing waiting, leave
 * the gate as it is.
 */
#include "sim/common/accept_gate.h"

#include <cerrno>

#include <algorithm>

namespace simcommon {

int AcceptGate::accept(int listenFd, sockaddr* from, socklen_t* length) {
    const int fd = accept4(listenFd, from, length, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0 && (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM))
        m_closedUntil = std::chrono::steady_clock::now() + m_pause;
    return fd;
}

// Rounds up: 0.4 ms left gives 1, since 0 would make a poll loop spin.
int AcceptGate::msUntilOpen(int cap) const {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_closedUntil - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<long long>(left.count(), 0, cap));
}

} // namespace simcommon

#pragma once
// Accepting connections when descriptors may run out. A failed accept for
// want of descriptors or memory leaves the connection queued, so poll
// reports the listening socket again at once and the loop would spin; the
// gate closes for a pause instead, and the listening sockets stay out of
// the poll until it opens again.
#include <sys/socket.h>

#include <chrono>

namespace simcommon {

class AcceptGate {
public:
    explicit AcceptGate(std::chrono::milliseconds pause = std::chrono::milliseconds(100)) : m_pause(pause) {}

    // accept4 (close-on-exec, non-blocking); -1 when nothing waits or the
    // accept failed; a failure for want of resources closes the gate.
    int accept(int listenFd, sockaddr* from = nullptr, socklen_t* length = nullptr);
    bool isOpen() const { return std::chrono::steady_clock::now() >= m_closedUntil; }
    // Milliseconds until the gate opens (0 when open), at most cap.
    int msUntilOpen(int cap) const;

private:
    std::chrono::milliseconds m_pause;
    std::chrono::steady_clock::time_point m_closedUntil{};
};

} // namespace simcommon

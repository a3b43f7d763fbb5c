#pragma once
// Replies that a fault holds back, each sent when its delay has passed. Run
// on the simulator's own thread, under its lock.
#include <chrono>
#include <functional>
#include <vector>

namespace simcommon {

class DelayedSends {
public:
    // Sends at once when delayMs is 0 or less and nothing is held.
    void add(int delayMs, std::function<void()> send);
    // A stalled device: what is added within the next ms milliseconds is
    // sent no earlier than their end, in the order it was added.
    void holdFor(int ms);
    void runDue();
    // Milliseconds until the next is due (0 when one is), at most cap.
    int msUntilNext(int cap) const;
    void clear() { m_pending.clear(); }

private:
    struct Pending {
        std::chrono::steady_clock::time_point due;
        std::function<void()> send;
    };
    std::vector<Pending> m_pending;
    std::chrono::steady_clock::time_point m_heldUntil{};
};

} // namespace simcommon

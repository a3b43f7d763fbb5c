#pragma once
// Replies that a fault holds back, each sent when its delay has passed. Run
// on the simulator's own thread, under its lock.
#include <chrono>
#include <functional>
#include <vector>

namespace simcommon {

class DelayedSends {
public:
    // Sends at once when delayMs is 0 or less.
    void add(int delayMs, std::function<void()> send);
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
};

} // namespace simcommon

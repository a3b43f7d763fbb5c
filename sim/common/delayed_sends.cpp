/*
 * Queues sends with a due time on the steady clock. Nothing fires by itself: the owner waits up to
 * msUntilNext, then calls runDue.
 */
#include "sim/common/delayed_sends.h"

#include <algorithm>
#include <iterator>

namespace simcommon {

void DelayedSends::add(int delayMs, std::function<void()> send) {
    const auto now = std::chrono::steady_clock::now();
    // With 200 ms of hold left, a delay of 50 still means 200.
    const auto due = std::max(now + std::chrono::milliseconds(std::max(delayMs, 0)), m_heldUntil);
    if (due <= now) {
        send();
        return;
    }
    m_pending.push_back({due, std::move(send)});
}

// Can only extend a hold, and leaves sends already queued at their times.
void DelayedSends::holdFor(int ms) {
    m_heldUntil = std::max(m_heldUntil, std::chrono::steady_clock::now() + std::chrono::milliseconds(ms));
}

void DelayedSends::runDue() {
    const auto now = std::chrono::steady_clock::now();
    std::vector<Pending> due;
    // Stable, so sends due together run in the order they were added.
    auto split = std::stable_partition(m_pending.begin(), m_pending.end(), [&](const Pending& p) { return p.due > now; });
    std::move(split, m_pending.end(), std::back_inserter(due));
    m_pending.erase(split, m_pending.end());
    // A send may add another; it waits for the next turn.
    for (auto& p : due) p.send();
}

int DelayedSends::msUntilNext(int cap) const {
    const auto now = std::chrono::steady_clock::now();
    auto next = now + std::chrono::milliseconds(cap);
    for (const auto& p : m_pending) next = std::min(next, p.due);
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
    return static_cast<int>(std::max<long long>(ms, 0));
}

} // namespace simcommon

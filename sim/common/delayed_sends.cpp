#include "sim/common/delayed_sends.h"

#include <algorithm>
#include <iterator>

namespace simcommon {

void DelayedSends::add(int delayMs, std::function<void()> send) {
    if (delayMs <= 0) {
        send();
        return;
    }
    m_pending.push_back({std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs), std::move(send)});
}

void DelayedSends::runDue() {
    const auto now = std::chrono::steady_clock::now();
    std::vector<Pending> due;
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

/*
 * Keeps a count and the time of the last line for each kind, and lets allow() and tick() share
 * sayHeld() for the summaries.
 */
#include "sim/common/rate_limited_log.h"

namespace simcommon {

RateLimitedLog::RateLimitedLog(Summary summary, Clock clock, std::chrono::milliseconds interval)
    : m_summary(std::move(summary)),
      m_clock(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); })),
      m_interval(interval) {}

std::string RateLimitedLog::summaryText(const std::string& kind, std::size_t held) {
    return kind + ": " + std::to_string(held) + " more";
}

void RateLimitedLog::sayHeld(const std::string& name, Kind& kind, std::chrono::steady_clock::time_point now) {
    // With a 5000 ms interval, lines at 0, 1 and 2 s give one line and a count of 2, said by a
    // tick at 5 s.
    if (kind.held == 0 || now - kind.lastSaid < m_interval) return;
    m_summary(name, kind.held);
    kind.held = 0;
    kind.lastSaid = now;
}

bool RateLimitedLog::allow(const std::string& name) {
    const auto now = m_clock();
    auto [it, first] = m_kinds.try_emplace(name);
    Kind& kind = it->second;
    sayHeld(name, kind, now);
    // A summary just said has set lastSaid to now, so this line is counted instead of following it
    // directly.
    if (first || (kind.held == 0 && now - kind.lastSaid >= m_interval)) {
        kind.lastSaid = now;
        return true;
    }
    ++kind.held;
    return false;
}

void RateLimitedLog::tick() {
    const auto now = m_clock();
    for (auto& [name, kind] : m_kinds) sayHeld(name, kind, now);
}

} // namespace simcommon

#pragma once
// Lines that a client can cause as often as it likes (a refused or dropped
// connection, a failed accept): the first of a kind is said at once, later
// ones are only counted, and the count is said at most once an interval, so
// a client that loops on connect cannot fill a log. The clock is a parameter
// so that tests need not wait for it.
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace simcommon {

class RateLimitedLog {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // Says how many lines of a kind were held back since its last line.
    using Summary = std::function<void(const std::string& kind, std::size_t held)>;
    static constexpr std::chrono::milliseconds kInterval{5000};

    explicit RateLimitedLog(Summary summary, Clock clock = {}, std::chrono::milliseconds interval = kInterval);

    // True when a line of this kind is to be said now: the first one, or
    // one after an interval without any. Otherwise it is counted.
    bool allow(const std::string& kind);
    // Says the counts whose interval has passed; the owner's loop calls it.
    void tick();

    // The usual summary text: "<kind>: <n> more".
    static std::string summaryText(const std::string& kind, std::size_t held);

private:
    struct Kind {
        std::chrono::steady_clock::time_point lastSaid{};
        std::size_t held = 0;
    };
    void sayHeld(const std::string& name, Kind& kind, std::chrono::steady_clock::time_point now);

    Summary m_summary;
    Clock m_clock;
    std::chrono::milliseconds m_interval;
    std::map<std::string, Kind> m_kinds;  // a handful of fixed kinds per owner
};

} // namespace simcommon

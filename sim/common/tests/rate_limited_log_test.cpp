// Lines a looping client causes are said once, then as a count at most once
// an interval; the clock is the test's own, so no real seconds pass.
#include "sim/common/modbus_tcp_server.h"
#include "sim/common/rate_limited_log.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using TimePoint = std::chrono::steady_clock::time_point;

struct FakeClock {
    TimePoint now{std::chrono::hours(1)};
    simcommon::RateLimitedLog::Clock function() {
        return [this] { return now; };
    }
};

TEST(RateLimitedLog, FirstLineSaidThenCountsAtMostOnceAnInterval) {
    struct Step {
        std::chrono::milliseconds after;  // since the step before
        const char* kind;                 // nullptr: the loop's tick
        bool said;
        std::vector<std::string> summaries;  // said by this step
    };
    const std::vector<Step> steps = {
        {0ms, "refused", true, {}},
        {1ms, "refused", false, {}},
        {1ms, "refused", false, {}},
        {10ms, "dropped", true, {}},  // another kind is said at once
        {1000ms, nullptr, false, {}},
        {1000ms, "refused", false, {}},
        {2987ms, nullptr, false, {}},                      // 4999 ms after the first line
        {1ms, nullptr, false, {"refused: 3 more"}},        // 5000 ms
        {1ms, "refused", false, {}},                       // counted again
        {4999ms, "refused", false, {"refused: 1 more"}},   // due: the count first, this one counted
        {5000ms, nullptr, false, {"refused: 1 more"}},
        {5000ms, nullptr, false, {}},                      // nothing held: nothing said
        {1ms, "refused", true, {}},                        // quiet for an interval: said in full again
    };
    FakeClock clock;
    std::vector<std::string> said;
    simcommon::RateLimitedLog log(
        [&](const std::string& kind, std::size_t held) { said.push_back(simcommon::RateLimitedLog::summaryText(kind, held)); },
        clock.function());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        clock.now += steps[i].after;
        said.clear();
        if (steps[i].kind) {
            EXPECT_EQ(log.allow(steps[i].kind), steps[i].said);
        } else {
            log.tick();
        }
        EXPECT_EQ(said, steps[i].summaries);
    }
}

// A client that connects, sends a bad Modbus TCP header and connects again,
// 300 times: one line for the first, one count after the interval.
TEST(RateLimitedLog, LoopingClientOfTheModbusTcpServer) {
    FakeClock clock;
    simcommon::FrameLog frames;
    simcommon::ModbusTcpServer server(frames, [](const simcommon::TcpRequest&) {}, {}, clock.function());
    const std::size_t endpoint = server.listen(0x7F000001, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(server.port(endpoint));
    to.sin_addr.s_addr = htonl(0x7F000001);
    auto turn = [&] {
        std::vector<pollfd> fds;
        server.addPollFds(fds);
        poll(fds.data(), fds.size(), 20);
        server.serve(fds.data(), fds.size());
    };
    constexpr int kLoops = 300;
    for (int i = 0; i < kLoops; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to), 0);
        const std::uint8_t bad[8] = {0, 1, 0xFF, 0xFF, 0, 6, 1, 3};  // protocol id 0xFFFF
        ASSERT_EQ(send(fd, bad, sizeof bad, MSG_NOSIGNAL), 8);
        close(fd);
        if (i % 8 == 7) turn();
    }
    for (int i = 0; i < 200 && server.clientCount() + 0 > 0; ++i) turn();
    for (int i = 0; i < 20; ++i) turn();
    auto notes = [&] {
        std::vector<std::string> out;
        for (const auto& e : frames.entries()) out.push_back(e.note);
        return out;
    };
    EXPECT_EQ(notes(), std::vector<std::string>{"bad MBAP header, connection closed"});
    clock.now += 5s;
    turn();
    EXPECT_EQ(notes(), (std::vector<std::string>{"bad MBAP header, connection closed",
                                                 "connections closed for a bad MBAP header: 299 more"}));
}

} // namespace

// The control socket: a client that says nothing holds up no other client.
#include "sim/common/control_server.h"
#include "sim/common/modbus_framing.h"
#include "support/starved_server.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

// The kernel queues the connection once the server listens, so this returns before anything is
// accepted. A failed connect is only recorded, because ASSERT_EQ needs a function returning void;
// the caller gets the descriptor either way.
int connectTo(const std::string& path) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un sa{};
    sa.sun_family = AF_UNIX;
    std::strcpy(sa.sun_path, path.c_str());
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
    return fd;
}

TEST(ControlServer, SilentClientBlocksNobody) {
    // The process id keeps test runs going on side by side off each other's socket.
    const std::string path = (std::filesystem::temp_directory_path() / ("ctl-" + std::to_string(getpid()))).string();
    simcommon::ControlServer server([](const std::string& line) { return "echo " + line + "\nok"; });
    server.listen(path);
    const int silent = connectTo(path);
    server.serveOnce(100);  // accepts the silent client
    const int talker = connectTo(path);
    server.serveOnce(100);
    ASSERT_EQ(write(talker, "hello\n", 6), 6);
    const auto start = std::chrono::steady_clock::now();
    // Five idle rounds take at most about 250 ms, so a second leaves slack, while a read that
    // blocked on the silent client would overrun it.
    for (int i = 0; i < 5; ++i) server.serveOnce(50);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    char buf[64] = {};
    pollfd p{talker, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 500), 1);
    EXPECT_EQ(std::string(buf, read(talker, buf, sizeof buf)), "echo hello\nok\n");
    ASSERT_EQ(write(talker, "quit\n", 5), 5);
    bool running = true;
    // The quit line may need more than one round; the loop stops at the first false.
    for (int i = 0; i < 5 && running; ++i) running = server.serveOnce(50);
    EXPECT_FALSE(running);
    close(silent);
    close(talker);
}

TEST(ControlServer, RunningOutOfDescriptorsDoesNotSpin) {
    const std::string path = (std::filesystem::temp_directory_path() / ("ctl-fd-" + std::to_string(getpid()))).string();
    // Filled by start, which runs in the forked child, so the parent's copy stays empty and only
    // the socket path is shared.
    std::optional<simcommon::ControlServer> server;
    simtest::ExpectStarvedServerIdles({
        [&] {
            server.emplace([](const std::string&) { return std::string("ok"); });
            server->listen(path);
            return std::uint16_t{0};
        },
        [&](std::chrono::milliseconds time) {
            // serveOnce can return before its 200 ms are up, so the clock ends the loop. A server
            // that kept returning at once would burn CPU here, which is what gets measured.
            const auto end = std::chrono::steady_clock::now() + time;
            while (std::chrono::steady_clock::now() < end) server->serveOnce(200);
        },
        [&](std::uint16_t) {
            std::vector<int> clients;
            for (int i = 0; i < 6; ++i) clients.push_back(connectTo(path));
            return clients;
        }});
    unlink(path.c_str());  // the child ended without tidying up
}

TEST(ModbusFraming, RequestLengthsOfTheServedFunctions) {
    struct Case {
        std::vector<std::uint8_t> head;
        std::size_t length;
    };
    // The length counts the whole frame with its two CRC bytes: function 16 announcing 4 data
    // bytes gives 7 + 4 + 2 = 13. Function 36 expects 0 from four bytes but 13 from nine, so a
    // head can be too short to tell.
    const Case cases[] = {
        {{1, 3}, 8},        {{1, 0x67}, 8},     {{0, 17}, 4},  {{0, 100}, 8},
        {{1, 35}, 11},      {{1, 36, 1, 0, 100, 0, 118, 0, 1}, 13}, {{1, 36, 1, 0}, 0},
        {{1, 16, 0, 0, 0, 2, 4}, 13},            {{1, 0x42}, 0},
        {{1, 2}, 8},        {{1, 1}, 8},
    };
    for (const auto& c : cases) EXPECT_EQ(simcommon::rtuRequestLength(c.head.data(), c.head.size()), c.length);
}

} // namespace

// The control socket: a client that says nothing holds up no other client.
#include "sim/common/control_server.h"
#include "sim/common/modbus_framing.h"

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
#include <vector>

namespace {

int connectTo(const std::string& path) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un sa{};
    sa.sun_family = AF_UNIX;
    std::strcpy(sa.sun_path, path.c_str());
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
    return fd;
}

TEST(ControlServer, SilentClientBlocksNobody) {
    const std::string path = (std::filesystem::temp_directory_path() / ("ctl-" + std::to_string(getpid()))).string();
    simcommon::ControlServer server([](const std::string& line) { return "echo " + line + "\nok"; });
    server.listen(path);
    const int silent = connectTo(path);
    server.serveOnce(100);  // accepts the silent client
    const int talker = connectTo(path);
    server.serveOnce(100);
    ASSERT_EQ(write(talker, "hello\n", 6), 6);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) server.serveOnce(50);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    char buf[64] = {};
    pollfd p{talker, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 500), 1);
    EXPECT_EQ(std::string(buf, read(talker, buf, sizeof buf)), "echo hello\nok\n");
    ASSERT_EQ(write(talker, "quit\n", 5), 5);
    bool running = true;
    for (int i = 0; i < 5 && running; ++i) running = server.serveOnce(50);
    EXPECT_FALSE(running);
    close(silent);
    close(talker);
}

TEST(ControlServer, RunningOutOfDescriptorsDoesNotSpin) {
    const std::string path = (std::filesystem::temp_directory_path() / ("ctl-fd-" + std::to_string(getpid()))).string();
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // The server runs in a child whose descriptor limit leaves room for two clients.
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        simcommon::ControlServer server([](const std::string&) { return std::string("ok"); });
        server.listen(path);
        int open = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++open;
        const rlimit limit{static_cast<rlim_t>(open + 2), static_cast<rlim_t>(open + 2)};
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0 || write(pipeFds[1], "r", 1) != 1) _exit(1);
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
        while (std::chrono::steady_clock::now() < end) server.serveOnce(200);
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        auto ms = [](const rusage& u) {
            return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000L + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000L;
        };
        const long cpuMs = ms(after) - ms(before);
        _exit(write(pipeFds[1], &cpuMs, sizeof cpuMs) == sizeof cpuMs ? 0 : 2);
    }
    close(pipeFds[1]);
    char ready = 0;
    ASSERT_EQ(read(pipeFds[0], &ready, 1), 1);
    std::vector<int> clients;
    for (int i = 0; i < 6; ++i) clients.push_back(connectTo(path));
    long cpuMs = -1;
    EXPECT_EQ(read(pipeFds[0], &cpuMs, sizeof cpuMs), static_cast<ssize_t>(sizeof cpuMs));
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_GE(cpuMs, 0);
    EXPECT_LT(cpuMs, 300) << "a second of waiting for descriptors must not keep a core busy";
    for (int fd : clients) close(fd);
    unlink(path.c_str());  // the child ended without tidying up
}

TEST(ModbusFraming, RequestLengthsOfTheServedFunctions) {
    struct Case {
        std::vector<std::uint8_t> head;
        std::size_t length;
    };
    const Case cases[] = {
        {{1, 3}, 8},        {{1, 0x67}, 8},     {{0, 17}, 4},  {{0, 100}, 8},
        {{1, 35}, 11},      {{1, 36, 1, 0, 100, 0, 118, 0, 1}, 13}, {{1, 36, 1, 0}, 0},
        {{1, 16, 0, 0, 0, 2, 4}, 13},            {{1, 0x42}, 0},
        {{1, 2}, 8},        {{1, 1}, 8},
    };
    for (const auto& c : cases) EXPECT_EQ(simcommon::rtuRequestLength(c.head.data(), c.head.size()), c.length);
}

} // namespace

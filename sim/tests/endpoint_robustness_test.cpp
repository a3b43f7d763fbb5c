// kqsim and blxsim on their Modbus TCP side against a client that floods
// without reading, a process out of descriptors and a burst of connects.
#include "sim/blxsim/blx_profile.h"
#include "sim/blxsim/blx_sim.h"
#include "sim/kqsim/kq_sim.h"
#include "sim/common/tests/support/starved_server.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::string sourceDir() {
    const char* root = std::getenv("QRV_SOURCE_DIR");
    return root ? root : ".";
}

// A running simulator with one Modbus TCP endpoint that answers the probe.
class Simulator {
public:
    virtual ~Simulator() = default;
    virtual std::uint16_t port() const = 0;
    // Runs f while the simulator's thread cannot serve anything.
    virtual void whileBusy(const std::function<void()>& f) = 0;
};

class Kq : public Simulator {
public:
    Kq() {
        kqsim::KqSimOptions o;
        o.udp = false;
        o.modbusTcp = true;
        o.modbusTcpPort = 0;
        m_sim = std::make_unique<kqsim::KqSim>(o);
        m_sim->addDevice(kqsim::loadProfileFile(sourceDir() + "/sim/kqsim/profiles/kq50.ini")[0]);
        m_sim->start();
    }
    std::uint16_t port() const override { return m_sim->modbusTcpPort(); }
    void whileBusy(const std::function<void()>& f) override {
        m_sim->withDevice(0, [&](kqsim::SimulatedDevice&) { f(); });
    }

private:
    std::unique_ptr<kqsim::KqSim> m_sim;
};

class Blx : public Simulator {
public:
    Blx() {
        blxsim::BlxSimOptions o;
        o.udp = false;
        m_sim = std::make_unique<blxsim::BlxSim>(blxsim::loadProfileFile(sourceDir() + "/sim/blxsim/profiles/kesto.ini"), o);
        m_sim->start();
    }
    std::uint16_t port() const override { return m_sim->modbusTcpPort(); }
    void whileBusy(const std::function<void()>& f) override {
        m_sim->withController([&](blxsim::BlxController&) { f(); });
    }

private:
    std::unique_ptr<blxsim::BlxSim> m_sim;
};

struct Target {
    const char* name;
    std::function<std::unique_ptr<Simulator>()> start;
    Bytes probeReply;  // MBAP (transaction 0x0102, unit 1) and PDU 67 04 <word A> <word B>
};

const std::vector<Target>& targets() {
    static const std::vector<Target> all = {
        {"kqsim", [] { return std::make_unique<Kq>(); },
         {0x01, 0x02, 0x00, 0x00, 0x00, 0x07, 0x01, 0x67, 0x04, 0x00, 0x01, 0x00, 0x17}},
        {"blxsim", [] { return std::make_unique<Blx>(); },
         {0x01, 0x02, 0x00, 0x00, 0x00, 0x07, 0x01, 0x67, 0x04, 0x00, 0x01, 0x00, 0x22}},
    };
    return all;
}

// The probe, two words from 0, transaction 0x0102, unit 1.
const Bytes kProbe = {0x01, 0x02, 0x00, 0x00, 0x00, 0x06, 0x01, 0x67, 0x00, 0x00, 0x00, 0x02};

// receiveBuffer, when set, is fixed before connecting: the kernel then keeps
// at most that much of what the client leaves unread.
int connectTo(std::uint16_t port, bool blocking, int receiveBuffer = 0) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (blocking ? 0 : SOCK_NONBLOCK), 0);
    if (receiveBuffer > 0) setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sa.sin_port = htons(port);
    if (connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 && errno != EINPROGRESS) {
        close(fd);
        return -1;
    }
    int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

// Reads exactly n bytes within wait.
Bytes readSome(int fd, std::size_t n, std::chrono::milliseconds wait) {
    Bytes got;
    const auto end = Clock::now() + wait;
    while (got.size() < n) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || poll(&p, 1, static_cast<int>(left)) != 1) break;
        std::uint8_t buf[256];
        const ssize_t r = recv(fd, buf, std::min(sizeof buf, n - got.size()), MSG_DONTWAIT);
        if (r <= 0) break;
        got.insert(got.end(), buf, buf + r);
    }
    return got;
}

TEST(EndpointRobustness, AClientThatFloodsWithoutReadingHoldsUpNobodyAndIsDropped) {
    for (const Target& t : targets()) {
        SCOPED_TRACE(t.name);
        auto sim = t.start();
        const int normal = connectTo(sim->port(), true);
        ASSERT_GE(normal, 0);
        ASSERT_EQ(send(normal, kProbe.data(), kProbe.size(), MSG_NOSIGNAL), static_cast<ssize_t>(kProbe.size()));
        ASSERT_EQ(readSome(normal, t.probeReply.size(), 2000ms), t.probeReply);

        // A small receive buffer, so what backs up is the simulator's own
        // queue rather than megabytes of kernel buffer (slow to fill under the
        // sanitizers).
        const int flooder = connectTo(sim->port(), false, 4096);
        ASSERT_GE(flooder, 0);
        Bytes burst;
        for (int i = 0; i < 1000; ++i) burst.insert(burst.end(), kProbe.begin(), kProbe.end());
        std::atomic<bool> stop{false};
        std::thread flood([&] {
            while (!stop) {
                pollfd p{flooder, POLLOUT, 0};
                if (poll(&p, 1, 20) == 1) (void)!send(flooder, burst.data(), burst.size(), MSG_NOSIGNAL);
            }
        });
        std::vector<double> rounds;
        const auto floodEnd = Clock::now() + 600ms;
        bool answered = true;
        while (answered && Clock::now() < floodEnd) {
            const auto start = Clock::now();
            (void)!send(normal, kProbe.data(), kProbe.size(), MSG_NOSIGNAL);
            answered = readSome(normal, t.probeReply.size(), 3000ms) == t.probeReply;
            rounds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            std::this_thread::sleep_for(5ms);
        }
        stop = true;
        flood.join();
        ASSERT_TRUE(answered) << "no answer within 3 s after " << rounds.size() << " round trips";
        std::sort(rounds.begin(), rounds.end());
        ASSERT_GT(rounds.size(), 20u);
        EXPECT_LT(rounds[rounds.size() / 2], 5.0) << "median round trip in ms";
        EXPECT_LT(rounds[rounds.size() * 9 / 10], 50.0) << "90th percentile round trip in ms";
        // A client held up behind the flooder waits until the flooder is
        // dropped (seconds); a lone late round on a loaded two-core machine
        // under the sanitizers is the scheduler's, not the simulator's.
        EXPECT_LT(rounds.back(), 500.0) << "slowest round trip in ms";

        // The flooder never reads: once its replies overflow, it is dropped.
        bool dropped = false;
        const auto until = Clock::now() + 20s;
        while (!dropped && Clock::now() < until) {
            pollfd p{flooder, POLLOUT, 0};
            if (poll(&p, 1, 20) != 1) continue;
            dropped = (p.revents & (POLLHUP | POLLERR)) ||
                      (send(flooder, burst.data(), burst.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0 && errno != EAGAIN);
        }
        EXPECT_TRUE(dropped);
        ASSERT_EQ(send(normal, kProbe.data(), kProbe.size(), MSG_NOSIGNAL), static_cast<ssize_t>(kProbe.size()));
        EXPECT_EQ(readSome(normal, t.probeReply.size(), 2000ms), t.probeReply);
        close(flooder);
        close(normal);
    }
}

TEST(EndpointRobustness, AClientThatHalfClosesGetsItsAnswersThenTheEnd) {
    for (const Target& t : targets()) {
        SCOPED_TRACE(t.name);
        auto sim = t.start();
        const int fd = connectTo(sim->port(), true);
        ASSERT_GE(fd, 0);
        constexpr int kRequests = 20;  // more than one turn serves of a client
        Bytes requests;
        for (int i = 0; i < kRequests; ++i) requests.insert(requests.end(), kProbe.begin(), kProbe.end());
        ASSERT_EQ(send(fd, requests.data(), requests.size(), MSG_NOSIGNAL), static_cast<ssize_t>(requests.size()));
        ASSERT_EQ(shutdown(fd, SHUT_WR), 0);
        Bytes expected;
        for (int i = 0; i < kRequests; ++i) expected.insert(expected.end(), t.probeReply.begin(), t.probeReply.end());
        EXPECT_EQ(readSome(fd, expected.size(), 2000ms), expected);
        pollfd p{fd, POLLIN, 0};
        std::uint8_t byte = 0;
        EXPECT_TRUE(poll(&p, 1, 2000) == 1 && recv(fd, &byte, 1, 0) == 0) << "the simulator closes once it has answered";
        close(fd);
    }
}

TEST(EndpointRobustness, RunningOutOfDescriptorsDoesNotSpin) {
    for (const Target& t : targets()) {
        SCOPED_TRACE(t.name);
        std::unique_ptr<Simulator> sim;
        simtest::ExpectStarvedServerIdles({
            [&] {
                sim = t.start();
                return sim->port();
            },
            [](std::chrono::milliseconds time) { std::this_thread::sleep_for(time); },
            [](std::uint16_t port) {
                std::vector<int> clients;
                for (int i = 0; i < 8; ++i) clients.push_back(connectTo(port, false));
                return clients;
            }});
    }
}

TEST(EndpointRobustness, ThirtyTwoConnectsAtOnceAreServedAtOnce) {
    for (const Target& t : targets()) {
        SCOPED_TRACE(t.name);
        auto sim = t.start();
        // The burst arrives while the simulator is busy, as a scan's does:
        // every connect must wait in the backlog, none for a SYN retransmit.
        std::vector<int> clients;
        const auto start = Clock::now();
        sim->whileBusy([&] {
            for (int i = 0; i < 32; ++i) clients.push_back(connectTo(sim->port(), false));
        });
        for (int fd : clients) {
            ASSERT_GE(fd, 0);
            pollfd p{fd, POLLOUT, 0};
            ASSERT_EQ(poll(&p, 1, 3000), 1);
            ASSERT_EQ(send(fd, kProbe.data(), kProbe.size(), MSG_NOSIGNAL), static_cast<ssize_t>(kProbe.size()));
        }
        for (int fd : clients) EXPECT_EQ(readSome(fd, t.probeReply.size(), 3000ms), t.probeReply);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        EXPECT_LT(ms, 900.0) << "32 connects and probes in ms";
        for (int fd : clients) close(fd);
    }
}

} // namespace

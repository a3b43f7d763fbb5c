// blxsim answering a module finder's search on its own loopback address:
// the reply names the controller (type, MAC, name) and the address where
// its Modbus TCP endpoint listens; anything but a search is dropped.
#include "sim/blxsim/blx_profile.h"
#include "sim/blxsim/blx_sim.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using blxsim::Bytes;

// A 36-byte search request: type 0x0405, version 1, transaction id, command 0.
Bytes searchRequest(std::uint32_t transaction, std::uint16_t command = 0) {
    Bytes r(36, 0);
    r[0] = 0x04, r[1] = 0x05, r[3] = 1;
    r[4] = static_cast<std::uint8_t>(transaction >> 24), r[5] = static_cast<std::uint8_t>(transaction >> 16);
    r[6] = static_cast<std::uint8_t>(transaction >> 8), r[7] = static_cast<std::uint8_t>(transaction);
    r[8] = static_cast<std::uint8_t>(command >> 8), r[9] = static_cast<std::uint8_t>(command);
    return r;
}

// Sends one datagram to address:port and collects the replies that come
// within a second of the last one: "<sender address> <reply bytes>".
std::vector<std::pair<std::string, Bytes>> exchangeAll(const char* address, std::uint16_t port, const Bytes& request) {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    inet_pton(AF_INET, address, &to.sin_addr);
    sendto(fd, request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    std::vector<std::pair<std::string, Bytes>> replies;
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, 1000) == 1) {
        std::uint8_t buf[512];
        sockaddr_in from{};
        socklen_t len = sizeof from;
        const ssize_t n = recvfrom(fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (n <= 0) break;
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
        replies.emplace_back(text, Bytes(buf, buf + n));
    }
    close(fd);
    return replies;
}

// Sends one datagram to address:port and waits up to a second for a reply.
std::optional<Bytes> exchange(const char* address, std::uint16_t port, const Bytes& request) {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    inet_pton(AF_INET, address, &to.sin_addr);
    sendto(fd, request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    pollfd p{fd, POLLIN, 0};
    std::optional<Bytes> reply;
    if (poll(&p, 1, 1000) == 1) {
        std::uint8_t buf[512];
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n > 0) reply = Bytes(buf, buf + n);
    }
    close(fd);
    return reply;
}

blxsim::BlxSimOptions searchOnly(const char* address) {
    blxsim::BlxSimOptions o;
    o.udp = false;
    o.search = true;
    o.address = address;
    return o;
}

TEST(BlxSearch, AKestoControllerAnswersWithItsTypeMacNameAndAddress) {
    const char* const profile =
        "[controller]\nprobe = 0x0001 0x0023\nmac = 00:18:23:B1:00:12\nname = Line 12\n"
        "[module]\nextension = 2\nmodule_word = 0x4042\n";
    blxsim::BlxSim sim(blxsim::parseProfile(profile), searchOnly("127.0.0.12"));
    sim.start();
    EXPECT_NE(sim.readyLine().find(" search=127.0.0.12:" + std::to_string(sim.searchPort())), std::string::npos)
        << sim.readyLine();
    EXPECT_NE(sim.readyLine().find(" modbus-tcp=127.0.0.12:"), std::string::npos) << sim.readyLine();
    const auto reply = exchange("127.0.0.12", sim.searchPort(), searchRequest(0x01020304));
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->size(), 100u);
    // Header: type 0x0023 (probe word B), version 1, the request's id, status 1, the MAC.
    EXPECT_EQ(Bytes(reply->begin(), reply->begin() + 16),
              (Bytes{0x00, 0x23, 0x00, 0x01, 0x01, 0x02, 0x03, 0x04, 0x00, 0x01, 0x00, 0x18, 0x23, 0xB1, 0x00, 0x12}));
    // Block 0: the name from byte 4, the address at 36, the netmask at 40.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(reply->data()) + 40), "Line 12");
    EXPECT_EQ(Bytes(reply->begin() + 72, reply->begin() + 80), (Bytes{127, 0, 0, 12, 255, 0, 0, 0}));
}

TEST(BlxSearch, TheTypeCodeFollowsTheProbeOrTheProfile) {
    struct Case {
        const char* controller;
        std::uint16_t type;
    };
    const Case cases[] = {
        {"probe = 0x0001 0x0022\n", 0x0022},
        {"probe = 0x0002 0x0022\n", 0x0405},  // an older model: the plain controller type
        {"probe = silent\n", 0x0405},
        {"probe = 0x0001 0x0022\nsearch_type = 0x0015\n", 0x0015},
    };
    for (const Case& c : cases) {
        blxsim::BlxSim sim(blxsim::parseProfile(std::string("[controller]\n") + c.controller), searchOnly("127.0.0.1"));
        sim.start();
        const auto reply = exchange("127.0.0.1", sim.searchPort(), searchRequest(7));
        ASSERT_TRUE(reply) << c.controller;
        EXPECT_EQ((*reply)[0] << 8 | (*reply)[1], c.type) << c.controller;
    }
}

TEST(BlxSearch, OtherRequestsAndAddressesBeyondLoopbackAreRefused) {
    blxsim::BlxSim sim(blxsim::parseProfile("[controller]\n"), searchOnly("127.0.0.1"));
    sim.start();
    // A read (command 2) and a short datagram get no reply.
    EXPECT_FALSE(exchange("127.0.0.1", sim.searchPort(), searchRequest(7, 2)));
    EXPECT_FALSE(exchange("127.0.0.1", sim.searchPort(), Bytes(20, 0)));
    // The simulator still answers a search afterwards.
    EXPECT_TRUE(exchange("127.0.0.1", sim.searchPort(), searchRequest(8)));

    blxsim::BlxSim outside(blxsim::parseProfile("[controller]\n"), searchOnly("10.0.0.1"));
    EXPECT_THROW(outside.start(), std::runtime_error);
    EXPECT_THROW(blxsim::parseProfile("[controller]\nmac = 00:18\n"), std::exception);
}

// Controllers at several loopback addresses on one port: a search sent to
// 127.255.255.255 reaches each, and each answers from its own address (the
// later one after its profile's delay).
TEST(BlxSearch, ASearchToTheLoopbackBroadcastReachesEveryController) {
    blxsim::BlxSim first(blxsim::parseProfile("[controller]\nname = First\n"), searchOnly("127.0.0.12"));
    first.start();
    blxsim::BlxSimOptions o = searchOnly("127.0.0.13");
    o.searchPort = first.searchPort();
    o.modbusTcpPort = first.modbusTcpPort();
    blxsim::BlxSim second(blxsim::parseProfile("[controller]\nname = Second\nsearch_delay = 150\n"), o);
    second.start();
    EXPECT_EQ(second.modbusTcpPort(), first.modbusTcpPort());
    const auto replies = exchangeAll("127.255.255.255", first.searchPort(), searchRequest(9));
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].first, "127.0.0.12");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(replies[0].second.data()) + 40), "First");
    EXPECT_EQ(replies[1].first, "127.0.0.13");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(replies[1].second.data()) + 40), "Second");
    EXPECT_EQ(Bytes(replies[1].second.begin() + 72, replies[1].second.begin() + 76), (Bytes{127, 0, 0, 13}));
    // Without a MAC in their profiles the two still differ: by their addresses.
    EXPECT_EQ(Bytes(replies[0].second.begin() + 10, replies[0].second.begin() + 16), (Bytes{0x00, 0x18, 0x23, 0xB1, 0, 12}));
    EXPECT_EQ(Bytes(replies[1].second.begin() + 10, replies[1].second.begin() + 16), (Bytes{0x00, 0x18, 0x23, 0xB1, 0, 13}));
}

}  // namespace

// Search, read, write, login and faults over the UDP endpoint.
#include "sim/kqsim/control_commands.h"
#include "sim/kqsim/kq_sim.h"
#include "support/test_client.h"

#include <gtest/gtest.h>

#include <thread>

using namespace kqtest;
using namespace std::chrono_literals;

namespace {

// Device 0 is the kq40 and device 1 the kq30 in these tests, because SetUp() adds the profiles in
// that order. A new simulator is made for each test, so faults and written blocks do not carry
// over.
struct UdpFixture : ::testing::Test {
    std::unique_ptr<kqsim::KqSim> sim;
    std::unique_ptr<UdpClient> client;
    Bytes kq40Mac, kq30Mac;

    void SetUp() override {
        kqsim::KqSimOptions o;
        // Port 0 lets the system pick a free port, so runs side by side do not collide. The client
        // must therefore be made after start(), with the port the simulator reports.
        o.udpPort = 0;
        sim = std::make_unique<kqsim::KqSim>(o);
        for (const char* f : {"kq40-209.ini", "kq30-155-master.ini"})
            sim->addDevice(kqsim::loadProfileFile(profilePath(f), {"password="})[0]);
        sim->start();
        client = std::make_unique<UdpClient>(sim->udpPort());
        kq40Mac = macBytes("00:18:23:40:02:09");
        kq30Mac = macBytes("00:18:23:30:15:50");
    }

    // Each request gets a transaction number of its own, from 101 on, so a reply can be matched to
    // the request that caused it.
    Request to(const Bytes& mac, std::uint16_t command, std::uint16_t block = 0) {
        Request r;
        r.mac = mac;
        r.command = command;
        r.block = block;
        r.transaction = ++txid;
        return r;
    }
    // Takes a single reply. Tests that count replies use receiveAll() instead.
    std::optional<Bytes> exchange(const Request& r, std::chrono::milliseconds wait = 1000ms) {
        client->send(r.encode());
        return client->receive(wait);
    }
    void fault(std::size_t device, const std::string& name, const std::string& arg = "") {
        // setFault() returns an empty text on success. ASSERT_EQ leaves only the lambda, so a
        // refused fault marks the test as failed but the test goes on.
        sim->withDevice(device, [&](kqsim::SimulatedDevice& d) { ASSERT_EQ(kqsim::setFault(d.faults, name, arg), ""); });
    }
    std::uint32_t txid = 100;
};

TEST_F(UdpFixture, OneSocketAnswersEveryDeviceAndAddressesByMac) {
    // The comma operator sends first and then collects. A search with an all-zero MAC is answered
    // by both devices.
    auto replies = (client->send(to({0, 0, 0, 0, 0, 0}, 0).encode()), client->receiveAll());
    ASSERT_EQ(replies.size(), 2u);
    // These two lines rely on the replies coming in the order the devices were added.
    EXPECT_EQ(be16(replies[0], 0), 0x0405);
    EXPECT_EQ(be16(replies[1], 0), 0x0200);

    auto reply = exchange(to(kq30Mac, 2, 11));
    ASSERT_TRUE(reply);
    // 168 is the 36-byte header plus 132 bytes of block 11.
    EXPECT_EQ(reply->size(), 168u);
    EXPECT_EQ(Bytes(reply->begin() + 10, reply->begin() + 16), kq30Mac);
    EXPECT_FALSE(exchange(to(macBytes("00:00:00:00:00:99"), 2, 0), 200ms)) << "nobody has that MAC";
}

TEST_F(UdpFixture, WriteIsLoggedAndReadBack) {
    Request w = to(kq40Mac, 4, 6);
    w.payload.assign(72, 0);
    // Together the two bits give 0xA0000000, the mask the log line is searched for below.
    setBe32(w.payload, 0, 0x80000000 | 0x20000000);  // enable flag and filter entry 2
    setBe16(w.payload, 4, 1);
    setBe32(w.payload, 12, 0x0A000002);
    setBe32(w.payload, 16, 0x0A000003);  // entry 3: bit not set
    auto ack = exchange(w);
    ASSERT_TRUE(ack);
    // A good reply carries the request's command plus one: 4 is answered with 5, and a login, 6,
    // with 7.
    EXPECT_EQ(be16(*ack, 8), 5);
    auto back = exchange(to(kq40Mac, 2, 6));
    ASSERT_TRUE(back);
    // The block follows the 36-byte header, so offset 12 of the block is byte 48 of the reply.
    ASSERT_EQ(back->size(), 36u + 72u);
    EXPECT_EQ(be16(*back, 36 + 4), 1);
    EXPECT_EQ(be32(*back, 36 + 12), 0x0A000002u);
    // The entry was sent as 0x0A000003, but without its mask bit the write must leave the old
    // value, zero.
    EXPECT_EQ(be32(*back, 36 + 16), 0u);

    bool logged = false;
    for (const auto& e : sim->log().entries())
        logged |= !e.incoming && e.note.find("write block 6 mask 0xA0000000 merged 0xA0000000") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(UdpFixture, TheSimulatorsResetPutsEveryDeviceBackAsItStartedOnTheSamePort) {
    // What a session left: a block written over the network, a password set
    // and the device locked, a register and a fault set through the control
    // lines; the next session must meet the devices as the first did.
    const auto before = exchange(to(kq40Mac, 2, 6));
    ASSERT_TRUE(before);
    Request w = to(kq40Mac, 4, 6);
    w.payload.assign(72, 0);
    setBe32(w.payload, 0, 0x80000000);  // the enable flag
    setBe16(w.payload, 4, 1);
    ASSERT_TRUE(exchange(w));
    for (const char* line : {"password 0 Sec7", "lock 0", "reg 1 0x1000 7 8", "fault 1 silent"})
        ASSERT_EQ(kqsim::runControlCommand(*sim, line), "ok") << line;
    // Device 0 is locked by now, and a read must be answered all the same.
    const auto written = exchange(to(kq40Mac, 2, 6));
    ASSERT_TRUE(written);
    // Only the bytes after the header are compared, since the header holds the transaction number,
    // which differs in each exchange. If the write had changed nothing, the comparison after the
    // reset would prove nothing.
    ASSERT_NE(Bytes(written->begin() + 36, written->end()), Bytes(before->begin() + 36, before->end()));

    EXPECT_EQ(kqsim::runControlCommand(*sim, "reset"), "ok");

    // The client still sends to the port it was given in SetUp(), so an answer shows that the
    // reset kept the port.
    const auto after = exchange(to(kq40Mac, 2, 6));
    ASSERT_TRUE(after) << "the same port answers";
    EXPECT_EQ(Bytes(after->begin() + 36, after->end()), Bytes(before->begin() + 36, before->end()));
    sim->withDevice(0, [](kqsim::SimulatedDevice& d) { EXPECT_FALSE(d.config->locked()); });
    sim->withDevice(1, [](kqsim::SimulatedDevice& d) {
        EXPECT_EQ(d.modbus.registers.count(0x1000), 0u);
        EXPECT_EQ(d.faults.describe(), "none");
    });
    EXPECT_TRUE(exchange(to(kq30Mac, 2, 11))) << "the silenced device answers again";
    // A device named: its factory reset, as before.
    EXPECT_EQ(kqsim::runControlCommand(*sim, "reset 0"), "ok");
}

TEST_F(UdpFixture, LoginCodeNeverReachesTheLogInClear) {
    sim->withDevice(0, [](kqsim::SimulatedDevice& d) { d.config->setPassword({'S', 'e', 'c', '7'}); });
    Request login = to(kq40Mac, 6);
    login.loginState = 2;
    login.loginCode = "Sec7";
    auto reply = exchange(login);
    ASSERT_TRUE(reply);
    EXPECT_EQ(be16(*reply, 8), 7);
    Request change = to(kq40Mac, 4, 0);
    change.payload.assign(64, 0);
    // This mask bit goes with the new code placed at offset 48 of the block.
    setBe32(change.payload, 0, 0x08000000);
    change.payload[48] = 'N';
    change.payload[49] = 'e';
    change.payload[50] = 'w';
    change.payload[51] = '1';
    ASSERT_TRUE(exchange(change));
    // Both directions are searched: the old code went out in the login, the new one in the write.
    for (const auto& e : sim->log().entries()) {
        const std::string text = kqsim::formatLogEntry(e);
        EXPECT_EQ(std::search(e.bytes.begin(), e.bytes.end(), login.loginCode.begin(), login.loginCode.end()), e.bytes.end()) << text;
        const std::string fresh = "New1";
        EXPECT_EQ(std::search(e.bytes.begin(), e.bytes.end(), fresh.begin(), fresh.end()), e.bytes.end()) << text;
    }
}

TEST_F(UdpFixture, MailLoginNeverReachesTheLogInClear) {
    // Block 46: user name at 12 and password at 76, 64 bytes each.
    Request w = to(kq40Mac, 4, 46);
    w.payload.assign(140, 0);
    setBe32(w.payload, 0, 0x20000000);
    setBe16(w.payload, 8, 8);
    setBe16(w.payload, 10, 8);
    const std::string user = "mailuser", pass = "MailPw77";
    std::copy(user.begin(), user.end(), w.payload.begin() + 12);
    std::copy(pass.begin(), pass.end(), w.payload.begin() + 76);
    ASSERT_TRUE(exchange(w));
    auto back = exchange(to(kq40Mac, 2, 46));
    ASSERT_TRUE(back);
    // The password starts at 76 and has 8 bytes, so the reply must hold 84 bytes of the block
    // before they are read out.
    ASSERT_GE(back->size(), 36u + 84u);
    EXPECT_EQ(std::string(back->begin() + 36 + 76, back->begin() + 36 + 84), pass);  // the device keeps it
    std::this_thread::sleep_for(100ms);  // a reply is logged just after it is sent
    int frames = 0;
    for (const auto& e : sim->log().entries()) {
        const std::string text = kqsim::formatLogEntry(e);
        for (const std::string& secret : {user, pass})
            EXPECT_EQ(std::search(e.bytes.begin(), e.bytes.end(), secret.begin(), secret.end()), e.bytes.end()) << text;
        // Counts frames long enough for the header and the whole block, 176 bytes; the read
        // request is shorter and adds 0.
        frames += e.bytes.size() >= 36u + 140u;
    }
    EXPECT_EQ(frames, 3);  // the write, its reply and the read's reply carry the block
}

TEST_F(UdpFixture, FaultsChangeTheReplyAsAsked) {
    struct Case {
        std::string fault, arg;
        // Gets all the replies to one request and that request's transaction number, so a check
        // can also require silence or two replies.
        std::function<void(const std::vector<Bytes>&, std::uint32_t txid)> check;
    };
    const std::vector<Case> cases = {
        {"silent", "", [](const auto& r, auto) { EXPECT_TRUE(r.empty()); }},
        {"txid", "", [](const auto& r, auto id) { ASSERT_EQ(r.size(), 1u); EXPECT_NE(be32(r[0], 4), id); }},
        {"short", "40", [](const auto& r, auto) { ASSERT_EQ(r.size(), 1u); EXPECT_EQ(r[0].size(), 40u); }},
        {"foreign-mac", "", [this](const auto& r, auto) { ASSERT_EQ(r.size(), 1u); EXPECT_NE(Bytes(r[0].begin() + 10, r[0].begin() + 16), kq40Mac); }},
        {"duplicate", "", [](const auto& r, auto) { ASSERT_EQ(r.size(), 2u); EXPECT_EQ(r[0], r[1]); }},
        {"status", "0xC003", [](const auto& r, auto) { ASSERT_EQ(r.size(), 1u); EXPECT_EQ(be16(r[0], 8), 0xC003); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // Without clearing, the faults of earlier cases would add up, and after "silent" no later
        // case would see a reply.
        fault(0, "clear");
        fault(0, c.fault, c.arg);
        Request r = to(kq40Mac, 2, 4);
        client->send(r.encode());
        c.check(client->receiveAll(1000ms), r.transaction);
    }
}

TEST_F(UdpFixture, DelayAndCountLimitTheFault) {
    fault(0, "delay", "300");
    // The fault applies to one reply only. The second exchange waits 250 ms, less than the 300 ms
    // delay, so it fails if the fault is still in force.
    fault(0, "count", "1");
    const auto start = std::chrono::steady_clock::now();
    auto slow = exchange(to(kq40Mac, 2, 0), 2000ms);
    ASSERT_TRUE(slow);
    // The 10 ms below the delay asked for leave room for timer rounding.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 290ms);
    // the second reply comes at once: the fault was spent
    EXPECT_TRUE(exchange(to(kq40Mac, 2, 0), 250ms));
}

} // namespace

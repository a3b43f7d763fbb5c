// What a device does with each request, without any transport.
#include "sim/kqsim/sim_device.h"
#include "support/test_client.h"

#include <gtest/gtest.h>

using namespace kqtest;
using kqsim::SimDevice;
using kqsim::Transport;

namespace {

struct DeviceFixture : ::testing::Test {
    std::unique_ptr<SimDevice> load(const std::string& file, const std::vector<std::string>& overrides = {}) {
        auto profiles = kqsim::loadProfileFile(profilePath(file), overrides);
        EXPECT_EQ(profiles.size(), 1u);
        return std::make_unique<SimDevice>(profiles[0], *kqsim::BlockTables::builtin().find(profiles[0].typeCode));
    }
    Bytes send(SimDevice& d, Request r, Transport t = Transport::Udp) {
        r.type = d.profile().typeCode;
        r.mac.assign(d.mac().begin(), d.mac().end());
        auto reply = d.handle(r.encode().data(), r.encode().size(), t);
        return reply ? reply->frame : Bytes{};
    }
    Bytes readBlock(SimDevice& d, std::uint16_t block) {
        Request r;
        r.command = 2;
        r.block = block;
        return send(d, r);
    }
    Bytes writeBlock(SimDevice& d, std::uint16_t block, Bytes payload, std::string code = "") {
        Request r;
        r.command = 4;
        r.block = block;
        r.payload = std::move(payload);
        if (!code.empty()) {
            r.loginState = 2;
            r.loginCode = code;
        }
        return send(d, r);
    }
};

TEST_F(DeviceFixture, SearchAnswersAnyTypeWithHeaderAndBlockZero) {
    auto kq40 = load("kq40-209.ini");
    auto kq30 = load("kq30-155-master.ini");
    Request r;
    r.type = 0x9999;  // a search is answered whatever the asking module
    r.transaction = 0xCAFEBABE;
    auto a = kq40->handle(r.encode().data(), 36, Transport::Udp);
    auto b = kq30->handle(r.encode().data(), 36, Transport::Udp);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->frame.size(), 100u);
    EXPECT_EQ(b->frame.size(), 116u);
    EXPECT_EQ(be16(a->frame, 0), 0x0405);
    EXPECT_EQ(be32(a->frame, 4), 0xCAFEBABEu);
    EXPECT_EQ(be16(a->frame, 32), 0x0209);
    // the host reads the IP address at bytes 72-75 of a search reply
    EXPECT_EQ(be32(a->frame, 72), 0x7F000001u);
    EXPECT_EQ(std::string(a->frame.begin() + 40, a->frame.begin() + 49), "KQ40-0209");
    EXPECT_EQ(b->frame[28], 1);  // node number, low byte first
}

TEST_F(DeviceFixture, RepliesKeepTheirFirmwareSizes) {
    struct Case { const char* file; std::uint16_t block; std::size_t length; };
    for (const Case& c : {Case{"kq40-203.ini", 32, 36 + 444}, Case{"kq40-205.ini", 32, 36 + 492},
                          Case{"kq30-155-master.ini", 11, 168}, Case{"kq30-148.ini", 0, 100},
                          Case{"kq30-155-master.ini", 0, 116}}) {
        auto d = load(c.file);
        auto reply = readBlock(*d, c.block);
        EXPECT_EQ(reply.size(), c.length) << c.file << " block " << c.block;
        EXPECT_EQ(be16(reply, 8), 3);
    }
}

TEST_F(DeviceFixture, RequestsForOtherMacsOrUnknownBlocksAreNotTaken) {
    auto d = load("kq40-190.ini");
    Request r;
    r.command = 2;
    r.block = 0;
    r.mac = {1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(d->handle(r.encode().data(), 36, Transport::Udp));
    EXPECT_FALSE(d->handle(r.encode().data(), 35, Transport::Udp));
    auto reply = readBlock(*d, 46);  // firmware 1.90 has no block 46
    ASSERT_EQ(reply.size(), 36u);
    EXPECT_EQ(be16(reply, 8), 0x8003);
}

// A write changes exactly the fields its mask bits name.
TEST_F(DeviceFixture, WriteMergesOnlyMaskedFields) {
    struct Case {
        const char* file;
        std::uint16_t block;
        std::uint32_t mask;
        std::vector<std::pair<std::size_t, std::size_t>> changed;  // offset, length expected to take the new bytes
    };
    const std::vector<Case> cases = {
        {"kq40-209.ini", 0, 0x80000000, {{4, 32}}},
        {"kq40-209.ini", 0, 0x40000000, {{36, 4}}},
        {"kq40-209.ini", 0, 0x02000000, {{58, 2}}},
        {"kq40-209.ini", 6, 0x10000000, {{16, 4}, {48, 4}}},          // IP filter entry 3
        {"kq40-209.ini", 32, 0x10000000 >> 5, {{12 + 20, 4}, {108 + 10, 2}, {156 + 10, 2}, {204 + 10, 2},
                                               {252 + 10, 2}, {300 + 10, 2}, {348 + 10, 2}, {396 + 10, 2},
                                               {444 + 5, 1}, {468 + 5, 1}}},  // data exchange entry 5
        {"kq40-209.ini", 45, 0x40000000, {{6, 4}}},                   // listen port and mode only
        {"kq40-209.ini", 4, 0x20000000, {{6, 2}, {16, 4}}},
        {"kq30-155-master.ini", 11, 0x80000000, {{12, 6}, {26, 6}}},
        {"kq30-155-master.ini", 44, 0x40000000, {{406, 402}, {908, 100}}},
        {"kq30-155-master.ini", 0, 0x00400000, {{62, 18}}},
        {"kq40-209.ini", 0, 0, {}},
    };
    for (const auto& c : cases) {
        auto d = load(c.file);
        const Bytes before = *d->block(c.block);
        Bytes payload(before.size(), 0xA5);
        setBe32(payload, 0, c.mask);
        auto reply = writeBlock(*d, c.block, payload);
        ASSERT_GE(reply.size(), 36 + before.size()) << c.file << " block " << c.block;
        EXPECT_EQ(be16(reply, 8), 5);
        Bytes expected = before;
        for (auto [off, len] : c.changed) std::fill(expected.begin() + off, expected.begin() + off + len, 0xA5);
        EXPECT_EQ(*d->block(c.block), expected) << c.file << " block " << c.block << " mask " << std::hex << c.mask;
        // the reply carries the merged block and the next read returns it
        EXPECT_EQ(Bytes(reply.begin() + 36, reply.begin() + 36 + expected.size()), expected);
        auto again = readBlock(*d, c.block);
        EXPECT_EQ(Bytes(again.begin() + 36, again.begin() + 36 + expected.size()), expected);
    }
}

TEST_F(DeviceFixture, ShortWriteIsRefusedAndChangesNothing) {
    auto d = load("kq40-209.ini");
    const Bytes before = *d->block(0);
    Bytes payload(63, 0x11);
    setBe32(payload, 0, 0xFFFFFFFF);
    auto reply = writeBlock(*d, 0, payload);
    EXPECT_EQ(be16(reply, 8), 0x8005);
    EXPECT_EQ(*d->block(0), before);
}

TEST_F(DeviceFixture, PasswordLocksWritesUntilLogin) {
    auto d = load("kq40-209.ini", {"password=ab12"});
    Bytes name(64, 0);
    setBe32(name, 0, 0x80000000);
    name[4] = 'X';

    auto refused = readBlock(*d, 0);
    EXPECT_EQ(be16(refused, 18), 1) << "a locked device asks for a login";
    auto w = writeBlock(*d, 0, name);
    EXPECT_EQ(be16(w, 8), 0x8005);
    EXPECT_EQ((*d->block(0))[4], 'K');
    EXPECT_EQ(be16(writeBlock(*d, 0, name, "zz99"), 8), 0x8005);

    // the code carried in the write itself is enough
    EXPECT_EQ(be16(writeBlock(*d, 0, name, "ab12"), 8), 5);
    EXPECT_EQ((*d->block(0))[4], 'X');

    Request login;
    login.command = 6;
    login.loginState = 2;
    login.loginCode = "nope";
    auto bad = send(*d, login);
    EXPECT_EQ(be16(bad, 8), 0x8007);
    EXPECT_EQ(be16(bad, 18), 1);
    EXPECT_TRUE(d->locked());
    login.loginCode = "ab12";
    auto good = send(*d, login);
    EXPECT_EQ(be16(good, 8), 7);
    EXPECT_EQ(be16(good, 18), 0);
    EXPECT_EQ(be16(writeBlock(*d, 0, name), 8), 5);
}

TEST_F(DeviceFixture, PasswordChangeAndFactoryReset) {
    auto d = load("kq30-155-master.ini");
    Bytes change = *d->block(0);
    setBe32(change, 0, 0x08000000);
    change[48] = 'p';
    change[49] = 'w';
    EXPECT_EQ(be16(writeBlock(*d, 0, change), 8), 5);
    EXPECT_TRUE(d->locked());
    EXPECT_EQ((*d->block(0))[48], 0) << "the password is not kept in the block";

    Request reset;
    reset.command = 8;
    EXPECT_EQ(be16(send(*d, reset), 8), 0x8009) << "network reset of a locked device";
    reset.loginState = 2;
    reset.loginCode = "pw";
    d->setBlockBytes(11, 12, {0x05, 0x01});
    EXPECT_EQ(be16(send(*d, reset), 8), 9);
    EXPECT_FALSE(d->locked());
    EXPECT_EQ((*d->block(11))[12], 0x01) << "profile value restored";

    // over the serial line a locked device can be reset by whoever holds it
    d->setPassword({'a', 'b', 'c', 'd'});
    Request serialReset;
    serialReset.command = 8;
    EXPECT_EQ(be16(send(*d, serialReset, Transport::Serial), 8), 9);
    EXPECT_FALSE(d->locked());
}

} // namespace

// What a device does with each request, without any transport.
#include "sim/kqsim/sim_device.h"
#include "support/test_client.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <array>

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
    EXPECT_EQ(be16(b->frame, 28), 1);  // node number, big-endian like every header word
    EXPECT_EQ(b->frame[29], 1);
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
        {"kq10-106.ini", 0x27, 0x80000000, {{4, 128}}},  // the I/O monitor list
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

// Every change-mask bit that a settings page sets, with the bytes of the
// fields the page means by it (the pages' own tables). A write with just that
// bit must take exactly those bytes and leave every other byte as it was.
struct PageBit {
    std::uint16_t block;
    std::uint32_t mask;
    std::vector<std::pair<std::size_t, std::size_t>> fields;  // offset, length
};

// n table entries: entry k has bit (first >> k) and each field at offset + k * stride.
void addEntries(std::vector<PageBit>& out, std::uint16_t block, int n, std::uint32_t first,
                const std::vector<std::array<std::size_t, 3>>& fields /* offset, length, stride */) {
    for (int k = 0; k < n; ++k) {
        PageBit b{block, first >> k, {}};
        for (const auto& [offset, length, stride] : fields) b.fields.push_back({offset + k * stride, length});
        out.push_back(b);
    }
}

std::vector<PageBit> kq40PageBits() {
    std::vector<PageBit> bits = {
        // Basic: block 0, block 4, and the MELSEC listen port and mode in block 45
        {0, 0x80000000, {{4, 32}}}, {0, 0x40000000, {{36, 4}}}, {0, 0x20000000, {{40, 4}}},
        {0, 0x10000000, {{44, 4}}}, {0, 0x04000000, {{56, 2}}}, {0, 0x02000000, {{58, 2}}},
        {0, 0x01000000, {{60, 2}}}, {0, 0x00800000, {{62, 2}}},
        {4, 0x80000000, {{4, 1}}}, {4, 0x40000000, {{5, 1}}}, {4, 0x20000000, {{6, 2}, {16, 4}}},
        {4, 0x10000000, {{8, 4}}},
        {45, 0x40000000, {{6, 2}, {8, 2}}},
        // Mail: block 1 (the recipient marks always travel together), 2 and 46
        {1, 0x80000000, {{4, 4}}}, {1, 0x40000000, {{8, 64}}}, {1, 0x0000F000, {{328, 8}}},
        {46, 0x80000000, {{4, 2}}}, {46, 0x20000000, {{8, 2}, {10, 2}, {12, 64}, {76, 64}}},
        // Data exchange hosts, IP filter, static ARP
        {3, 0x80000000, {{4, 2}}}, {6, 0x80000000, {{4, 2}}}, {5, 0x80000000, {{4, 2}}},
        // Data exchange table
        {32, 0x80000000, {{4, 2}}}, {32, 0x40000000, {{6, 2}}}, {32, 0x20000000, {{8, 4}}},
        // RTU mapping and SNMP: one bit for the page
        {41, 0x80000000, {{4, 14}, {20, 48}}}, {43, 0x80000000, {{4, 2}, {6, 2}, {8, 256}}},
        // MELSEC
        {45, 0x80000000, {{4, 2}}}, {45, 0x20000000, {{12, 4}}}, {45, 0x00040000, {{10, 2}}},
    };
    addEntries(bits, 1, 4, 0x20000000, {{72, 64, 64}});
    addEntries(bits, 1, 4, 0x00000800, {{336, 2, 2}, {344, 2, 2}, {352, 2, 2}});
    addEntries(bits, 2, 4, 0x80000000, {{4, 64, 64}});
    addEntries(bits, 3, 4, 0x40000000, {{8, 2, 2}, {16, 4, 4}});
    addEntries(bits, 6, 8, 0x40000000, {{8, 4, 4}, {40, 4, 4}});
    addEntries(bits, 5, 8, 0x40000000, {{8, 4, 4}, {40, 6, 6}});
    addEntries(bits, 32, 24, 0x10000000,
               {{12, 4, 4}, {108, 2, 2}, {156, 2, 2}, {204, 2, 2}, {252, 2, 2}, {300, 2, 2},
                {348, 2, 2}, {396, 2, 2}, {444, 1, 1}, {468, 1, 1}});
    addEntries(bits, 45, 10, 0x10000000,
               {{16, 4, 4}, {80, 2, 2}, {112, 2, 2}, {144, 2, 2}, {176, 2, 2}, {208, 2, 2},
                {240, 2, 2}, {272, 2, 2}, {304, 1, 1}, {320, 1, 1}, {336, 1, 1}, {352, 1, 1}});
    return bits;
}

std::vector<PageBit> kq30PageBits() {
    std::vector<PageBit> bits = {
        // Basic: block 0 and the serial settings of block 11
        {0, 0x80000000, {{4, 32}}}, {0, 0x40000000, {{36, 4}}}, {0, 0x20000000, {{40, 4}}},
        {0, 0x10000000, {{44, 4}}}, {0, 0x02000000, {{58, 2}}}, {0, 0x00400000, {{62, 2}, {64, 16}}},
        {11, 0x80000000, {{12, 2}, {14, 2}, {16, 2}, {26, 2}, {28, 2}, {30, 2}}},
        // Time server and module clock: the zone's index and its offset in seconds go together
        {4, 0x80000000, {{4, 1}}}, {4, 0x40000000, {{5, 1}}}, {4, 0x20000000, {{6, 2}, {16, 4}}},
        {4, 0x10000000, {{8, 4}}}, {4, 0x08000000, {{12, 4}}},
        {6, 0x80000000, {{4, 2}}},
        // Serial master monitor lists, slave relay table, user-defined framing, device monitor lists
        {8, 0x80000000, {{4, 2}, {6, 64}, {136, 16}}}, {8, 0x40000000, {{70, 2}, {72, 64}, {152, 16}}},
        {9, 0x80000000, {{4, 100}, {104, 400}}},
        {13, 0x80000000, {{4, 80}}},
        {44, 0x80000000, {{4, 2}, {6, 400}, {808, 100}}}, {44, 0x40000000, {{406, 2}, {408, 400}, {908, 100}}},
        // Mail: block 1 (the ten recipient bits always travel together), 2 and 10
        {1, 0x80000000, {{4, 4}}}, {1, 0x40000000, {{8, 64}}}, {1, 0x0000FFC0, {{330, 6}}},
        {10, 0x80000000, {{4, 6}}},
    };
    addEntries(bits, 6, 8, 0x40000000, {{8, 4, 4}, {40, 4, 4}});
    addEntries(bits, 1, 3, 0x10000000, {{136, 64, 64}});
    addEntries(bits, 2, 10, 0x80000000, {{4, 64, 64}});
    return bits;
}

TEST_F(DeviceFixture, EveryPageBitTakesExactlyItsFields) {
    struct Type { const char* file; const char* blocks; std::vector<PageBit> bits; };
    const Type types[] = {
        {"kq40-209.ini", "blocks=0 1 2 3 4 5 6 32 41 43 45 46", kq40PageBits()},
        {"kq30-155-master.ini", "blocks=0 1 2 4 6 8 9 10 11 13 44", kq30PageBits()},
    };
    for (const auto& type : types) {
        auto d = load(type.file, {type.blocks});
        for (const auto& bit : type.bits) {
            const Bytes before = *d->block(bit.block);
            Bytes payload(before.size());
            for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(~before[i]);
            setBe32(payload, 0, bit.mask);
            ASSERT_EQ(be16(writeBlock(*d, bit.block, payload), 8), 5);
            Bytes expected = before;
            for (auto [off, len] : bit.fields) std::copy_n(payload.begin() + off, len, expected.begin() + off);
            EXPECT_EQ(*d->block(bit.block), expected)
                << type.file << " block " << bit.block << " bit 0x" << std::hex << bit.mask;
        }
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

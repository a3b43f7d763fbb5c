/*
 * Runs the single commands, firmware reads and history upload of the manager route against an
 * in-process module and checks the frames sent and the results. Each test builds a project of one
 * family and a fake link, gives both to a ManagerRoute, and stores any words to be read before it
 * calls the route. Evidence comes from the frames in the link, its word memory, or the project's
 * device. The link counts frames over its whole life, so a test with several calls has to count
 * the earlier frames too.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "brellix/core/transfer/manager_route.h"
#include "brellix/core/transfer/tests/fake_manager_link.h"
#include "brellix/core/transfer/tests/support/route_project.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The route is built on both members, so the fixture is declared before it and outlives it.
struct Fixture {
  explicit Fixture(int family) : project(family) { project.records.comm[blx::kAutoRetry] = 3; }
  blxtest::RouteProject project;
  blxtest::FakeManagerLink link;
};

TEST(ManagerCommands, RestoreFrameBySeries) {
  struct Case {
    int family;
    std::uint16_t command;
    std::uint32_t address;
    Bytes value;
  } cases[] = {{blx::kOrunel, 1, 0, {0x00, 0x01}}, {blx::kIlkara, 4, 0x8014, {0x00, 0x02}}};
  for (const auto& c : cases) {
    Fixture f(c.family);
    blx::ManagerRoute t(f.project, f.link);
    ASSERT_EQ(t.RestoreDefaultsByManager(1, 0, 1, 2), 1);
    ASSERT_EQ(f.link.sent.size(), 1u);
    EXPECT_EQ(f.link.sent[0].Command(), c.command);
    EXPECT_EQ(f.link.sent[0].Address(), c.address);
    // The written value starts at byte 15, behind command (7-8), address (9-12) and word count
    // (13-14).
    EXPECT_EQ(Bytes(f.link.sent[0].bytes.begin() + 15, f.link.sent[0].bytes.end()), c.value);
    // The first restore sent one frame, so frame 2 is the one of the next call.
    f.link.failFrame = 2;
    EXPECT_EQ(t.RestoreDefaultsByManager(1, 0, 1, 2), -1);
  }
}

TEST(ManagerCommands, HistorySwitchWritesBothPortsAndStopsAtFirstFailure) {
  Fixture f(blx::kOrunel);
  blx::ManagerRoute t(f.project, f.link);
  EXPECT_TRUE(t.SendShortCommandByManager(1, 0, 1, 2, 1));
  ASSERT_EQ(f.link.sent.size(), 2u);
  EXPECT_EQ(f.link.sent[0].Address(), 9u);
  EXPECT_EQ(f.link.sent[1].Address(), 19u);
  EXPECT_EQ(f.link.Bytes(4, 9, 2), (Bytes{0x00, 0x01}));
  // Two frames are already out, so frame 3 is the first port's write; a total that stays at 3
  // shows the second port was not written.
  f.link.failFrame = 3;
  EXPECT_FALSE(t.SendShortCommandByManager(1, 0, 1, 2, 0));
  EXPECT_EQ(f.link.sent.size(), 3u);
}

TEST(ManagerCommands, ClearLogIsOneWriteWithOneReceiveCall) {
  Fixture f(blx::kOrunel);
  f.link.silent = true;
  blx::ManagerRoute t(f.project, f.link);
  EXPECT_FALSE(t.ClearModuleLogByManager(1, 0, 1, 2, 1));
  // One receive call although the fixture sets auto-retry to 3: silence does not repeat this
  // command.
  EXPECT_EQ(f.link.recvCalls, 1);
  f.link.silent = false;
  EXPECT_TRUE(t.ClearModuleLogByManager(1, 0, 1, 2, 1));
  EXPECT_EQ(f.link.sent.back().Address(), 0x400u);
}

TEST(ManagerCommands, FirmwareWordsAsReceived) {
  Fixture f(blx::kIlkara);
  f.link.Put(4, 0x101, {0x10, 0x40});
  f.link.Put(4, 0x601, {0x01, 0x02, 0x03, 0x04});
  blx::ManagerRoute t(f.project, f.link);
  const std::uint16_t shortForm = t.ReadFirmwareVersionByManager(1, 0, 1, 2);
  // Compared as bytes in memory because the result keeps network order; a numeric comparison would
  // depend on the host.
  EXPECT_EQ(0, std::memcmp(&shortForm, "\x10\x40", 2));
  const std::uint32_t longForm = t.ReadFirmwareVersionLongByManager(1, 0, 1, 2);
  EXPECT_EQ(0, std::memcmp(&longForm, "\x01\x02\x03\x04", 4));
  EXPECT_EQ(f.link.sent.back().Words(), 2);
  f.link.silent = true;
  // No answer reads as 0 in both forms, so callers must take 0 as no version.
  EXPECT_EQ(t.ReadFirmwareVersionByManager(1, 0, 1, 2), 0);
  EXPECT_EQ(t.ReadFirmwareVersionLongByManager(1, 0, 1, 2), 0u);
}

}  // namespace

namespace {

// A history block: head, tail, count, then the ring with byte i = i % 251.
Bytes HistoryBlock(unsigned head, unsigned tail, std::size_t ring) {
  Bytes b = {static_cast<std::uint8_t>(head >> 8), static_cast<std::uint8_t>(head),
             static_cast<std::uint8_t>(tail >> 8), static_cast<std::uint8_t>(tail), 0x00, 0x05};
  // A period of 251 keeps the pattern from lining up with 256-byte steps, so misplaced bytes show.
  for (std::size_t i = 0; i < ring; ++i) b.push_back(static_cast<std::uint8_t>(i % 251));
  return b;
}

TEST(ManagerHistory, PlainAndWrappedRingsBySeries) {
  struct Case {
    int family;
    std::uint32_t com1, com2;
    std::size_t ring, chunkWords;
  } cases[] = {{blx::kOrunel, 0xE000, 0xE800, 2048, 490}, {blx::kIlkara, 0x3000, 0x3800, 2042, 119}};
  for (const auto& c : cases) {
    Fixture f(c.family);
    f.link.Put(4, c.com1, HistoryBlock(10, 13, c.ring));   // plain: bytes 10-13
    f.link.Put(4, c.com2, HistoryBlock(2040, 3, c.ring));  // wrapped: 2040..end, then 0-2
    blx::ManagerRoute t(f.project, f.link);
    ASSERT_TRUE(t.UploadHistoryByManager(1, 0, 1, 2));
    const auto& com1 = f.project.device.History(1);
    // The plain form includes the byte at tail, the wrapped form ends before it; the closing 0
    // shows that nothing follows.
    EXPECT_EQ(Bytes(com1.data.begin(), com1.data.begin() + 5), (Bytes{10, 11, 12, 13, 0}));
    EXPECT_EQ(Bytes(com1.head.begin(), com1.head.end()), (Bytes{0, 10, 0, 13, 0, 5}));
    const auto& com2 = f.project.device.History(2);
    Bytes expected;
    // Offset 2040 holds 2040 % 251 = 32, so Orunel expects 32-39 before the wrap and Ilkara, with
    // 2042 bytes, only 32 and 33.
    for (std::size_t i = 2040; i < c.ring; ++i) expected.push_back(static_cast<std::uint8_t>(i % 251));
    expected.insert(expected.end(), {0, 1, 2, 0});
    EXPECT_EQ(Bytes(com2.data.begin(), com2.data.begin() + static_cast<long>(expected.size())), expected);
    // Series 1 stops the recording first; the blocks go in the series' chunks.
    std::size_t firstRead = c.family == blx::kOrunel ? 2 : 0;
    // Two frames precede Orunel's first read, hence index 2.
    EXPECT_EQ(f.link.sent[firstRead].Address(), c.com1);
    EXPECT_EQ(f.link.sent[firstRead].Words(), c.chunkWords);
  }
}

TEST(ManagerHistory, IndexOutsideTheRingFails) {
  // Valid indexes end at 2047: 2048 is the first outside, 2054 the block's length with its 6
  // header bytes.
  for (unsigned head : {2048u, 2054u, 60000u}) {
    Fixture f(blx::kOrunel);
    f.link.Put(4, 0xE000, HistoryBlock(head, 4, 2048));
    blx::ManagerRoute t(f.project, f.link);
    EXPECT_FALSE(t.UploadHistoryByManager(1, 0, 1, 2)) << head;
  }
  Fixture f(blx::kOrunel);
  // Head is valid here, so the tail alone must cause the failure.
  f.link.Put(4, 0xE000, HistoryBlock(4, 2048, 2048));
  blx::ManagerRoute t(f.project, f.link);
  EXPECT_FALSE(t.UploadHistoryByManager(1, 0, 1, 2));
}

}  // namespace

#include <gtest/gtest.h>

#include <cstring>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/recording_services.h"
#include "brellix/core/transfer/manager_transfers.h"
#include "brellix/core/transfer/tests/fake_manager_link.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Fixture {
  explicit Fixture(int family) : doc(blx::DocServices{}) {
    doc.CommParams()[blx::kPLCSeries] = family;
    doc.CommParams()[blx::kAutoRetry] = 3;
  }
  blx::CBrellixDoc doc;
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
    blx::ManagerTransfers t(f.doc, f.link);
    ASSERT_EQ(t.RestoreDefaultsByManager(1, 0, 1, 2), 1);
    ASSERT_EQ(f.link.sent.size(), 1u);
    EXPECT_EQ(f.link.sent[0].Command(), c.command);
    EXPECT_EQ(f.link.sent[0].Address(), c.address);
    EXPECT_EQ(Bytes(f.link.sent[0].bytes.begin() + 15, f.link.sent[0].bytes.end()), c.value);
    f.link.failFrame = 2;
    EXPECT_EQ(t.RestoreDefaultsByManager(1, 0, 1, 2), -1);
  }
}

TEST(ManagerCommands, HistorySwitchWritesBothPortsAndStopsAtFirstFailure) {
  Fixture f(blx::kOrunel);
  blx::ManagerTransfers t(f.doc, f.link);
  EXPECT_TRUE(t.SendShortCommandByManager(1, 0, 1, 2, 1));
  ASSERT_EQ(f.link.sent.size(), 2u);
  EXPECT_EQ(f.link.sent[0].Address(), 9u);
  EXPECT_EQ(f.link.sent[1].Address(), 19u);
  EXPECT_EQ(f.link.Bytes(4, 9, 2), (Bytes{0x00, 0x01}));
  f.link.failFrame = 3;
  EXPECT_FALSE(t.SendShortCommandByManager(1, 0, 1, 2, 0));
  EXPECT_EQ(f.link.sent.size(), 3u);
}

TEST(ManagerCommands, ClearLogIsOneWriteWithOneReceiveCall) {
  Fixture f(blx::kOrunel);
  f.link.silent = true;
  blx::ManagerTransfers t(f.doc, f.link);
  EXPECT_FALSE(t.ClearModuleLogByManager(1, 0, 1, 2, 1));
  EXPECT_EQ(f.link.recvCalls, 1);
  f.link.silent = false;
  EXPECT_TRUE(t.ClearModuleLogByManager(1, 0, 1, 2, 1));
  EXPECT_EQ(f.link.sent.back().Address(), 0x400u);
}

TEST(ManagerCommands, FirmwareWordsAsReceived) {
  Fixture f(blx::kIlkara);
  f.link.Put(4, 0x101, {0x10, 0x40});
  f.link.Put(4, 0x601, {0x01, 0x02, 0x03, 0x04});
  blx::ManagerTransfers t(f.doc, f.link);
  const std::uint16_t shortForm = t.ReadFirmwareVersionByManager(1, 0, 1, 2);
  EXPECT_EQ(0, std::memcmp(&shortForm, "\x10\x40", 2));
  const std::uint32_t longForm = t.ReadFirmwareVersionLongByManager(1, 0, 1, 2);
  EXPECT_EQ(0, std::memcmp(&longForm, "\x01\x02\x03\x04", 4));
  EXPECT_EQ(f.link.sent.back().Words(), 2);
  f.link.silent = true;
  EXPECT_EQ(t.ReadFirmwareVersionByManager(1, 0, 1, 2), 0);
  EXPECT_EQ(t.ReadFirmwareVersionLongByManager(1, 0, 1, 2), 0u);
}

}  // namespace

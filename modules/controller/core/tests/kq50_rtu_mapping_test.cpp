// KQ-50's RTU Mapping page (the framework's, on dialog 653): block 41 as it
// writes it, built here by hand from the block's layout, and no write while
// the controller runs.
#include <gtest/gtest.h>

#include "family_harness.h"
#include "modules/framework/core/pages/rtu_mapping_page.h"
#include "modules/controller/core/family_page_set.h"
#include "modules/controller/kq50/core/kq50_profile.h"

namespace {

using ctltest::Bytes;

// Mapping on, 1000 ms, 100 ms, starts M2000, M3000, D2000, D3000; slave 0 at
// 192.168.1.30, enabled, ID 5, 16 RX, 8 RY, 4 read, 2 write.
Bytes Block41() {
  const std::uint8_t head[] = {0, 0, 0, 0, 0x00, 0x01, 0x03, 0xE8, 0x00, 0x64, 0x07, 0xD0,
                               0x0B, 0xB8, 0x07, 0xD0, 0x0B, 0xB8, 0, 0};
  Bytes b(std::begin(head), std::end(head));
  const std::uint8_t slave[] = {192, 168, 1, 30, 1, 5, 0x00, 0x10, 0x00, 0x08, 4, 2};
  b.insert(b.end(), std::begin(slave), std::end(slave));
  b.resize(80, 0);
  return b;
}

struct RtuPage : ctltest::FamilyPageHarness<fw::CRTUDlg> {
  RtuPage() : FamilyPageHarness(kq50::Profile(), ctl::IDD_RTU_MAPPING) {}
  bool Open() {
    auto device = ctltest::FamilyDevice(kq50::Profile(), 1, 0x7F000001);
    device.blocks[41] = Block41();
    return OpenPage(device);
  }
};

TEST(Kq50RtuMapping, WritesBlock41AsBuiltByHand) {
  RtuPage p;
  ASSERT_TRUE(p.Open());
  EXPECT_TRUE(p.page.m_enable);
  EXPECT_EQ(p.page.m_timeout, "1000");
  p.page.m_timeout = "2500";
  p.page.OnTimingChanged();
  ASSERT_TRUE(p.page.OnApply());
  const auto writes = p.Writes();
  ASSERT_EQ(writes.size(), 1u);
  Bytes expected = Block41();
  expected[0] = 0x80;          // the page's one bit
  expected[6] = 0x09, expected[7] = 0xC4;  // 2500 ms
  EXPECT_EQ(writes[0], expected);
}

TEST(Kq50RtuMapping, RunningControllerGetsNoWrite) {
  RtuPage p;
  ASSERT_TRUE(p.Open());
  p.h.runStatus.replyByte = 0x31;
  p.page.m_timeout = "2500";
  p.page.OnTimingChanged();
  EXPECT_FALSE(p.page.OnApply());
  EXPECT_TRUE(p.Writes().empty());
  ASSERT_EQ(p.h.ui.boxes.size(), 1u);
  EXPECT_EQ(p.h.ui.boxes[0].id, 992);
  EXPECT_EQ(p.page.m_timeout, "2500");
  EXPECT_TRUE(p.page.IsModified());
}

TEST(Kq50RtuMapping, ThePageReportsDialog653) {
  RtuPage p;
  EXPECT_EQ(p.page.DialogId(), 653);
}

// The grid's messages come from the family's string table over the
// framework's: the address message in the family's own words, the slave
// id range as the framework words it.
TEST(Kq50RtuMapping, GridMessagesInTheFamilysWords) {
  RtuPage p;
  ASSERT_TRUE(p.Open());
  const struct {
    int column;
    const char* text;
    int id;
    const char* message;
  } cases[] = {
      {fw::MyCug3::kColIp, "255.255.255.255", 958, "IP Address incorrect"},
      {fw::MyCug3::kColSlaveId, "248", 942, "Slave ID range in [1-247]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    p.grid.boxes.clear();
    p.page.Grid().GotoCell(c.column, 0);
    ASSERT_TRUE(p.page.Grid().StartEdit(c.column, 0));
    EXPECT_FALSE(p.page.Grid().FinishEdit(c.text));
    p.page.Grid().CancelEdit();
    ASSERT_EQ(p.grid.boxes.size(), 1u);
    EXPECT_EQ(p.grid.boxes[0].id, c.id);
    EXPECT_EQ(p.grid.boxes[0].text, c.message);
  }
}

}  // namespace

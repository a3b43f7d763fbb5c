// The "RTU Mapping" page writing block 41 through the real Zentlink library
// to a simulated firmware 2.09 KQ-40: the page's fields and units change on
// the device, the reserved bytes keep what the device holds.
#include <gtest/gtest.h>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/pages/rtu_mapping_page.h"
#include "support/kqsim_document.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(RtuMappingOnKqsim, ThePageFieldsReachTheDeviceAndTheReservedBytesStay) {
  fwtest::KqsimDocument device(
      "kq40-209.ini", {"block41.u16.18=0xBEEF", "block41.u32.68=0x12345678",
                       "block41.u32.76=0xCAFEF00D", "block41.u8.25=5", "block41.u16.26=12"});
  ASSERT_TRUE(device.Opened());
  fw::CRTUDlg page;
  page.SetDocument(&device.Doc());
  page.OnInitDialog();
  ASSERT_EQ(page.m_timeout, "1000");
  ASSERT_EQ(page.Grid().Text(3, 0), "12");

  page.m_enable = true;
  page.OnEnableClicked();
  page.m_cycle = "250";
  page.OnTimingChanged();
  page.m_startText[2] = "5000";
  page.OnStartKillFocus(2);
  fw::MyCug3& grid = page.Grid();
  grid.LeftClick(0, 1, true);  // unit 1 polled
  for (auto [column, text] : {std::pair{1, "17"}, {2, "127.0.0.9"}, {5, "32"}, {7, "8"}}) {
    grid.GotoCell(column, 1);
    ASSERT_TRUE(grid.StartEdit(column, 1)) << column;
    ASSERT_TRUE(grid.FinishEdit(text)) << column;
  }
  EXPECT_EQ(page.Mask(0), 0x80000000u);
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(device.Boxes().empty());

  const Bytes held = device.DeviceBlock(41);
  ASSERT_EQ(held.size(), 80u);
  EXPECT_EQ(fw::GetBE16(held.data() + 4), 1);
  EXPECT_EQ(fw::GetBE16(held.data() + 6), 1000);
  EXPECT_EQ(fw::GetBE16(held.data() + 8), 250);
  EXPECT_EQ(fw::GetBE16(held.data() + 10), 2000);
  EXPECT_EQ(fw::GetBE16(held.data() + 14), 5000);
  EXPECT_EQ(held[25], 5);  // unit 0 as it was
  EXPECT_EQ(fw::GetBE16(held.data() + 26), 12);
  const std::uint8_t* unit1 = held.data() + 32;
  EXPECT_EQ(fw::GetBE32(unit1), 0x7F000009u);
  EXPECT_EQ(Bytes(unit1 + 4, unit1 + 12), (Bytes{1, 17, 0, 0, 0, 32, 8, 0}));
  // Bytes the page does not own go out as the device holds them and stay.
  const auto writes = device.WritesReceived(41);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(Bytes(writes[0].begin() + 18, writes[0].begin() + 20), (Bytes{0xBE, 0xEF}));
  EXPECT_EQ(Bytes(writes[0].begin() + 68, writes[0].begin() + 80),
            (Bytes{0x12, 0x34, 0x56, 0x78, 0, 0, 0, 0, 0xCA, 0xFE, 0xF0, 0x0D}));
  EXPECT_EQ(fw::GetBE16(held.data() + 18), 0xBEEF);
  EXPECT_EQ(fw::GetBE32(held.data() + 68), 0x12345678u);
  EXPECT_EQ(fw::GetBE32(held.data() + 76), 0xCAFEF00Du);
  // The page shows the device's block again: unit 1's RY from M3000.
  EXPECT_EQ(grid.Text(6, 1), "M3000");
  EXPECT_EQ(page.m_endText[2], "5007");
  EXPECT_FALSE(page.IsModified());
}

}  // namespace

// The "MELSEC Protocol" page writing block 45 to a simulated firmware 2.09
// device: only the fields whose change bits the page set are merged.
#include <gtest/gtest.h>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/kq40/core/melsec_page.h"
#include "support/kqsim_document.h"

namespace {

using kq40::MyCug4;

TEST(MelsecOnKqsim, OnlyTheMarkedEntriesAndTheEnableMaskChange) {
  fwtest::KqsimDocument device(
      "kq40-209.ini", {"block45.u16.4=1", "block45.u32.12=0x80000000", "block45.ip.16=192.168.1.10",
                       "block45.u16.272=7", "block45.u16.144=100", "block45.u16.80=200",
                       "block45.u16.112=10"});
  ASSERT_TRUE(device.Opened());
  const auto before = device.DeviceBlock(45);
  ASSERT_EQ(before.size(), MyCug4::kBlockSize);

  kq40::CDataExch2Dlg page;
  page.SetDocument(&device.Doc());
  page.OnInitDialog();
  MyCug4& grid = page.Grid();
  ASSERT_EQ(grid.Text(2, 0), "192.168.1.10");
  ASSERT_TRUE(grid.IsEnabled());

  grid.GotoCell(8, 6);  // entry 3's read quantity, typed
  ASSERT_TRUE(grid.StartEdit(8, 6));
  ASSERT_TRUE(grid.FinishEdit("20"));
  grid.LeftClick(0, 4, true);  // entry 2 ticked
  grid.SetText(1, 10, "99");   // entry 5 changed behind the page's back: no bit
  EXPECT_EQ(page.Mask(0), MyCug4::kEntryMaskBit | MyCug4::EntryBit(3));

  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(device.Boxes().empty());
  const auto after = device.DeviceBlock(45);
  auto expected = before;
  fw::PutBE16(expected.data() + 112 + 2 * 3, 20);
  fw::PutBE32(expected.data() + 12, 0xA0000000);
  // The change mask is the device's to keep or not; the fields must match.
  for (std::size_t at = 4; at < expected.size(); ++at) {
    EXPECT_EQ(after[at], expected[at]) << "byte " << at;
  }
  EXPECT_EQ(page.Grid().Text(8, 6), "20");  // reloaded from the device
  EXPECT_EQ(page.Grid().Text(1, 10), "0");
}

TEST(MelsecOnKqsim, UntickingOneEntryKeepsTheEnableBitsOfEntriesTenToFifteen) {
  // Every entry enabled, entries 10-15 too (bits 21-16).
  fwtest::KqsimDocument device("kq40-209.ini", {"block45.u16.4=1", "block45.u32.12=0xFFFF0000"});
  ASSERT_TRUE(device.Opened());
  kq40::CDataExch2Dlg page;
  page.SetDocument(&device.Doc());
  page.OnInitDialog();
  device.ClearFrameLog();

  page.Grid().LeftClick(0, 0, true);  // entry 0 unticked
  EXPECT_TRUE(page.OnApply());
  const auto writes = device.WritesReceived(45);
  ASSERT_EQ(writes.size(), 1u);
  // Mask: the entry enable mask only (bit 29).
  EXPECT_EQ(fw::GetBE32(writes[0].data()), 0x20000000u);
  EXPECT_EQ(fw::GetBE32(writes[0].data() + 12), 0x7FFF0000u);
  EXPECT_EQ(fw::GetBE32(device.DeviceBlock(45).data() + 12), 0x7FFF0000u);
}

}  // namespace

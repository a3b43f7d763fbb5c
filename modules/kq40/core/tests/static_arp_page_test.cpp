// The "Static ARP Table" page on a scripted KQ-40: rows in and out of block
// 5, the enable bit from a click on the box only, the row bits of IP changes
// and of entering a MAC field, MAC texts parsed to bytes and refused when
// they are not twelve digits.
#include <gtest/gtest.h>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/kq40/core/static_arp_page.h"
#include "support/harness.h"
#include "support/page_harness.h"

namespace {

using fwtest::Bytes;
using kq40::CStaticARPDlg;

// Row 1: 10.0.0.1 at 00:60:E9:11:22:33; row 8: 10.0.0.8 at 00:60:E9:AA:BB:CC.
Bytes DeviceBlock5(bool enabled) {
  Bytes b(88, 0);
  fw::PutBE16(b.data() + 4, enabled ? 1 : 0);
  fw::PutBE32(b.data() + 8, 0x0A000001);
  fw::PutBE32(b.data() + 8 + 28, 0x0A000008);
  const std::uint8_t row1[] = {0x00, 0x60, 0xE9, 0x11, 0x22, 0x33};
  const std::uint8_t row8[] = {0x00, 0x60, 0xE9, 0xAA, 0xBB, 0xCC};
  std::copy(std::begin(row1), std::end(row1), b.begin() + 40);
  std::copy(std::begin(row8), std::end(row8), b.begin() + 40 + 42);
  return b;
}

struct StaticArpPage : ::testing::Test, fwtest::PageHarness<CStaticARPDlg> {

  void Open(bool enabled) {
    auto device = fwtest::Kq40Device(1, 0x7F000002, 0x0209);
    device.blocks[5] = DeviceBlock5(enabled);
    ASSERT_TRUE(OpenPage(device));
    h.link.opens = 0;
  }
  std::vector<Bytes> Writes() const { return fwtest::WritePayloads(h.link, 5); }
};

TEST_F(StaticArpPage, LoadsTheRowsAndEnablesThemWithTheCheckBox) {
  Open(false);
  EXPECT_FALSE(page.m_enable);
  EXPECT_EQ(page.m_ip[0], 0x0A000001u);
  EXPECT_EQ(page.m_mac[0], "00:60:E9:11:22:33");
  EXPECT_EQ(page.m_ip[7], 0x0A000008u);
  EXPECT_EQ(page.m_mac[7], "00:60:E9:AA:BB:CC");
  EXPECT_EQ(page.m_mac[3], "00:00:00:00:00:00");
  EXPECT_TRUE(page.IsControlEnabled(CStaticARPDlg::IDC_ENABLE));
  for (int id = 1251; id <= 1266; ++id) EXPECT_FALSE(page.IsControlEnabled(id)) << id;
  page.m_enable = true;
  page.OnEnableClicked();
  for (int id = 1251; id <= 1266; ++id) EXPECT_TRUE(page.IsControlEnabled(id)) << id;
  EXPECT_EQ(page.Mask(0), 0x80000000u);
  EXPECT_TRUE(page.IsModified());
}

TEST_F(StaticArpPage, ADisabledUntouchedTableWritesNothing) {
  Open(false);
  page.OnApply();
  EXPECT_TRUE(Writes().empty());
  EXPECT_EQ(h.link.opens, 0);
}

TEST_F(StaticArpPage, AnEnabledUntouchedTableWritesNothing) {
  Open(true);
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(Writes().empty());
  EXPECT_EQ(h.link.opens, 0);
}

TEST_F(StaticArpPage, OnlyAClickOnTheBoxSetsTheEnableBit) {
  Open(true);
  page.m_enable = false;
  page.OnEnableClicked();
  EXPECT_TRUE(page.OnApply());
  auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  Bytes expected = DeviceBlock5(false);
  fw::PutBE32(expected.data(), 0x80000000);
  EXPECT_EQ(writes[0], expected);
}

TEST_F(StaticArpPage, RowBitsComeFromIpChangesAndFromEnteringAMacField) {
  Open(true);
  page.OnMacSetFocus(3);  // clicked into, left unchanged
  page.OnMacKillFocus(3);
  EXPECT_EQ(page.Mask(0), 0x10000000u);
  page.m_ip[0] = 0x0A000101;
  page.OnIpChanged(1);
  page.m_mac[7] = "00:1a:2b:3c:4d:5e";  // lower case digits parse the same
  page.OnMacSetFocus(8);
  page.OnApply();
  auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(fw::GetBE32(writes[0].data()), 0x40000000u | 0x10000000u | 0x00800000u);
  EXPECT_EQ(fw::GetBE16(writes[0].data() + 4), 1);  // the enable flag as the device has it
  EXPECT_EQ(fw::GetBE32(writes[0].data() + 8), 0x0A000101u);
  EXPECT_EQ(Bytes(writes[0].begin() + 82, writes[0].end()),
            (Bytes{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}));
}

TEST_F(StaticArpPage, AShortMacIsRefusedWhenLeftAndTheStoredOneComesBack) {
  Open(true);
  page.OnMacSetFocus(1);
  page.m_mac[0] = "00:60:E9:11:2";
  const int loads = site.loads;
  page.OnMacKillFocus(1);
  ASSERT_EQ(site.boxes.size(), 1u);
  EXPECT_EQ(site.boxes[0].id, 936);
  EXPECT_EQ(site.boxes[0].text, "MAC address input error");
  EXPECT_EQ(page.m_mac[0], "00:60:E9:11:22:33");
  EXPECT_GT(site.loads, loads);  // the control shows it again
}

TEST_F(StaticArpPage, AShortMacLeftInTheFieldAtApplyIsRefusedAndTheEditsStay) {
  Open(true);
  page.m_ip[1] = 0x0A000002;
  page.OnIpChanged(2);
  page.m_mac[4] = "00:11";
  page.OnMacSetFocus(5);
  EXPECT_FALSE(page.OnApply());
  EXPECT_TRUE(Writes().empty());
  ASSERT_EQ(site.boxes.size(), 1u);
  EXPECT_EQ(site.boxes[0].id, 936);
  // Nothing reloaded: the short MAC and the other edits wait to be mended.
  EXPECT_EQ(page.m_mac[4], "00:11");
  EXPECT_EQ(page.m_ip[1], 0x0A000002u);
  EXPECT_TRUE(page.IsModified());
  EXPECT_EQ(page.Mask(0), 0x20000000u | 0x04000000u);
  EXPECT_EQ(site.focused, std::vector<int>{1263});

  page.m_mac[4] = "00:11:22:33:44:55";
  EXPECT_TRUE(page.OnApply());
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(fw::GetBE32(writes[0].data()), 0x24000000u);  // rows 2 and 5
  EXPECT_EQ(Bytes(writes[0].begin() + 64, writes[0].begin() + 70),
            (Bytes{0x00, 0x11, 0x22, 0x33, 0x44, 0x55}));
}

TEST_F(StaticArpPage, RefreshMarksEveryRowAndTheEnableBit) {
  Open(false);
  EXPECT_EQ(page.OnQuerySiblings(), 0);
  EXPECT_TRUE(page.IsModified());
  EXPECT_EQ(page.Mask(0), 0xFF800000u);
}

TEST(StaticArpParse, PairsOfHexDigitsMakeTheBytes) {
  using Mac = std::array<std::uint8_t, 6>;
  struct Case {
    const char* text;
    Mac bytes;
  } cases[] = {
      {"001A2B3C4D5E", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}},
      {"001a2b3c4d5e", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}},
      {"0G1A2B3C4D5E", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}},  // G skipped: 0 alone
      {"FFFFFFFFFFFF", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"12", {0x12, 0, 0, 0, 0, 0}},  // nothing is read past the text
  };
  for (const Case& c : cases) EXPECT_EQ(CStaticARPDlg::ParseMacText(c.text), c.bytes) << c.text;
}

}  // namespace

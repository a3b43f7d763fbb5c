// The "SNMP" page writing block 43 to a simulated firmware 2.09 device: the
// page's one bit carries the flag, the access bits and the two edited
// communities; communities 3 and 4 go back as the device holds them.
#include <gtest/gtest.h>

#include <cstring>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/kq40/core/snmp_page.h"
#include "support/kqsim_document.h"

namespace {

TEST(SnmpOnKqsim, AnApplyKeepsCommunitiesThreeAndFourAndABlankOneSendsNothing) {
  fwtest::KqsimDocument device("kq40-209.ini",
                               {"block43.u16.4=0", "block43.u16.6=0x0008", "block43.text.8=public",
                                "block43.text.72=private", "block43.text.136=third",
                                "block43.text.200=fourth"});
  ASSERT_TRUE(device.Opened());
  kq40::CSNMPDlg page;
  page.SetDocument(&device.Doc());
  page.OnInitDialog();
  ASSERT_EQ(page.m_community[1], "private");
  device.ClearFrameLog();

  // A blank community: the Apply stops and nothing reaches the device.
  page.m_community[1] = "   ";
  page.m_enable = true;
  page.OnEnableClicked();
  EXPECT_FALSE(page.OnApply());
  EXPECT_TRUE(device.WritesReceived(43).empty());

  page.m_community[0] = " ops ";
  page.m_access[1] = kq40::CSNMPDlg::kAccessGetSet;
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(device.Boxes().empty());

  std::vector<std::uint8_t> expected(272, 0);
  const std::uint8_t head[] = {0x80, 0, 0, 0, 0x00, 0x01, 0x00, 0x0A};
  std::memcpy(expected.data(), head, sizeof head);
  std::memcpy(expected.data() + 8, "ops", 3);
  std::memcpy(expected.data() + 72, "private", 7);
  std::memcpy(expected.data() + 136, "third", 5);
  std::memcpy(expected.data() + 200, "fourth", 6);
  const auto writes = device.WritesReceived(43);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0], expected);

  const auto held = device.DeviceBlock(43);
  EXPECT_EQ(kq40::CommunityOf(held, 2), "third");
  EXPECT_EQ(kq40::CommunityOf(held, 3), "fourth");
  EXPECT_EQ(page.m_community[0], "ops");
  EXPECT_EQ(page.m_community[3], "fourth");
}

}  // namespace

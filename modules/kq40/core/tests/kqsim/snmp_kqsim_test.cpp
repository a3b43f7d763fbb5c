// The "SNMP" page writing block 43 to a simulated firmware 2.09 device: the
// page's one bit carries the flag, the access bits and every community.
#include <gtest/gtest.h>

#include <algorithm>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/kq40/core/snmp_page.h"
#include "support/kqsim_document.h"

namespace {

TEST(SnmpOnKqsim, TheWholeBlockReachesTheDeviceAndRefusedTextsNothing) {
  fwtest::KqsimDocument device("kq40-209.ini",
                               {"block43.u16.4=0", "block43.u16.6=0x0008", "block43.text.8=public",
                                "block43.text.72=private", "block43.text.136=third",
                                "block43.text.200=fourth"});
  ASSERT_TRUE(device.Opened());
  kq40::CSNMPDlg page;
  page.SetDocument(&device.Doc());
  page.OnInitDialog();
  ASSERT_EQ(page.m_community[1], "private");

  // A blank community: nothing reaches the device.
  page.m_community[1] = "   ";
  page.m_enable = true;
  page.OnEnableClicked();
  EXPECT_TRUE(page.OnApply());
  EXPECT_EQ(device.DeviceBlock(43)[5], 0);

  page.m_enable = true;
  page.OnEnableClicked();
  page.m_community[0] = " ops ";
  page.m_access[1] = kq40::CSNMPDlg::kAccessGetSet;
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(device.Boxes().empty());
  const auto held = device.DeviceBlock(43);
  ASSERT_EQ(held.size(), 272u);
  EXPECT_EQ(fw::GetBE16(held.data() + 4), 1u);
  EXPECT_EQ(fw::GetBE16(held.data() + 6), 0x000Au);  // community 4's bit kept
  EXPECT_EQ(kq40::CommunityOf(held, 0), "ops");
  EXPECT_EQ(kq40::CommunityOf(held, 1), "private");
  EXPECT_TRUE(std::all_of(held.begin() + 136, held.end(), [](auto b) { return b == 0; }));
  EXPECT_EQ(page.m_community[0], "ops");
}

}  // namespace

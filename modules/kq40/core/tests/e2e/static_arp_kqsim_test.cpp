// The "Static ARP Table" page writing block 5 to a simulated firmware 2.09
// KQ-40: the enable flag and the marked row change, an unmarked row keeps
// what the device holds.
#include <gtest/gtest.h>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/kq40/core/static_arp_page.h"
#include "support/kqsim_document.h"

namespace {

using Dlg = kq40::CStaticARPDlg;
using Bytes = std::vector<std::uint8_t>;

TEST(StaticArpOnKqsim, TheEnableFlagAndTheMarkedRowReachTheDevice) {
  fwtest::KqsimDocument device("kq40-209.ini", {"block5.u32.20=0x0A000004"});
  ASSERT_TRUE(device.Opened());
  Dlg page;
  page.SetDocument(&device.Doc());
  page.OnInitDialog();
  ASSERT_EQ(page.m_ip[3], 0x0A000004u);

  page.m_enable = true;
  page.OnEnableClicked();
  page.OnMacSetFocus(3);
  page.m_ip[2] = 0x0A000003;
  page.OnIpChanged(3);
  page.m_mac[2] = "00:1a:2b:3c:4d:5e";
  page.m_ip[3] = 0x0A0000FF;  // not marked: stays 10.0.0.4 on the device
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(device.Boxes().empty());

  const auto held = device.DeviceBlock(5);
  ASSERT_EQ(held.size(), 88u);
  EXPECT_EQ(fw::GetBE16(held.data() + 4), 1);
  EXPECT_EQ(fw::GetBE32(held.data() + 16), 0x0A000003u);
  EXPECT_EQ(Bytes(held.begin() + 52, held.begin() + 58), (Bytes{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}));
  EXPECT_EQ(fw::GetBE32(held.data() + 20), 0x0A000004u);
  EXPECT_EQ(page.m_ip[3], 0x0A000004u);
  EXPECT_EQ(page.m_mac[2], "00:1A:2B:3C:4D:5E");
}

}  // namespace

// The older "Data Exchange" page writing block 3 to a simulated firmware
// 1.90 device: only the host whose bit is set changes on the device.
#include <gtest/gtest.h>

#include "modules/framework/core/byte_order.h"
#include "modules/framework/core/data_exchange_page.h"
#include "support/kqsim_document.h"

namespace {

TEST(DataExchangeOnKqsim, OnlyTheChangedHostReachesTheDevice) {
  fwtest::KqsimDocument device("kq40-190.ini", {"block3.u16.4=1", "block3.u16.10=502",
                                                "block3.ip.16=10.0.0.1", "block3.ip.20=10.0.0.2",
                                                "block3.ip.24=10.0.0.3"});
  ASSERT_TRUE(device.Opened());
  fw::CDataExchDlg page;
  page.SetDocument(&device.Doc());
  page.OnInitDialog();
  ASSERT_EQ(page.m_commAddress[1], "502");
  ASSERT_EQ(page.m_hostIp[2], 0x0A000003u);

  // Host 3 edited on the page; host 1, the flag and an address changed
  // behind its bit, so the device must not take them.
  page.m_hostIp[2] = 0xC0A80003;
  page.OnHostIpChanged(2);
  page.m_hostIp[0] = 0xC0A80001;
  page.m_enable = false;
  page.m_commAddress[1] = "7";
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(device.Boxes().empty());

  const auto held = device.DeviceBlock(3);
  ASSERT_EQ(held.size(), 32u);
  EXPECT_EQ(fw::GetBE32(held.data() + 24), 0xC0A80003u);
  EXPECT_EQ(fw::GetBE32(held.data() + 16), 0x0A000001u);
  EXPECT_EQ(fw::GetBE32(held.data() + 20), 0x0A000002u);
  EXPECT_EQ(fw::GetBE16(held.data() + 4), 1u);
  EXPECT_EQ(fw::GetBE16(held.data() + 10), 502u);
  // The page shows what the device read back.
  EXPECT_EQ(page.m_hostIp[2], 0xC0A80003u);
  EXPECT_EQ(page.m_hostIp[0], 0x0A000001u);
  EXPECT_TRUE(page.m_enable);
}

}  // namespace

// The "Basic" page writing to a simulated firmware 2.09 KQ-40 over UDP on
// 127.0.0.1: each write changes exactly the fields its bits name, and the
// page shows the device's merged blocks afterwards.
#include <gtest/gtest.h>

#include "modules/kq40/core/basic_page.h"
#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "support/kqsim_document.h"

namespace {

using Dlg = kq40::CBasicDlg;

TEST(BasicOnKqsim, OnlyTheMarkedFieldsOfEachBlockChange) {
  // Network 1, station 5: a device of 0 would fail the range checks.
  fwtest::KqsimDocument device("kq40-209.ini", {"block0.u16.62=0x0105"});
  ASSERT_TRUE(device.Opened());
  const auto before0 = device.DeviceBlock(0);
  const auto before4 = device.DeviceBlock(4);
  const auto before45 = device.DeviceBlock(45);
  Dlg page;
  page.SetDocument(&device.Doc());
  page.OnInitDialog();
  ASSERT_EQ(page.m_listenPort, 5000);
  ASSERT_EQ(page.m_timeZone, 59);

  // Changed and marked: name, zone, listen port. Changed, not marked: the
  // netmask, the daylight flag and the mode; they stay as the device has them.
  page.m_name = "press-line";
  page.OnNameChanged();
  page.m_netmask = 0xFFFF0000;
  page.m_timeZone = 48;
  page.OnTimeZoneChanged();
  page.m_daylight = true;
  page.m_listenPort = 5011;
  page.m_mode = 1;
  page.OnListenPortOrModeChanged();
  page.m_mode = 0;
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(device.Boxes().empty());

  auto after0 = device.DeviceBlock(0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(after0.data() + 4)), "press-line");
  std::fill(after0.begin() + 4, after0.begin() + 36, 0);
  auto expected0 = before0;
  std::fill(expected0.begin() + 4, expected0.begin() + 36, 0);
  EXPECT_EQ(std::vector(after0.begin() + 4, after0.end()),
            std::vector(expected0.begin() + 4, expected0.end()));

  const auto after4 = device.DeviceBlock(4);
  EXPECT_EQ(fw::GetBE16(after4.data() + 6), 48);
  EXPECT_EQ(fw::GetBE32(after4.data() + 16), 20700u);
  EXPECT_EQ(after4[5], before4[5]);
  EXPECT_EQ(std::vector(after4.begin() + 8, after4.begin() + 16),
            std::vector(before4.begin() + 8, before4.begin() + 16));

  const auto after45 = device.DeviceBlock(45);
  EXPECT_EQ(fw::GetBE16(after45.data() + 6), 5011);
  EXPECT_EQ(fw::GetBE16(after45.data() + 8), 0);
  EXPECT_EQ(std::vector(after45.begin() + 10, after45.end()),
            std::vector(before45.begin() + 10, before45.end()));

  // The page shows what the device merged.
  EXPECT_EQ(page.m_name, "press-line");
  EXPECT_EQ(page.m_netmask, fw::GetBE32(before0.data() + 40));
  EXPECT_FALSE(page.m_daylight);
  EXPECT_EQ(page.m_listenPort, 5011);
}

}  // namespace

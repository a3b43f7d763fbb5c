// KQ-32's pages writing to a simulated KQ-32 over UDP on 127.0.0.1 with
// its own document core: each Apply changes exactly the bytes the page
// marked, on firmware 1.46 and 1.47.
#include <gtest/gtest.h>

#include <cstring>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/pages/security_page.h"
#include "modules/gateway/core/basic_page.h"
#include "modules/gateway/core/gateway_document_core.h"
#include "modules/gateway/core/tests/support/gateway_harness.h"
#include "modules/gateway/kq32/core/ethernet_ip_page.h"
#include "modules/gateway/kq32/core/kq32_page_set.h"
#include "modules/gateway/kq32/core/kq32_profile.h"
#include "modules/gateway/kq32/core/kq32_protocol.h"
#include "support/fake_grid_site.h"
#include "support/fake_page_site.h"
#include "support/kqsim_document.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A KQ-32 document on kqsim; the monitors' Modbus link is not used.
struct Kq32Device {
  gwtest::FakeModbus modbus;
  fwtest::KqsimDocument device;
  explicit Kq32Device(const std::string& profile, const std::vector<std::string>& overrides = {})
      : device(profile, overrides, kq32::Profile(),
               [this](const fw::ModuleProfile& module, fw::DocumentServices services) {
                 return std::make_unique<gw::GatewayDocumentCore>(
                     module, services, fw::ModbusServices{modbus, [](std::uint32_t) {}},
                     kq32::MakeProtocol);
               }) {}
};

struct Sheet : fw::SecuritySheet {
  int closed = 0;
  void CloseSheet() override { ++closed; }
  void QuerySiblings() override {}
  void FocusControl(int) override {}
};

class Kq32BasicOnKqsim : public testing::TestWithParam<const char*> {};

TEST_P(Kq32BasicOnKqsim, ANameChangeChangesOnlyTheName) {
  Kq32Device kq32(GetParam());
  fwtest::KqsimDocument& device = kq32.device;
  ASSERT_TRUE(device.Opened());
  const Bytes before0 = device.DeviceBlock(0);
  const Bytes before11 = device.DeviceBlock(11);
  ASSERT_EQ(before0.size(), 64u);

  fwtest::FakePageSite site;
  Sheet sheet;
  gw::CBasicDlg page(kq32::Limits().timers, kq32::Limits().basic);
  page.SetDocument(&device.Doc());
  page.SetSite(&site);
  page.SetSheet(&sheet);
  page.OnInitDialog();
  // The page reads the 64-byte block: the device's name and address.
  const std::string name(reinterpret_cast<const char*>(before0.data() + 4));
  EXPECT_EQ(page.m_name, name);
  EXPECT_EQ(page.m_ip, 0x7F000001u);
  EXPECT_EQ(page.m_netmask, 0xFFFFFF00u);
  EXPECT_EQ(page.m_gateway, 0x7F0000FEu);

  page.m_name = "cell-4";
  page.OnNameChanged();
  device.ClearFrameLog();
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(site.boxes.empty());
  EXPECT_TRUE(device.Boxes().empty());

  // One write of block 0, the name bit only, no write of block 11.
  const auto writes = device.WritesReceived(0);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(fw::GetBE32(writes[0].data()), 0x80000000u);
  EXPECT_TRUE(device.WritesReceived(11).empty());

  Bytes expected = before0;
  std::fill(expected.begin() + 4, expected.begin() + 36, 0);
  std::memcpy(expected.data() + 4, "cell-4", 6);
  const Bytes after0 = device.DeviceBlock(0);
  EXPECT_EQ(Bytes(after0.begin() + 4, after0.end()), Bytes(expected.begin() + 4, expected.end()));
  EXPECT_EQ(device.DeviceBlock(11), before11);
  EXPECT_EQ(page.m_name, "cell-4");
  EXPECT_EQ(page.m_ip, 0x7F000001u);
  EXPECT_EQ(sheet.closed, 0);
}

INSTANTIATE_TEST_SUITE_P(Firmware, Kq32BasicOnKqsim,
                         testing::Values("kq32-146.ini", "kq32-147.ini"));

// Firmware 1.47's profile is a serial slave speaking EtherNet/IP: its
// connections may be edited. An edit of connection 3 sends all four under
// bit 0x20000000 alone, and the device changes only connection 3's bytes.
TEST(Kq32EthernetIpOnKqsim, AnEditOfConnection3ChangesExactlyItsBytes) {
  Kq32Device kq32("kq32-147.ini");
  fwtest::KqsimDocument& device = kq32.device;
  ASSERT_TRUE(device.Opened());
  const Bytes before = device.DeviceBlock(12);
  ASSERT_EQ(before.size(), 184u);

  fwtest::FakePageSite site;
  fwtest::FakeGridSite grids[2];
  kq32::CEthernetIPDlg page;
  page.SetDocument(&device.Doc());
  page.SetSite(&site);
  page.Parameters().SetSite(&grids[0]);
  page.Instances().SetSite(&grids[1]);
  page.OnInitDialog();
  ASSERT_TRUE(page.GridsEditable());
  EXPECT_EQ(page.Parameters().Text(kq32::MyCug4::kDestIp, 0), "127.0.0.1");
  EXPECT_EQ(page.Parameters().Text(kq32::MyCug4::kTimeoutMs, 0), "160");

  kq32::MyCug4& g = page.Parameters();
  g.LeftClick(kq32::MyCug4::kDestIp, 2, true);
  ASSERT_TRUE(g.FinishEdit("127.0.0.9"));
  g.DropListSelected(kq32::MyCug4::kTrigger, 2, "Application Object");
  g.LeftClick(kq32::MyCug4::kToRpi, 2, true);
  ASSERT_TRUE(g.FinishEdit("250000"));
  kq32::MyCug4_1& i = page.Instances();
  i.LeftClick(kq32::MyCug4_1::kOutInstance, 2, true);
  ASSERT_TRUE(i.FinishEdit("770"));
  device.ClearFrameLog();
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(site.boxes.empty());
  EXPECT_TRUE(device.Boxes().empty());

  const auto writes = device.WritesReceived(12);
  ASSERT_EQ(writes.size(), 1u);
  ASSERT_EQ(writes[0].size(), 184u);
  EXPECT_EQ(fw::GetBE32(writes[0].data()), 0x20000000u);

  Bytes expected = before;
  const std::uint8_t ip[] = {127, 0, 0, 9};
  std::copy(std::begin(ip), std::end(ip), expected.begin() + 16);
  expected[24 + 24 + 3] = 0x20;
  // 250000 = 0x0003D090, little-endian.
  const std::uint8_t rpi[] = {0x90, 0xD0, 0x03, 0x00};
  std::copy(std::begin(rpi), std::end(rpi), expected.begin() + 24 + 24 + 8);
  // 770 = 0x0302, little-endian.
  expected[72 + 56 + 4] = 0x02;
  expected[72 + 56 + 5] = 0x03;
  const Bytes after = device.DeviceBlock(12);
  EXPECT_EQ(Bytes(after.begin() + 4, after.end()), Bytes(expected.begin() + 4, expected.end()));
  EXPECT_EQ(g.Text(kq32::MyCug4::kDestIp, 2), "127.0.0.9");
}

// Firmware 1.46's profile is a serial master on Modbus/TCP: the grids are
// locked and an Apply sends nothing.
TEST(Kq32EthernetIpOnKqsim, AMasterOnModbusTcpCannotEditConnections) {
  Kq32Device kq32("kq32-146.ini");
  ASSERT_TRUE(kq32.device.Opened());
  kq32::CEthernetIPDlg page;
  page.SetDocument(&kq32.device.Doc());
  page.OnInitDialog();
  EXPECT_FALSE(page.GridsEditable());
  kq32.device.ClearFrameLog();
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(kq32.device.WritesReceived(12).empty());
}

}  // namespace

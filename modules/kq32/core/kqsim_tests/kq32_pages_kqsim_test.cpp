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
#include "modules/kq32/core/kq32_page_set.h"
#include "modules/kq32/core/kq32_profile.h"
#include "modules/kq32/core/kq32_protocol.h"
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

}  // namespace

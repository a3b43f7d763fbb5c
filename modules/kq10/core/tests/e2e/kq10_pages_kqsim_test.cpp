// KQ-10's pages end to end: a KQ-10 document core on the real Zentlink
// against kqsim's KQ-10 devices over UDP on 127.0.0.1. Each edit must
// change exactly the fields its mask names in the device's block.
#include <gtest/gtest.h>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/pages/gateway_security_page.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/pages/ip_filter_page.h"
#include "modules/framework/core/pages/clock_page.h"
#include "modules/kq10/core/basic_page.h"
#include "modules/kq10/core/gateway_page.h"
#include "modules/kq10/core/kq10_document_core.h"
#include "modules/kq10/core/kq10_pages.h"
#include "modules/kq10/core/kq10_profile.h"
#include "support/fake_page_site.h"
#include "support/kqsim_document.h"

namespace {

using Bytes = std::vector<std::uint8_t>;


// Builds the document core that KqsimDocument is handed as its factory. The Modbus link is a
// function-local static, so it outlives the cores built here, and the callback passed beside it
// ignores its argument.
std::unique_ptr<fw::ModuleDocumentCore> MakeKq10(const fw::ModuleProfile& profile,
                                                 fw::DocumentServices services) {
  static fwtest::NoModbusLink modbus;
  return std::make_unique<kq10::CKQ10DocCore>(profile, std::move(services),
                                              fw::ModbusServices{modbus, [](std::uint32_t) {}});
}

// Ties a named kqsim device profile to the KQ-10 profile and the factory above. The overrides
// change values in the device's blocks before a test reads them; with none given, the ini file's
// values stand.
struct Device : fwtest::KqsimDocument {
  explicit Device(const std::string& profile, const std::vector<std::string>& overrides = {})
      : fwtest::KqsimDocument(profile, overrides, kq10::Profile(), MakeKq10) {}
};

// Bytes of a that differ from b, as offsets.
std::vector<std::size_t> Changed(const Bytes& a, const Bytes& b) {
  std::vector<std::size_t> offsets;
  // Counting starts at 4 because the first four bytes of a block are where a write carries its
  // mask, which is not a field. The offsets are counted from the start of the block, so they can
  // be used directly as indexes into it. Bytes beyond the shorter of the two blocks are not
  // compared.
  for (std::size_t i = 4; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) offsets.push_back(i);
  return offsets;
}

// Brings a page up in the order it needs: document and site first, then OnInitDialog, which fills
// the page from them. The page is given plain pointers, so the device and the site must outlive
// it. The tests declare both before the page, and locals are destroyed in reverse order.
template <class Page>
void Attach(Page& page, Device& d, fwtest::FakePageSite& site) {
  page.SetDocument(&d.Doc());
  page.SetSite(&site);
  page.OnInitDialog();
}

TEST(Kq10OnKqsim, OpensAndReadsTheShortBlock8) {
  Device d("kq10-105-short08.ini");
  ASSERT_TRUE(d.Opened());
  const auto b8 = d.Doc().Nodes()[0].Block(0x08);
  // The data starts after the four leading bytes, so the eight values sit at offsets 4 to 11.
  EXPECT_EQ(Bytes(b8.begin() + 4, b8.begin() + 12), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(kq10::NodeNumber(d.Doc().Nodes()[0].header), 256);
}

TEST(Kq10OnKqsim, BasicDhcpWritesOnlyTheConfiguration) {
  Device d("kq10-106.ini");
  ASSERT_TRUE(d.Opened());
  // The device's own copy is taken before the edit, so the later comparison shows what the device
  // stored and not what the page believes it sent.
  const Bytes before = d.DeviceBlock(0);
  fwtest::FakePageSite site;
  kq10::CBasicDlg page;
  Attach(page, d, site);
  // Setting the member and then calling its handler stands in for the user changing the control.
  // The member alone would not tell the page that something was edited.
  page.m_ipConfig = 1;
  page.OnIpConfigChanged();
  ASSERT_TRUE(page.OnApply());
  EXPECT_TRUE(site.boxes.empty());
  const Bytes after = d.DeviceBlock(0);
  // The configuration is a big-endian word at 58. The new value 1 is 00 01, and the high byte was
  // already 0, so offset 59 is the one byte that differs.
  EXPECT_EQ(Changed(before, after), (std::vector<std::size_t>{59}));
  EXPECT_EQ(fw::GetBE16(&after[58]), 1);
  // The read-back is in the record.
  EXPECT_EQ(fw::GetBE16(&d.Doc().Nodes()[0].Block(0)[58]), 1);
}

TEST(Kq10OnKqsim, BasicTimersChangeTheirFields) {
  Device d("kq10-106.ini");
  ASSERT_TRUE(d.Opened());
  const Bytes before = d.DeviceBlock(0x21);
  fwtest::FakePageSite site;
  kq10::CBasicDlg page;
  Attach(page, d, site);
  page.m_delay = "300";
  page.OnDelayChanged();
  ASSERT_TRUE(page.OnApply());
  const Bytes after = d.DeviceBlock(0x21);
  // 300 is 0x012C, so the big-endian word at 8 becomes 01 2C and both of its bytes differ from the
  // earlier value.
  EXPECT_EQ(Changed(before, after), (std::vector<std::size_t>{8, 9}));
  EXPECT_EQ(fw::GetBE16(&after[8]), 300);
}

// Serves as both the clock and the timer of the page, which is why the tests pass the same object
// twice. Time stands still at 2025-06-30 12:05:09 and SetTimer does nothing, so no tick can change
// the page during a test and the written clock value can be compared exactly.
struct FixedClock : fw::LocalClock, fw::PageTimer {
  fw::WallTime now{2025, 6, 30, 12, 5, 9};
  fw::WallTime Now() override { return now; }
  void SetTimer(int, int) override {}
  void KillTimer(int) override {}
};

TEST(Kq10OnKqsim, RtuClockWithAndWithoutTheTimeServer) {
  Device d("kq10-106.ini");
  ASSERT_TRUE(d.Opened());
  FixedClock clock;
  {
    // Server on: the server fields named, no clock.
    const Bytes before = d.DeviceBlock(0x04);
    fwtest::FakePageSite site;
    fw::CRTCDlg page(clock, clock, kq10::RtuClockIds());
    Attach(page, d, site);
    // These rows show the time held by the device, not the fixed clock, which stands at 12:05:09.
    EXPECT_EQ(page.m_moduleRow[1], "PM 12:34:56");
    EXPECT_EQ(page.m_moduleRow[2], "Friday");
    page.OnEnableServerClicked(true);
    page.OnServerAddressChanged(0x7F000002);
    ASSERT_TRUE(page.OnApply());
    const Bytes after = d.DeviceBlock(0x04);
    EXPECT_EQ(Changed(before, after), (std::vector<std::size_t>{4, 11}));
    EXPECT_TRUE(site.boxes.empty());
  }
  {
    // Server off, the PC's clock: every Apply sets the module clock.
    const Bytes before = d.DeviceBlock(0x04);
    fwtest::FakePageSite site;
    fw::CRTCDlg page(clock, clock, kq10::RtuClockIds());
    Attach(page, d, site);
    page.OnEnableServerClicked(false);
    ASSERT_TRUE(page.OnApply());
    const Bytes after = d.DeviceBlock(0x04);
    EXPECT_EQ(after[4], 0);
    // The local time is counted as if it were UTC, with no zone offset: midnight of 2025-06-30 is
    // 1751241600, and 12:05:09 adds 43509 seconds.
    EXPECT_EQ(fw::GetBE32(&after[12]), 1751285109u);  // 2025-06-30 12:05:09
    // Together with the next check this covers the bytes around the switch at 4 and the clock at
    // 12 to 15, so the server address and whatever follows the clock must be left as they were.
    EXPECT_EQ(Bytes(after.begin() + 5, after.begin() + 12), Bytes(before.begin() + 5, before.begin() + 12));
    EXPECT_EQ(Bytes(after.begin() + 16, after.end()), Bytes(before.begin() + 16, before.end()));
  }
}

TEST(Kq10OnKqsim, IpFilterRange3End) {
  Device d("kq10-106.ini");
  ASSERT_TRUE(d.Opened());
  const Bytes before = d.DeviceBlock(0x06);
  fwtest::FakePageSite site;
  fw::CIPFilterDlg page(kq10::IDD_IP_FILTER);
  Attach(page, d, site);
  page.m_enable = true;
  page.OnEnableClicked();
  // The array counts from 0 and OnEntryChanged from 1, so index 2 and entry 3 mean the same range.
  page.m_netmask[2] = 0x7F0000FF;  // the end address of range 3
  page.OnEntryChanged(3);
  // Two edits give two mask bits: 0x90000000 is bit 31 for the switch and bit 28 for the end of
  // range 3.
  EXPECT_EQ(page.Mask(0), 0x90000000u);
  ASSERT_TRUE(page.OnApply());
  const Bytes after = d.DeviceBlock(0x06);
  // Offset 5 is the switch. The end address fills 48 to 51 as 7F 00 00 FF; its two middle bytes
  // were 0 before, so 48 and 51 are the ones that differ.
  EXPECT_EQ(Changed(before, after), (std::vector<std::size_t>{5, 48, 51}));
}

TEST(Kq10OnKqsim, ComSetupParityEven) {
  Device d("kq10-106.ini");
  ASSERT_TRUE(d.Opened());
  const Bytes before = d.DeviceBlock(0x22);
  fwtest::FakePageSite site;
  kq10::CGatewayDlg page;
  Attach(page, d, site);
  // Attach sets up just the page it is given, so the embedded ComSetup page gets its site and its
  // OnInitDialog here, after its parent's.
  page.ComSetup().SetSite(&site);
  page.ComSetup().OnInitDialog();
  page.ComSetup().m_parity = 2;
  page.ComSetup().OnLineChanged();
  // An edit on the embedded page must mark the parent as modified, since it is the parent's
  // OnApply that writes block 0x22.
  EXPECT_TRUE(page.IsModified());
  ASSERT_TRUE(page.OnApply());
  const Bytes after = d.DeviceBlock(0x22);
  EXPECT_EQ(Changed(before, after), (std::vector<std::size_t>{12}));
  // The byte does not hold the selection index 2 itself; choosing that entry makes it 0x07.
  EXPECT_EQ(after[12], 0x07);
}

TEST(Kq10OnKqsim, LockedDeviceLoginThenPasswordChange) {
  Device d("kq10-106-locked.ini");
  ASSERT_TRUE(d.Opened());
  EXPECT_TRUE(d.Doc().LoginRequired());
  fwtest::FakePageSite site;
  fw::gateway::CSecurityDlg page(kq10::IDD_SECURITY);
  Attach(page, d, site);

  // A wrong password keeps the device locked.
  page.m_loginPassword = "9999";
  page.OnLogin();
  EXPECT_TRUE(d.Doc().LoginRequired());
  page.m_loginPassword = "1234";
  page.OnLogin();
  EXPECT_FALSE(d.Doc().LoginRequired());

  // Taken after the login, so the comparison further down covers the password change alone.
  const Bytes before = d.DeviceBlock(0);
  page.m_modify = true;
  page.OnModify();
  page.m_password = "abcd";
  page.m_confirmPassword = "abcd";
  ASSERT_TRUE(page.OnApply());
  // The wrong password leaves box 831 as the first one, and the finished change leaves 836 as the
  // last. Boxes in between are allowed, hence the lower bound instead of an exact count.
  ASSERT_GE(site.boxes.size(), 2u);
  EXPECT_EQ(site.boxes[0].id, 831);
  EXPECT_EQ(site.boxes.back().id, 836);
  EXPECT_EQ(site.boxes.back().text, "Configuration is succeessful");
  EXPECT_EQ(d.DeviceBlock(0), before);  // the password is not kept in the block
  // The device now takes the new password, not the old one.
  fw::ModuleConfigProtocol& protocol = d.Doc().Protocol();
  // Login is tried below the page, straight on the protocol, and needs an open link. The old
  // password is tried first, so its refusal cannot be explained by a login that has already
  // succeeded on this link.
  ASSERT_TRUE(protocol.OpenDeviceLink());
  EXPECT_FALSE(protocol.Login("1234"));
  EXPECT_TRUE(protocol.Login("abcd"));
  protocol.CloseDeviceLink();
  // No password stays in the work record.
  EXPECT_EQ(fw::GetBE32(&protocol.WorkRecord().Block(0)[48]), 0u);
}

}  // namespace

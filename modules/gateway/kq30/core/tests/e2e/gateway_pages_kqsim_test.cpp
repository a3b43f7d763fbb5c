// The KQ-30 pages writing through the gateway protocol to a simulated
// gateway over UDP on 127.0.0.1: each Apply changes exactly the bytes under
// the bits the page set (a field edited without its bit stays as the device
// had it), and a locked gateway takes a write only after the right login.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/pages/gateway_security_page.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/pages/ip_filter_page.h"
#include "modules/framework/core/document/string_table.h"
#include "modules/gateway/core/basic_page.h"
#include "modules/gateway/core/gateway_pages.h"
#include "modules/gateway/core/mail_page.h"
#include "modules/gateway/core/relay_page.h"
#include "modules/framework/core/pages/clock_page.h"
#include "modules/gateway/core/user_define_page.h"
#include "modules/gateway/core/tests/support/gateway_harness.h"
#include "support/fake_grid_site.h"
#include "support/fake_page_site.h"
#include "support/kqsim_document.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A KQ-30 gateway document on kqsim; the monitors' Modbus link is not used.
struct Gateway {
  gwtest::FakeModbus modbus;
  fwtest::KqsimDocument device;
  Gateway(const std::string& profile, const std::vector<std::string>& overrides)
      : device(profile, overrides, kq30::Profile(),
               [this](const fw::ModuleProfile& module, fw::DocumentServices services) {
                 return std::make_unique<gw::GatewayDocumentCore>(
                     module, services, fw::ModbusServices{modbus, [](std::uint32_t) {}});
               }) {}
};

// The window sides of a page: its own, its grids', its sheet's.
struct Sites : fw::SecuritySheet {
  fwtest::FakePageSite page;
  fwtest::FakeGridSite grid[2];
  void CloseSheet() override {}
  void QuerySiblings() override {}
  void FocusControl(int) override {}
};

// Opens the page on the node, lets `edit` change its values, applies.
template <class Page>
bool EditAndApply(Page& page, fw::ModuleDocumentCore& doc, Sites& sites,
                  const std::function<void(Page&)>& edit) {
  page.SetDocument(&doc);
  page.SetSite(&sites.page);
  if constexpr (requires { page.SetSheet(&sites); }) page.SetSheet(&sites);
  if constexpr (requires { page.Grid(); }) page.Grid().SetSite(&sites.grid[0]);
  if constexpr (requires { page.Recipients(); }) {
    page.Subjects().SetSite(&sites.grid[0]);
    page.Recipients().SetSite(&sites.grid[1]);
  }
  page.OnInitDialog();
  edit(page);
  return page.OnApply();
}

Bytes Be16(std::uint16_t v) { return {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)}; }
Bytes Be32(std::uint32_t v) {
  Bytes b(4);
  fw::PutBE32(b.data(), v);
  return b;
}
Bytes Padded(const std::string& text, std::size_t size) {
  Bytes b(size, 0);
  std::memcpy(b.data(), text.data(), text.size());
  return b;
}

struct Patch {
  std::uint16_t block;
  std::size_t offset;
  Bytes bytes;
};

struct Case {
  const char* page;
  const char* profile;
  std::function<bool(fw::ModuleDocumentCore&, Sites&)> editAndApply;
  // The bytes the write changes; every other byte of these blocks stays.
  std::vector<std::uint16_t> blocks;
  std::vector<Patch> changes;
};

const Case kCases[] = {
    {"Basic", "kq30-155-master.ini",
     [](fw::ModuleDocumentCore& doc, Sites& s) {
       gw::CBasicDlg page;
       return EditAndApply<gw::CBasicDlg>(page, doc, s, [](gw::CBasicDlg& p) {
         p.m_name = "line-7";
         p.OnNameChanged();
         p.m_netmask = 0xFFFF0000;  // no bit
         p.m_station = "17";
         p.OnSerialFieldChanged();
       });
     },
     {0, 11},
     {{0, 4, Padded("line-7", 32)}, {11, 16, Be16(17)}}},
    {"IP Filter", "kq30-155-master.ini",
     [](fw::ModuleDocumentCore& doc, Sites& s) {
       fw::CIPFilterDlg page(gw::kIpFilterDialogId);
       return EditAndApply<fw::CIPFilterDlg>(
           page, doc, s,
           [](fw::CIPFilterDlg& p) {
             p.m_address[2] = 0xC0A80003;
             p.m_netmask[2] = 0xFFFFFF00;
             p.OnEntryChanged(3);
             p.m_enable = true;             // no bit
             p.m_address[0] = 0x0A000001;  // no bit
           });
     },
     {6},
     {{6, 16, Be32(0xC0A80003)}, {6, 48, Be32(0xFFFFFF00)}}},
    {"Slave Mode", "kq30-155-slave.ini",
     [](fw::ModuleDocumentCore& doc, Sites& s) {
       gw::CRelayDlg page;
       return EditAndApply<gw::CRelayDlg>(page, doc, s, [](gw::CRelayDlg& p) {
         gw::MyCug3_1& g = p.Grid();
         for (auto [column, text] : {std::pair{0, "7"}, std::pair{1, "192.168.1.5"}}) {
           g.GotoCell(column, 0);
           ASSERT_TRUE(g.StartEdit(column, 0));
           ASSERT_TRUE(g.FinishEdit(text));
         }
       });
     },
     {9},
     {{9, 4, {7}}, {9, 104, {5, 1, 168, 192}}}},
    {"User Define", "kq30-155-user-com1.ini",
     [](fw::ModuleDocumentCore& doc, Sites& s) {
       gw::CUserDefDlg page;
       return EditAndApply<gw::CUserDefDlg>(page, doc, s, [](gw::CUserDefDlg& p) {
         p.m_port[0].fixLength = "32";
         p.OnValueChanged();
       });
     },
     {13},
     {{13, 4 + gw::CUserDefDlg::kFixLength, Be16(32)}}},
    {"Mail", "kq30-155-master.ini",
     [](fw::ModuleDocumentCore& doc, Sites& s) {
       gw::CMailDlg page;
       return EditAndApply<gw::CMailDlg>(page, doc, s, [](gw::CMailDlg& p) {
         p.m_server = 0xC0A80164;
         p.OnServerChanged();
         p.m_sender = "plant@example.invalid";  // no bit
         p.m_alarmEnabled[1] = true;
         p.OnAlarmClicked(1);
       });
     },
     {1, 2, 10},
     {{1, 4, Be32(0xC0A80164)}, {10, 6, Be16(gw::CMailDlg::kEnabledBit)}}},
};

TEST(GatewayPagesOnKqsim, ApplyChangesExactlyTheBytesUnderThePagesBits) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.page);
    Gateway gateway(c.profile, {});
    fwtest::KqsimDocument& device = gateway.device;
    ASSERT_TRUE(device.Opened());
    std::map<std::uint16_t, Bytes> expected;
    for (std::uint16_t id : c.blocks) expected[id] = device.DeviceBlock(id);
    for (const Patch& p : c.changes) {
      Bytes& b = expected.at(p.block);
      ASSERT_LE(p.offset + p.bytes.size(), b.size());
      // Each case changes a value, so a write that never came shows.
      ASSERT_FALSE(std::equal(p.bytes.begin(), p.bytes.end(), b.begin() + p.offset));
      std::copy(p.bytes.begin(), p.bytes.end(), b.begin() + p.offset);
    }

    Sites sites;
    EXPECT_TRUE(c.editAndApply(device.Doc(), sites));
    EXPECT_TRUE(sites.page.boxes.empty());
    EXPECT_TRUE(device.Boxes().empty());
    // The change mask itself is the device's; only the fields are compared.
    for (const auto& [id, bytes] : expected) {
      SCOPED_TRACE(id);
      const Bytes held = device.DeviceBlock(id);
      ASSERT_EQ(held.size(), bytes.size());
      EXPECT_EQ(Bytes(held.begin() + 4, held.end()), Bytes(bytes.begin() + 4, bytes.end()));
    }
  }
}

// The NTP page: looking at it, choosing the clock's source or a custom date
// sends nothing; a changed time server field sends block 4 with its bit and
// the clock.
TEST(GatewayPagesOnKqsim, AVisitToTheNtpPageSendsNothing) {
  Gateway gateway("kq30-155-master.ini",
                  {"block4.u16.6=25", "block4.ip.8=127.0.0.5", "block4.u32.12=951868800"});
  fwtest::KqsimDocument& device = gateway.device;
  ASSERT_TRUE(device.Opened());
  struct Clock : fw::LocalClock {
    fw::WallTime Now() override { return {2024, 3, 1, 12, 0, 0}; }
  } clock;
  struct Timer : fw::PageTimer {
    void SetTimer(int, int) override {}
    void KillTimer(int) override {}
  } timer;
  Sites sites;
  fw::CRTCDlg page(clock, timer);
  page.SetDocument(&device.Doc());
  page.SetSite(&sites.page);
  page.OnInitDialog();
  device.ClearFrameLog();

  EXPECT_TRUE(page.OnApply());
  page.OnCustomClicked();
  page.OnDatePicked({2000, 3, 1, 0, 0, 0});
  page.OnTimePicked({2000, 3, 1, 0, 0, 0});
  EXPECT_TRUE(page.OnApply());
  page.OnPcClicked();
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(device.RequestsReceived().empty());

  page.OnCustomClicked();
  page.OnDaylightClicked(true);
  EXPECT_TRUE(page.OnApply());
  const auto writes = device.WritesReceived(4);
  ASSERT_EQ(writes.size(), 1u);
  // Mask 0x40000000; server off, daylight on, zone 25; the server address as
  // held; the custom clock 951868800; GMT's offset 0.
  const Bytes expected = {0x40, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x19, 0x7F, 0x00,
                          0x00, 0x05, 0x38, 0xBC, 0x5D, 0x80, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(writes[0], expected);
}

TEST(GatewayPagesOnKqsim, LockedGatewayTakesAWriteOnlyAfterTheRightLogin) {
  Gateway gateway("kq30-155-master.ini", {"password=1234"});
  fwtest::KqsimDocument& device = gateway.device;
  ASSERT_TRUE(device.Opened());
  ASSERT_TRUE(device.Doc().LoginRequired());
  const Bytes before = device.DeviceBlock(0);

  struct Site : fwtest::FakePageSite, fw::SecuritySheet {
    void CloseSheet() override {}
    void QuerySiblings() override {}
    void FocusControl(int) override {}
  } site;
  fw::gateway::CSecurityDlg security;
  security.SetDocument(&device.Doc());
  security.SetSite(&site);
  security.SetSheet(&site);
  security.OnInitDialog();
  security.OnSetActive();
  // The Basic page renames the gateway; what it showed afterwards and told.
  struct Renamed {
    std::string shown;
    std::vector<int> boxes;
  };
  const auto rename = [&device](const char* name) {
    Sites sites;
    gw::CBasicDlg page;
    EditAndApply<gw::CBasicDlg>(page, device.Doc(), sites, [name](gw::CBasicDlg& p) {
      p.m_name = name;
      p.OnNameChanged();
    });
    Renamed r{page.m_name, {}};
    for (const auto& b : sites.page.boxes) r.boxes.push_back(b.id);
    return r;
  };

  security.m_loginPassword = "9999";
  security.OnLogin();
  ASSERT_EQ(site.boxes.size(), 1u);
  EXPECT_EQ(site.boxes[0].id, fw::IDS_AUTH_FAILED);
  EXPECT_TRUE(device.Doc().LoginRequired());
  // A write with the wrong password is refused by the device and told.
  const Renamed refused = rename("intruder");
  EXPECT_EQ(refused.boxes, std::vector<int>{fw::IDS_MODIFY_FAILED});
  EXPECT_EQ(refused.shown, "KQ30-1550");
  EXPECT_EQ(device.DeviceBlock(0), before);

  site.boxes.clear();
  security.m_loginPassword = "1234";
  security.OnLogin();
  EXPECT_TRUE(site.boxes.empty());
  EXPECT_FALSE(device.Doc().LoginRequired());
  const Renamed renamed = rename("line-7");
  EXPECT_TRUE(renamed.boxes.empty());
  EXPECT_EQ(renamed.shown, "line-7");
  const Bytes after = device.DeviceBlock(0);
  EXPECT_EQ(Bytes(after.begin() + 4, after.begin() + 36), Padded("line-7", 32));
  EXPECT_EQ(Bytes(after.begin() + 36, after.end()), Bytes(before.begin() + 36, before.end()));
}

}  // namespace

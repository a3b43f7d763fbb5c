// KQ-32's pages where they differ from the family's, built from KQ-32's
// page table on a scripted KQ-32: Basic over the 64-byte block 0 with its
// application protocol, the Slave Mode lock, the User Define ports, the
// monitors without the device-server role, the Mail heading.
#include <gtest/gtest.h>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/pages/security_page.h"
#include "modules/gateway/core/basic_page.h"
#include "modules/gateway/core/device_monitor_pages.h"
#include "modules/gateway/core/mail_page.h"
#include "modules/gateway/core/relay_page.h"
#include "modules/gateway/core/serial_monitor_page.h"
#include "modules/gateway/core/user_define_page.h"
#include "modules/gateway/kq32/core/kq32_page_set.h"
#include "modules/gateway/kq32/core/tests/support/kq32_harness.h"
#include "support/fake_grid_site.h"
#include "support/fake_page_site.h"

namespace {

using gw::CBasicDlg;
using kq32test::Bytes;

// The two words differ only in bit 0x0400, which is the serial slave role: 0x0101 with that bit
// set gives 0x0501.
constexpr std::uint16_t kMasterRtuCom2 = 0x0101, kSlaveRtuCom2 = 0x0501;

// Stands in for the property sheet. It counts the requests to close, and takes the other two calls
// without doing anything.
struct Sheet : fw::SecuritySheet {
  int closes = 0;
  void CloseSheet() override { ++closes; }
  void QuerySiblings() override {}
  void FocusControl(int) override {}
};

// One KQ-32 opened with the given serial word, application protocol and
// firmware; the page made as KQ-32's table makes it.
template <class Page>
struct Kq32Page {
  // The page comes last because it is given pointers to the document, site and sheet above it.
  // Members are destroyed in reverse order, so the page goes first, while those still exist.
  kq32test::Kq32Harness h;
  fwtest::FakePageSite site;
  Sheet sheet;
  Page page;

  // Passes on whatever the page's constructor takes, mostly KQ-32's limits. The device monitor
  // pages are made with no arguments.
  template <class... Args>
  explicit Kq32Page(Args&&... args) : page(std::forward<Args>(args)...) {}

  // The order matters: the scripted blocks are complete before the search and the read, and the
  // page has its document, site and sheet before OnInitDialog. A failed assertion in here ends
  // only Open, not the test that called it.
  void Open(std::uint16_t serialWord, std::uint16_t appProtocol = 1, std::uint16_t firmware = 0x0147,
            const std::map<std::uint16_t, Bytes>& blocks = {}) {
    fwtest::FakeDevice d = kq32test::Gateway32(1, firmware);
    fw::PutBE16(d.blocks[11].data() + 12, serialWord);
    fw::PutBE16(d.blocks[11].data() + 14, 0x0909);
    fw::PutBE16(d.blocks[11].data() + 16, 1);
    fw::PutBE16(d.blocks[11].data() + 26, 1000);
    fw::PutBE16(d.blocks[11].data() + 28, 0);
    fw::PutBE16(d.blocks[11].data() + 30, 60);
    fw::PutBE16(d.blocks[0].data() + 58, 0);
    fw::PutBE16(d.blocks[0].data() + 60, appProtocol);
    // A block given by the caller replaces the whole scripted one, so an entry for block 0 or 11
    // would also drop the words set above.
    for (const auto& [id, bytes] : blocks) d.blocks[id] = bytes;
    h.link.devices = {d};
    h.FindAndChoose(0);
    ASSERT_TRUE(h.doc->OpenNode(0));
    page.SetDocument(h.doc.get());
    page.SetSite(&site);
    // Not every page type has SetSheet. The requires test lets the template compile for those
    // without it and skips the call.
    if constexpr (requires { page.SetSheet(&sheet); }) page.SetSheet(&sheet);
    page.OnInitDialog();
    // Drops the requests of the search and the read, so that Writes reports only what the page
    // sends after opening.
    h.link.sentRequests.clear();
  }
  // Cuts off the 36-byte header, so offsets in a result are those of the block itself: the
  // application protocol is at byte 60 both here and in the scripted block 0. The first four bytes
  // are the change mask.
  std::vector<Bytes> Writes(std::uint16_t block) const {
    std::vector<Bytes> writes;
    for (const Bytes& r : h.link.sentRequests)
      if (fw::GetBE16(r.data() + 8) == fw::kCmdWrite && fw::GetBE16(r.data() + 16) == block)
        writes.emplace_back(r.begin() + 36, r.end());
    return writes;
  }
};

struct Kq32Basic : Kq32Page<CBasicDlg> {
  Kq32Basic() : Kq32Page<CBasicDlg>(kq32::Limits().timers, kq32::Limits().basic) {}
};

TEST(Kq32BasicPage, ApplicationProtocolShowsAndOpensOnlyForASerialSlave) {
  struct Case {
    std::uint16_t serialWord, appProtocol;
    int shown;
    bool enabled;
  };
  // The stored protocol is one more than the list index: 2 shows entry 1 and 1 shows entry 0. An
  // unknown value such as 7 shows no selection, -1. Whether the list is enabled depends on the
  // role alone, so a master still sees its stored value.
  for (const Case c : {Case{kSlaveRtuCom2, 2, 1, true}, Case{kSlaveRtuCom2, 1, 0, true},
                       Case{kMasterRtuCom2, 2, 1, false}, Case{kMasterRtuCom2, 7, -1, false}}) {
    SCOPED_TRACE(testing::Message() << std::hex << c.serialWord << " " << c.appProtocol);
    Kq32Basic b;
    b.Open(c.serialWord, c.appProtocol);
    EXPECT_EQ(b.page.m_appProtocol, c.shown);
    EXPECT_EQ(b.page.IsControlEnabled(CBasicDlg::IDC_APP_PROTOCOL), c.enabled);
    // No IPv6 row and no device-server role on KQ-32.
    EXPECT_FALSE(b.page.IsControlShownByPage(CBasicDlg::IDC_IPV6));
    EXPECT_EQ(b.page.MasterConfigItems(), 2);
  }
  // Even on a firmware past 1.54.
  Kq32Basic late;
  late.Open(kSlaveRtuCom2, 2, 0x0160);
  EXPECT_EQ(late.page.MasterConfigItems(), 2);
  EXPECT_FALSE(late.page.IsControlShownByPage(CBasicDlg::IDC_IPV6));
}

TEST(Kq32BasicPage, ChoosingSlaveOpensTheProtocolAndAChoiceWritesItsBitWithTheGateway) {
  Kq32Basic b;
  b.Open(kMasterRtuCom2, 1);
  // A user's choice is played by setting the member and then calling its change handler, which
  // works from the member's new value.
  b.page.m_masterConfig = CBasicDlg::kSerialSlaveChoice;
  b.page.OnSelchangeMasterConfig();
  EXPECT_TRUE(b.page.IsControlEnabled(CBasicDlg::IDC_APP_PROTOCOL));
  // The role takes the top bit of block 11's mask, and the protocol below takes 0x01000000 of
  // block 0's. Each change marks only its own block, so Apply sends two writes.
  EXPECT_EQ(b.page.Mask(CBasicDlg::kBlock11), 0x80000000u);
  b.page.m_appProtocol = 1;
  b.page.OnSelchangeAppProtocol();
  EXPECT_EQ(b.page.Mask(CBasicDlg::kBlock0), 0x01000000u);
  EXPECT_TRUE(b.page.OnApply());
  const auto w0 = b.Writes(0);
  ASSERT_EQ(w0.size(), 1u);
  ASSERT_EQ(w0[0].size(), 64u);
  EXPECT_EQ(fw::GetBE32(w0[0].data()), 0x01000000u);
  // List entry 1 goes out as 2, the reverse of the step made on loading.
  EXPECT_EQ(fw::GetBE16(w0[0].data() + 60), 2);
  // The gateway travels on every Apply; the name always; the rest is zero.
  EXPECT_EQ(fw::GetBE32(w0[0].data() + 44), fw::GetBE32(b.h.link.devices[0].blocks[0].data() + 44));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(w0[0].data() + 4)), "GW-1");
  EXPECT_EQ(fw::GetBE32(w0[0].data() + 36), 0u);
  EXPECT_EQ(fw::GetBE32(w0[0].data() + 48), 0u);
  const auto w11 = b.Writes(11);
  ASSERT_EQ(w11.size(), 1u);
  // Only the role bit is looked at here; the other serial settings share the same word.
  EXPECT_EQ(fw::GetBE16(w11[0].data() + 12) & 0x0400, 0x0400);
}

TEST(Kq32BasicPage, RtuHoldsEightDataBitsOnEveryProtocol) {
  Kq32Basic b;
  b.Open(kMasterRtuCom2);
  // A User Define entry selects RTU and holds Mode and Data Length.
  b.page.m_mode = CBasicDlg::kAscii;
  b.page.m_dataLength = 0;
  b.page.m_protocol = fw::kProtocolUserDefineCom2;
  b.page.OnSelchangeComProtocol();
  EXPECT_EQ(b.page.m_mode, CBasicDlg::kRtu);
  EXPECT_EQ(b.page.m_dataLength, 1);
  EXPECT_FALSE(b.page.IsControlEnabled(CBasicDlg::IDC_MODE));
  EXPECT_FALSE(b.page.IsControlEnabled(CBasicDlg::IDC_DATA_LENGTH));
  // A Modbus entry with ASCII frees Data Length; RTU fixes it again.
  b.page.m_protocol = fw::kProtocolModbusCom2;
  b.page.OnSelchangeComProtocol();
  b.page.m_mode = CBasicDlg::kAscii;
  b.page.OnSelchangeMode();
  EXPECT_TRUE(b.page.IsControlEnabled(CBasicDlg::IDC_DATA_LENGTH));
  // Puts back the wrong length while ASCII still allows it, so the switch to RTU has something to
  // correct.
  b.page.m_dataLength = 0;
  b.page.m_mode = CBasicDlg::kRtu;
  b.page.OnSelchangeMode();
  EXPECT_EQ(b.page.m_dataLength, 1);
  EXPECT_FALSE(b.page.IsControlEnabled(CBasicDlg::IDC_DATA_LENGTH));
}

TEST(Kq32BasicPage, MessagesCarryKq32sNumbersAndTheSheetStaysOpen) {
  Kq32Basic b;
  b.Open(kMasterRtuCom2);
  b.page.m_keepAlive = "60001";
  b.page.OnSerialFieldChanged();
  EXPECT_FALSE(b.page.OnApply());
  ASSERT_EQ(b.site.boxes.size(), 1u);
  EXPECT_EQ(b.site.boxes[0].id, 886);
  EXPECT_EQ(b.site.boxes[0].text, "Out of range");
  // The refused text does not stay in the field: it returns to 60, the value from before the edit.
  EXPECT_EQ(b.page.m_keepAlive, "60");

  // COM1 over a serial link: the notice, and the sheet stays open after the Apply.
  Kq32Basic serial;
  serial.Open(kMasterRtuCom2);
  // The link type is changed after Open, so the search and the read have already run over the
  // harness's own link.
  serial.h.link.commType = fw::kLinkSerial;
  serial.page.m_protocol = fw::kProtocolModbusCom1;
  serial.page.OnSelchangeComProtocol();
  // The notice comes with the selection, before Apply. It is only a notice, and the Apply below
  // still succeeds.
  ASSERT_EQ(serial.site.boxes.size(), 1u);
  EXPECT_EQ(serial.site.boxes[0].id, 850);
  EXPECT_TRUE(serial.page.OnApply());
  EXPECT_EQ(serial.sheet.closes, 0);
}

TEST(Kq32SlaveMode, TheTableFollowsRoleProtocolReplyAndLogin) {
  struct Case {
    const char* what;
    std::uint16_t serialWord, appProtocol, status, login;
    bool editable;
  };
  // The first row is the one editable case, and each other row changes one thing in it. 0x0C01
  // still has the slave bit 0x0400, yet COM1 on User Define, bit 0x0800, locks the table all the
  // same.
  const Case cases[] = {
      {"slave on Modbus/TCP", kSlaveRtuCom2, 1, 0, 0, true},
      {"slave on EtherNet/IP", kSlaveRtuCom2, 2, 0, 0, false},
      {"master on Modbus/TCP", kMasterRtuCom2, 1, 0, 0, false},
      {"User Define COM1", 0x0C01, 1, 0, 0, false},
      {"refused reply 0x8005", kSlaveRtuCom2, 1, 0x8005, 0, false},
      {"refused reply 0x8007", kSlaveRtuCom2, 1, 0x8007, 0, false},
      {"login pending", kSlaveRtuCom2, 1, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Kq32Page<gw::CRelayDlg> r(kq32::Limits().relay);
    r.Open(c.serialWord, c.appProtocol);
    fw::NodeRecord& node = r.h.nodes()[0];
    // A zero status means the header is left as OpenNode left it, not that zero is written into
    // it.
    if (c.status) node.header.SetCommand(c.status);
    node.header.SetLoginState(c.login);
    r.page.LoadFromRecord();
    EXPECT_EQ(r.page.Grid().IsEditable(), c.editable);
  }
  // Another login word leaves the grid as it was.
  Kq32Page<gw::CRelayDlg> r(kq32::Limits().relay);
  r.Open(kSlaveRtuCom2, 2);
  ASSERT_FALSE(r.page.Grid().IsEditable());
  r.h.nodes()[0].header.SetLoginState(2);
  // Protocol 1 on a slave would open the grid if the login word were 0. With login word 2 the
  // state is not worked out again, and the lock from the EtherNet/IP protocol stays.
  fw::PutBE16(r.h.nodes()[0].Block(0).data() + 60, 1);
  r.page.LoadFromRecord();
  EXPECT_FALSE(r.page.Grid().IsEditable());

  // The grid's checks under KQ-32's numbers.
  Kq32Page<gw::CRelayDlg> slave(kq32::Limits().relay);
  slave.Open(kSlaveRtuCom2, 1);
  fwtest::FakeGridSite site;
  gw::MyCug3_1& g = slave.page.Grid();
  g.SetSite(&site);
  // The column comes first and the row second: column 0 is the station and column 1 the IP
  // address.
  ASSERT_TRUE(g.StartEdit(0, 0));
  EXPECT_FALSE(g.FinishEdit("256"));
  // The refused edit is dropped before the next cell is opened.
  g.CancelEdit();
  ASSERT_TRUE(g.StartEdit(1, 0));
  EXPECT_FALSE(g.FinishEdit("10.0.0"));
  ASSERT_EQ(site.boxes.size(), 2u);
  EXPECT_EQ(site.boxes[0].id, 943);
  EXPECT_EQ(site.boxes[0].text, "Station range in [1-255]");
  EXPECT_EQ(site.boxes[1].id, 945);
  EXPECT_EQ(site.boxes[1].text, "IP Address format is [192.168.1.1]");
}

// Both ports with valid settings: destinations 127.0.0.10:6000 and
// 127.0.0.11:6001, listen ports 5000 and 5001, fixed length 16.
Bytes Block13() {
  Bytes b(84, 0);
  for (std::size_t p = 0; p < 2; ++p) {
    std::uint8_t* port = b.data() + 4 + 40 * p;
    fw::PutBE32(port + 0, 0x7F00000Au + static_cast<std::uint32_t>(p));
    fw::PutBE16(port + 4, static_cast<std::uint16_t>(6000 + p));
    fw::PutBE16(port + 6, static_cast<std::uint16_t>(5000 + p));
    fw::PutBE16(port + 8, 16);
    port[12] = port[20] = 1;
  }
  return b;
}

TEST(Kq32UserDefine, PortsFrom1024UnderKq32sNumbers) {
  struct Case {
    const char* listen;
    int message;
  };
  // 1023 and 1024 are the two sides of the limit. A message of 0 stands for an accepted value,
  // which must give exactly one write of block 13.
  for (const Case c : {Case{"900", 891}, Case{"1023", 891}, Case{"1024", 0}}) {
    SCOPED_TRACE(c.listen);
    Kq32Page<gw::CUserDefDlg> u(kq32::Limits().userDefine);
    // Serial master with COM1 on User Define, firmware past 1.54.
    u.Open(0x0801, 1, 0x0160, {{13, Block13()}});
    u.page.m_port[0].listenPort = c.listen;
    u.page.OnValueChanged();
    const bool applied = u.page.OnApply();
    if (c.message) {
      EXPECT_FALSE(applied);
      ASSERT_EQ(u.site.boxes.size(), 1u);
      EXPECT_EQ(u.site.boxes[0].id, c.message);
      EXPECT_EQ(u.site.boxes[0].text, "Listen Port range in [1024-65535]");
      EXPECT_TRUE(u.Writes(13).empty());
    } else {
      EXPECT_TRUE(applied);
      EXPECT_TRUE(u.site.boxes.empty());
      EXPECT_EQ(u.Writes(13).size(), 1u);
    }
  }
  // The earlier firmware's rule on 1.60: a master's User Define port edits
  // its listen port, not its destination.
  Kq32Page<gw::CUserDefDlg> u(kq32::Limits().userDefine);
  u.Open(0x0801, 1, 0x0160, {{13, Block13()}});
  // Entry 0 holds the control numbers of the first port and entry 1 those of the second. 0x0801
  // puts only COM1 on User Define, so the second port's listen field stays locked.
  const auto& c = gw::CUserDefDlg::kControls[0];
  EXPECT_TRUE(u.page.IsControlEnabled(c.listenPort));
  EXPECT_FALSE(u.page.IsControlEnabled(c.destPort));
  EXPECT_FALSE(u.page.IsControlEnabled(gw::CUserDefDlg::kControls[1].listenPort));
}

TEST(Kq32Monitors, ASerialSlaveLocksTheAddressesOnEveryFirmware) {
  for (std::uint16_t firmware : {0x0147, 0x0160}) {
    SCOPED_TRACE(firmware);
    Kq32Page<gw::CBitDeviceDlg> slave;
    slave.Open(kSlaveRtuCom2, 1, firmware);
    EXPECT_FALSE(slave.page.AddressGrid().Editable());
    // The box for the start address has to be locked along with the grid, as it is a second way to
    // change the addresses.
    EXPECT_FALSE(slave.page.IsControlEnabled(slave.page.Kind().startBoxId));
    Kq32Page<gw::CWordDeviceDlg> master;
    master.Open(kMasterRtuCom2, 1, firmware);
    EXPECT_TRUE(master.page.AddressGrid().Editable());
  }
}

TEST(Kq32SerialMonitorAndMail, OnlyAcceptedEditsReportAndTheSubjectsAreEvents) {
  Kq32Page<gw::CMonitorDlg> m;
  // Takes KQ-32's setting, under which a key typed in the open editor does not yet mark the page
  // as modified.
  m.page.MasterGrid().SetReportsTypedKeys(kq32::Limits().monitorReportsTypedKeys);
  m.Open(kMasterRtuCom2, 1, 0x0146);
  fwtest::FakeGridSite grid;
  gw::MyCug2& g = m.page.MasterGrid();
  g.SetSite(&grid);
  g.GotoCell(0, 0);
  ASSERT_TRUE(g.StartEdit(0, 0, '5'));
  // A key in the open editor leaves the page unmodified; only the accepted FinishEdit below marks
  // it.
  g.EditorKey();
  EXPECT_FALSE(m.page.IsModified());
  ASSERT_TRUE(g.FinishEdit("5"));
  EXPECT_TRUE(m.page.IsModified());

  Kq32Page<gw::CMailDlg> mail(kq32::Limits().mailSubjectHeading);
  mail.Open(kMasterRtuCom2);
  EXPECT_EQ(mail.page.Subjects().Heading(0).text, "Subject of Event");
}

}  // namespace

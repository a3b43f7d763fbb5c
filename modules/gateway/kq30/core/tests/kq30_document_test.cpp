// Opening a KQ-30 node (flags, messages) and the Modbus link of the monitor
// pages, on scripted gateways; the page set by firmware and which pages a
// locked gateway opens.
#include <gtest/gtest.h>

#include <memory>

#include "modules/framework/core/pages/gateway_security_page.h"
#include "modules/framework/core/pages/ip_filter_page.h"
#include "modules/gateway/core/basic_page.h"
#include "modules/gateway/core/device_monitor_host.h"
#include "modules/gateway/core/gateway_pages.h"
#include "modules/gateway/core/mail_page.h"
#include "modules/gateway/core/overview_page.h"
#include "modules/gateway/core/relay_page.h"
#include "modules/gateway/core/serial_monitor_page.h"
#include "modules/gateway/core/user_define_page.h"
#include "modules/gateway/kq30/core/kq30_page_set.h"
#include "modules/gateway/core/tests/support/gateway_harness.h"

namespace {

using gwtest::Bytes;
using gwtest::Gateway;
using gwtest::Harness;

// The node is found over a working link first, and only then does the open fail or the gateway
// fall silent, so each case starts from a table that already holds the node as present.
TEST(Kq30OpenNode, FlagsFollowTheOutcome) {
  struct Case {
    const char* what;
    int openResult;
    bool silent;
    bool opened;
    int present, current;
    std::vector<std::string> boxes;
  };
  // A silent gateway loses its present flag and leaves the table without a current node (-1). A
  // link that does not open leaves present at 1 with node 1 as the current one, and it is told in
  // two boxes instead of one.
  const std::vector<Case> cases = {
      {"read", 1, false, true, 1, 1, {}},
      {"read fails", 1, true, false, 0, -1, {"Communication error"}},
      {"link fails", -1, false, false, 1, 1,
       {"Cannot open the specified device", "Communication error"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    h.link.devices = {Gateway(1), Gateway(2, 0x0148)};
    h.doc->SearchModules();
    // Stands for a password left from an earlier node; it has to be gone after all three outcomes,
    // the failed opens included.
    h.protocol().loginPassword = "old";
    h.link.openResult = c.openResult;
    if (c.silent) h.link.devices.clear();
    EXPECT_EQ(h.doc->OpenNode(1), c.opened);
    EXPECT_EQ(h.nodes()[1].selected, 1);
    EXPECT_EQ(h.nodes()[1].present, c.present);
    EXPECT_EQ(h.nodes().CurrentIndex(), c.current);
    EXPECT_EQ(h.nodes().FirmwareNumberOf(1), 148);
    EXPECT_EQ(h.protocol().loginPassword, "");
    std::vector<std::string> texts;
    for (const auto& b : h.ui.boxes) texts.push_back(b.text);
    EXPECT_EQ(texts, c.boxes);
  }
}

// Searches and opens one gateway that asks for a login.
void OpenLockedGateway(Harness& h) {
  auto device = Gateway(1);
  device.loginState = fw::kLoginRequired;
  h.link.devices = {device};
  h.doc->SearchModules();
  // ASSERT_TRUE leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE; without
  // that they would go on with a gateway that was not opened.
  ASSERT_TRUE(h.doc->OpenNode(0));
}

TEST(Kq30OpenNode, ALockedNodeAsksForTheLogin) {
  Harness h;
  ASSERT_NO_FATAL_FAILURE(OpenLockedGateway(h));
  EXPECT_TRUE(h.doc->LoginRequired());
}

TEST(Kq30ModbusLink, EthernetBorrowsTheRemoteAddressAndGivesItBack) {
  Harness h;
  h.link.remote = 0x7F000063;  // 127.0.0.99
  h.link.devices = {Gateway(7)};
  h.FindAndChoose(0);
  ASSERT_TRUE(h.doc->OpenModbusLink());
  ASSERT_TRUE(h.doc->CloseModbusLink());
  EXPECT_EQ(h.modbus.calls, (std::vector<std::string>{"tcp 127.0.0.7", "close socket"}));
  // The value is in network order, so its bytes in memory already run from the first dotted part
  // to the last, whatever the host's byte order.
  auto dotted = [](std::uint32_t networkOrder) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(&networkOrder);
    return std::to_string(b[0]) + "." + std::to_string(b[1]) + "." + std::to_string(b[2]) + "." +
           std::to_string(b[3]);
  };
  // Opening sets the node's address, closing puts back the one the link had before. Without the
  // second set, later traffic would still be aimed at this node.
  ASSERT_EQ(h.remoteSets.size(), 2u);
  EXPECT_EQ(dotted(h.remoteSets[0]), "127.0.0.7");
  EXPECT_EQ(dotted(h.remoteSets[1]), "127.0.0.99");
}

TEST(Kq30ModbusLink, SerialNamesTheWholePortAndFailuresSay904) {
  Harness h;
  h.link.commType = fw::kLinkSerial;
  // A two-digit port shows that the whole number reaches the name: COM12, not COM1.
  h.link.comPort = 12;
  h.link.devices = {Gateway(7)};
  h.FindAndChoose(0);
  ASSERT_TRUE(h.doc->OpenModbusLink());
  ASSERT_TRUE(h.doc->CloseModbusLink());
  EXPECT_EQ(h.modbus.calls, (std::vector<std::string>{"serial COM12 19200 8N1 1", "close serial"}));
  EXPECT_TRUE(h.remoteSets.empty());

  h.modbus.openResult = -1;
  h.ui.boxes.clear();
  EXPECT_FALSE(h.doc->OpenModbusLink());
  ASSERT_EQ(h.ui.boxes.size(), 1u);
  EXPECT_EQ(h.ui.boxes[0].id, 904);
  EXPECT_EQ(h.ui.boxes[0].text, "Cannot open the specified device");

  // The Modbus open still returns -1 here, so the Ethernet branch fails too. It must not have
  // switched the remote address, because no close follows to give it back.
  h.link.commType = fw::kLinkEthernet;
  h.ui.boxes.clear();
  EXPECT_FALSE(h.doc->OpenModbusLink());
  EXPECT_TRUE(h.remoteSets.empty());  // the remote address stays the host's

  h.link.commType = 5;
  EXPECT_FALSE(h.doc->OpenModbusLink());
  EXPECT_FALSE(h.doc->CloseModbusLink());
}

// Joins the pages in their order into one string, such as "Overview:600,Basic:601", so one
// comparison covers captions, dialog ids and order.
std::string Captions(const std::vector<fw::PageEntry>& pages) {
  std::string s;
  for (const auto& p : pages) s += (s.empty() ? "" : ",") + p.caption + ":" + std::to_string(p.dialogId);
  return s;
}

// The set changes between 148 and 149: Monitor moves from dialog 605 to 606 and Slave Mode appears
// after it. The read lists swap block 8 for block 44 at the same step, so a change to one calls
// for a look at the other.
TEST(Kq30PageSet, MonitorPagesByFirmware) {
  EXPECT_EQ(Captions(kq30::PagesFor(148)),
            "Overview:600,Basic:601,Mail:602,Monitor:605,IP Filter:609,User Define:610,"
            "Security:611");
  for (int firmware : {149, 152, 153, 155}) {
    EXPECT_EQ(Captions(kq30::PagesFor(firmware)),
              "Overview:600,Basic:601,Mail:602,Monitor:606,Slave Mode:604,IP Filter:609,"
              "User Define:610,Security:611");
  }
}

// On a gateway that asks for a login, the pages that edit blocks refuse to
// open until the login succeeds; Overview and Security always open.
TEST(Kq30Pages, ALockedGatewayOpensOnlyOverviewAndSecurity) {
  Harness h;
  ASSERT_NO_FATAL_FAILURE(OpenLockedGateway(h));
  ASSERT_TRUE(h.doc->LoginRequired());
  struct Case {
    const char* name;
    std::unique_ptr<fw::SettingsPage> page;
    bool opens;
  };
  // A plain array, because Case holds a unique_ptr: a vector filled from a braced list would have
  // to copy it and would not compile.
  Case cases[] = {
      {"Overview", std::make_unique<gw::COverViewDlg>(), true},
      {"Basic", std::make_unique<gw::CBasicDlg>(), false},
      {"Mail", std::make_unique<gw::CMailDlg>(), false},
      {"Monitor (serial)", std::make_unique<gw::CMonitorDlg>(), false},
      {"Monitor", std::make_unique<gw::CMonitor1Dlg>(), false},
      {"Slave Mode", std::make_unique<gw::CRelayDlg>(), false},
      {"IP Filter", std::make_unique<fw::CIPFilterDlg>(gw::kIpFilterDialogId), false},
      {"User Define", std::make_unique<gw::CUserDefDlg>(), false},
      {"Security", std::make_unique<fw::gateway::CSecurityDlg>(), true},
  };
  for (Case& c : cases) {
    c.page->SetDocument(h.doc.get());
    EXPECT_EQ(c.page->OnSetActive(), c.opens) << c.name;
  }
  // Only the document's flag changes here; no login is sent. The same page objects are then asked
  // again, so a refusal must not stick to a page.
  h.doc->SetLoginRequired(false);  // logged in
  for (Case& c : cases) {
    // The serial monitor reads the node's own header, which still says locked.
    if (std::string(c.name) == "Monitor (serial)") continue;
    EXPECT_TRUE(c.page->OnSetActive()) << c.name;
  }
}

}  // namespace

// Opening a KQ-30 node (flags, messages) and the Modbus link of the monitor
// pages, on scripted gateways; the page set by firmware.
#include <gtest/gtest.h>

#include "modules/kq30/core/kq30_page_set.h"
#include "modules/gateway/core/tests/support/gateway_harness.h"

namespace {

using gwtest::Bytes;
using gwtest::Gateway;
using gwtest::Harness;

TEST(Kq30OpenNode, FlagsFollowTheOutcome) {
  struct Case {
    const char* what;
    int openResult;
    bool silent;
    bool opened;
    int present, current;
    std::vector<std::string> boxes;
  };
  // With the link open but nobody answering, the node loses its present flag and stops being
  // current (-1). When the link itself fails, nothing was learnt about the node, so both values
  // stay at 1.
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
    h.protocol().loginPassword = "old";
    // Set only after the search, so the scan itself succeeds and the scripted result meets
    // OpenNode alone.
    h.link.openResult = c.openResult;
    if (c.silent) h.link.devices.clear();
    EXPECT_EQ(h.doc->OpenNode(1), c.opened);
    // The node stays selected even when opening it fails.
    EXPECT_EQ(h.nodes()[1].selected, 1);
    EXPECT_EQ(h.nodes()[1].present, c.present);
    EXPECT_EQ(h.nodes().CurrentIndex(), c.current);
    // The hex digits of 0x0148 are read as the decimal number 148, and a failed open keeps the
    // number the search found.
    EXPECT_EQ(h.nodes().FirmwareNumberOf(1), 148);
    // The password planted above must be gone on every outcome, even if the link never opened.
    EXPECT_EQ(h.protocol().loginPassword, "");
    std::vector<std::string> texts;
    for (const auto& b : h.ui.boxes) texts.push_back(b.text);
    EXPECT_EQ(texts, c.boxes);
  }
}

TEST(Kq30OpenNode, ALockedNodeAsksForTheLogin) {
  Harness h;
  auto device = Gateway(1);
  device.loginState = fw::kLoginRequired;
  h.link.devices = {device};
  h.doc->SearchModules();
  // A locked node still opens; the need for a login is reported separately.
  ASSERT_TRUE(h.doc->OpenNode(0));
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
  // The value arrives in network byte order, so its bytes in memory already stand in dotted order,
  // whatever the host's endianness.
  auto dotted = [](std::uint32_t networkOrder) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(&networkOrder);
    return std::to_string(b[0]) + "." + std::to_string(b[1]) + "." + std::to_string(b[2]) + "." +
           std::to_string(b[3]);
  };
  // Opening sets the chosen node's address and closing puts back the one held before, so exactly
  // two calls in this order are expected.
  ASSERT_EQ(h.remoteSets.size(), 2u);
  EXPECT_EQ(dotted(h.remoteSets[0]), "127.0.0.7");
  EXPECT_EQ(dotted(h.remoteSets[1]), "127.0.0.99");
}

TEST(Kq30ModbusLink, SerialNamesTheWholePortAndFailuresSay904) {
  Harness h;
  h.link.commType = fw::kLinkSerial;
  // A two-digit port shows that the number is not cut to its first digit.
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

  h.link.commType = fw::kLinkEthernet;
  h.ui.boxes.clear();
  // The open result is still -1 here, so the TCP open fails as well, and the remote address must
  // not be touched for it.
  EXPECT_FALSE(h.doc->OpenModbusLink());
  EXPECT_TRUE(h.remoteSets.empty());  // the remote address stays the host's

  // A link type that is neither serial nor Ethernet makes both calls return false.
  h.link.commType = 5;
  EXPECT_FALSE(h.doc->OpenModbusLink());
  EXPECT_FALSE(h.doc->CloseModbusLink());
}

// Joins the pages as caption:id pairs, so one string comparison checks order, captions and dialog
// ids together.
std::string Captions(const std::vector<fw::PageEntry>& pages) {
  std::string s;
  for (const auto& p : pages) s += (s.empty() ? "" : ",") + p.caption + ":" + std::to_string(p.dialogId);
  return s;
}

TEST(Kq30PageSet, MonitorPagesByFirmware) {
  EXPECT_EQ(Captions(kq30::PagesFor(148)),
            "Overview:600,Basic:601,Mail:602,Monitor:605,IP Filter:609,User Define:610,"
            "Security:611");
  // Above 148 the monitor page changes from 605 to 606, and Slave Mode (604) follows it.
  for (int firmware : {149, 152, 153, 155}) {
    EXPECT_EQ(Captions(kq30::PagesFor(firmware)),
              "Overview:600,Basic:601,Mail:602,Monitor:606,Slave Mode:604,IP Filter:609,"
              "User Define:610,Security:611");
  }
  // Only Basic and IP Filter wait for a login.
  for (const auto& p : kq30::PagesFor(155))
    EXPECT_EQ(p.allowedWhileLocked, p.dialogId != gw::IDD_BASIC && p.dialogId != gw::IDD_IP_FILTER);
}

}  // namespace

// The KQ-32 module inside the real Quorvin against simulated gateways on
// both sides of firmware 1.46: the IP search opens the module, a double
// click on each gateway reads that firmware's blocks (block 12 always,
// block 8 or block 44) and opens the sheet with that firmware's pages, the
// EtherNet/IP page among them and no time server; a locked gateway's sheet
// opens on its Security page.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "support/module_fixture.h"

namespace qrv::host::testing {
namespace {

const std::string kOldTabs =
    "Overview,Basic,Mail,Monitor,IP Filter,EtherNet/IP,User Define,Security";
const std::string kNewTabs =
    "Overview,Basic,Mail,Monitor,Slave Mode,IP Filter,EtherNet/IP,User Define,Security";

// In the order the view shows them: node numbers 1 and 2, searched in reverse.
const std::vector<ListedNode> kGateways = {
    {"kq32-147.ini,node_number=1,ip=127.0.0.2", "KQ32-0147", "00 18 23 32 01 47",
     {"0", "1", "2", "6", "9", "10", "11", "12", "13", "44"}, kNewTabs},
    {"kq32-146.ini,node_number=2", "KQ32-0146", "00 18 23 32 01 46",
     {"0", "1", "2", "6", "8", "9", "10", "11", "12", "13"}, kOldTabs},
};

using Kq32Quorvin = ModuleInQuorvin;

TEST_P(Kq32Quorvin, EachFirmwareReadsItsBlocksAndShowsItsPages) {
  StartDevices(ProfilesInReverse(kGateways));

  const std::string shots = ScreenshotFolder();
  Lines script{"command 15251", "screenshot " + shots + "/kq32_quorvin_node_view.png", "dump state"};
  for (const std::string& step : OpenEachNode(kGateways.size())) script.push_back(step);
  script.push_back("quit");
  Run(script);

  ExpectOpenAndActive("KQ-32.dll,0201", "KQ-32");
  ExpectEachNodeOpened(kGateways);
}

TEST_P(Kq32Quorvin, ALockedGatewayOpensOnSecurity) {
  ExpectLockedSheetOpensOn("kq32-147.ini,password=1234", kNewTabs, "8");
}

// A picture of every page of each firmware's sheet; firmware 1.47's node
// (a serial slave on EtherNet/IP) shows its application protocol.
TEST_P(Kq32Quorvin, EveryPageOfBothFirmwaresInPictures) {
  StartDevices(ProfilesInReverse(kGateways));
  const std::string shots = ScreenshotFolder();
  const char* const kNames[2][9] = {
      {"overview", "basic", "mail", "device_monitor", "slave_mode", "ip_filter", "ethernet_ip",
       "user_define", "security"},
      {"overview", "basic", "mail", "serial_monitor", "ip_filter", "ethernet_ip", "user_define",
       "security", nullptr},
  };
  const char* const kFirmware[2] = {"147", "146"};
  Lines script{"command 15251"};
  for (int node = 0; node < 2; ++node) {
    for (int tab = 0; tab < 9 && kNames[node][tab]; ++tab) {
      script.push_back(SheetStep("tab 12320 " + std::to_string(tab)));
      if (tab == 1) script.push_back(SheetStep("dump basic-" + std::string(kFirmware[node])));
      if (node == 0 && tab == 3) script.push_back(SheetStep("dump monitor-147"));
      if (node == 0 && tab == 0) script.push_back(SheetStep("dump overview-147"));
      script.push_back(SheetStep("screenshot " + shots + "/kq32_quorvin_" + kFirmware[node] + "_" +
                                 kNames[node][tab] + ".png"));
    }
    script.push_back(SheetStep("click cancel"));
    script.push_back("view-dclick " + std::to_string(node));
  }
  script.push_back("quit");
  Run(script);

  ExpectDumped("basic-147", {
      {"1075.value", "EtherNet/IP"},
      {"1075.items", "Modbus/TCP,EtherNet/IP"},
      {"1075.enabled", "1"},
      {"1050.value", "KQ32-0147"},
      {"1061.value", "127.0.0.2"},
      {"1076.shown", ""}});
  ExpectDumped("basic-146", {
      {"1075.value", "Modbus/TCP"},
      {"1075.enabled", "0"},
      {"1051.items", "Serial Master,Serial Slave"}});
  // The Overview's address in KQ-32's edit 1001, the lock row hidden.
  ExpectDumped("overview-147", {
      {"1001.value", "127.0.0.2"},
      {"1000.value", "KQ-32"},
      {"1004.shown", "0"}});
  // The device monitor's tab control under KQ-32's number.
  auto monitor = Dump("monitor-147");
  EXPECT_EQ(monitor["1070.shown"], "1");
  EXPECT_EQ(monitor["1750.shown"], "");
  EXPECT_EQ(Frames().writes, 0);
}

// A name typed on Basic and OK: one write of block 0 with the name bit
// alone, which the device merges as that.
TEST_P(Kq32Quorvin, ANameChangeWritesOnlyTheName) {
  StartDevices({"kq32-147.ini"});
  Run({"command 15251", SheetStep("tab 12320 1"), SheetStep("enter 1050 cell-4"),
       SheetStep("click ok"), "view-dclick 0", SheetStep("tab 12320 1"), SheetStep("dump after"),
       SheetStep("click cancel"), "view-dclick 0", "quit"});
  const std::string log = ReadFile(FrameLogPath());
  EXPECT_EQ(FrameLogWrites(log), Lines{"write block 0 mask 0x80000000 merged 0x80000000"}) << log;
  ExpectDumped("after", {
      {"1050.value", "cell-4"},
      {"1061.value", "127.0.0.1"},
      {"1060.value", "127.0.0.254"}});
}

// User Define on COM1 of a serial master: a listen port of 900 is refused
// with KQ-32's message and nothing is written; 1024 goes.
TEST_P(Kq32Quorvin, AListenPortOf900IsRefused) {
  // Both ports otherwise valid: destinations 127.0.0.10:6000 and
  // 127.0.0.11:6001, listen ports 5000 and 5001, fixed length 16.
  StartDevices({"kq32-147.ini,block11.u16.12=0x0901,block13.ip.4=127.0.0.10,block13.u16.8=6000,"
                "block13.u16.10=5000,block13.u16.12=16,block13.ip.44=127.0.0.11,"
                "block13.u16.48=6001,block13.u16.50=5001,block13.u16.52=16"});
  Run({"command 15251", SheetStep("tab 12320 7"), SheetStep("enter 1602 900"),
       SheetStep("click ok"), BoxStep("dump refused"), BoxStep("click ok"),
       SheetStep("enter 1602 1024"), SheetStep("click ok"), "view-dclick 0", "quit"});
  const std::string refused = ReadFile(m_folder.File("refused"));
  EXPECT_NE(refused.find("Listen Port range in [1024-65535]"), std::string::npos) << refused;
  const std::string log = ReadFile(FrameLogPath());
  const Lines writes = FrameLogWrites(log);
  ASSERT_EQ(writes.size(), 1u) << log;
  EXPECT_EQ(writes[0].rfind("write block 13 mask 0x80000000", 0), 0u) << log;
}

// A station out of its range typed on Basic with real keys, the field
// keeping the focus, then the Monitor tab chosen while that page is not made
// yet: the field's box comes once, before the page is made, whose inner tabs
// are then laid out whole (no toolkit complaint: Run checks). Making the
// page moved the focus out of the field, and the box's loop laid the inner
// tabs out at no width while the page was half made.
TEST_P(Kq32Quorvin, ARefusedStationLeftForTheMonitorTabIsCheckedBeforeThePageIsMade) {
  StartDevices({"kq32-147.ini,block11.u16.16=5"});
  const std::string shots = ScreenshotFolder();
  Run({"command 15251", SheetStep("tab 12320 1"), SheetStep("keys 1064 300 none"), SheetStep("tab 12320 3"),
       BoxStep("dump refused"), BoxStep("screenshot " + shots + "/kq32_quorvin_refused_station_box.png"),
       BoxStep("click ok"), SheetStep("wait 150"), SheetStep("dump monitor"), SheetStep("tab 12320 1"),
       SheetStep("dump basic"), SheetStep("click cancel"), "view-dclick 0", "quit"});
  ExpectDumped("refused", {{"message", "Station range in [1-247]"}});
  // The inner tab control of the Monitor page shows, and the stored station
  // is back in the field.
  ExpectDumped("monitor", {{"1070.shown", "1"}});
  ExpectDumped("basic", {{"1064.value", "5"}});
  EXPECT_EQ(Frames().writes, 0);
}

// "a b" typed with real keys after the station's "5" and ended by Return:
// the field holds what its three characters take ("5a ", the "b" past
// them refused as typed), Return sends nothing (the sheet has no default
// button), a "1" past the limit is refused as typed too; leaving the field
// brings the station's box and the stored station back, and nothing is
// written. A walk had read the field at Return as a typing ended without
// its box.
TEST_P(Kq32Quorvin, LettersInTheStationEndedByReturnAreRefusedWithABoxOnLeaving) {
  StartDevices({"kq32-147.ini,block11.u16.16=5"});
  // The page laid out (its first showing sizes the sheet) before the click.
  Run({"command 15251", SheetStep("tab 12320 1"), SheetStep("dump opened"),
       SheetStep("click-keys 1064 0 a{space}b return"), SheetStep("dump returned"),
       SheetStep("click-keys 1064 0 1 none"), SheetStep("dump one"), SheetStep("tab 12320 0"), BoxStep("dump refused"), BoxStep("click ok"), SheetStep("tab 12320 1"),
       SheetStep("dump back"), SheetStep("click cancel"), "view-dclick 0", "quit"});
  ExpectDumped("returned", {{"1064.value", "5a "}});
  ExpectDumped("one", {{"1064.value", "5a "}});
  ExpectDumped("refused", {{"message", "Station range in [1-247]"}});
  ExpectDumped("back", {{"1064.value", "5"}});
  EXPECT_EQ(Frames().writes, 0);
}

// A gateway whose serial word puts both ports on Modbus and which reports
// zeros for the greyed User Define ports: after a look at User Define, a
// name typed on Basic goes out with OK, which closes the sheet; the greyed
// zeros are no reason to refuse.
TEST_P(Kq32Quorvin, ZeroGreyedPortsDoNotKeepTheSheetOpen) {
  ExpectZeroGreyedPortsDoNotKeepTheSheetOpen("kq32-147.ini", "kq32_quorvin_greyed_user_define.png");
}

INSTANTIATE_TEST_SUITE_P(KQ32, Kq32Quorvin, ::testing::Values(ModuleUnderTest{"KQ-32", "0201"}));

}  // namespace
}  // namespace qrv::host::testing

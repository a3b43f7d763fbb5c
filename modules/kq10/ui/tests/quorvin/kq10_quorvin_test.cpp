// The KQ-10 module inside the real Quorvin against simulated KQ-10s over
// loopback UDP: the IP search opens the module by its code 0600, the view
// orders the nodes by the number under their icons, a double click reads
// the thirteen blocks in order (a short block 0x08 reply too) and opens the
// nine pages; a locked node opens on Security and keeps the other pages
// closed; the Basic page's DHCP choice writes block 0, an unchanged OK
// writes nothing. One screenshot of the view and of each page.
#include <gtest/gtest.h>

#include "support/module_fixture.h"

namespace qrv::host::testing {
namespace {

const std::string kTabs =
    "Overview,Basic,RTU Clock,IP Filter,Smart PLC,Analog Input/Output Module,I/O Monitor,"
    "Gateway,Security";
const Lines kBlocks = {"0", "4", "6", "8", "11", "33", "34", "35", "36", "37", "38", "39", "40"};

using Kq10Quorvin = ModuleInQuorvin;

TEST_P(Kq10Quorvin, ThreeNodesInNumberOrderEachWithNinePages) {
  // Searched in reverse of the node numbers 1, 2 and 256.
  // The third module's type is unknown; without it the Overview opens without a message box.
  // The modules' page reads their registers over Modbus TCP: no device answers
  // it there, so the values show "X" and no message box stays open.
  m_modbusTcp = true;
  StartDevices({"kq10-105-short08.ini", "kq10-105.ini",
                "kq10-106-modules.ini,node_number=1,block11.u16.50=2,block11.u16.56=0"});
  const std::string shots = ScreenshotFolder();
  Lines script{"command 15251", "screenshot " + shots + "/kq10_quorvin_node_view.png", "dump state"};
  const char* names[] = {"overview", "basic", "rtu_clock", "ip_filter", "smart_plc", "analog",
                         "io_monitor", "gateway", "security"};
  for (const std::string& step : OpenEachNode(3, [&](std::size_t node) {
         if (node != 0) return Lines{"click cancel"};
         Lines steps;
         for (int tab = 0; tab < 9; ++tab) {
           steps.push_back("tab 12320 " + std::to_string(tab));
           steps.push_back("screenshot " + shots + "/kq10_quorvin_" + names[tab] + ".png");
         }
         steps.push_back("dump pages-0");
         steps.push_back("click cancel");
         return steps;
       }))
    script.push_back(step);
  script.push_back("quit");
  Run(script);

  ExpectOpenAndActive("KQ-10.dll,0600", "KQ-10");
  const char* captions[] = {"KQ10-MODULES", "KQ10-0105", "KQ10-SHORT08"};
  for (int node = 0; node < 3; ++node) {
    auto opened = ReadKeyValues(m_folder, "opened-" + std::to_string(node));
    EXPECT_EQ(opened["caption"], captions[node]);
    EXPECT_EQ(opened[kSheetTabs], kTabs);
    EXPECT_EQ(opened[kSheetSelection], "0");
  }
  // The Overview of the node with modules: points in red, slot texts.
  ExpectDumped("pages-0", {{"1000.value", "KQ-10"},
                          {"1006.value", "Kesto-E73 (H'0049)"},
                          {"1007.value", "Kesto-E335 (H'014F)"},
                          {"1004.value", "2"},
                          {"1008.value", "N/A"},
                          {"1009.value", "N/A"},
                          {"1058.value", "Static"},
                          {"1067.shown", "1"},
                          {"2200.tabs", "COM Setup,Bit Device,Word Device"},
                          {"1500.value", "Virtual COM"}});

  const FrameLog frames = Frames();
  EXPECT_EQ(frames.reads.size(), 3u);
  for (const auto& [mac, blocks] : frames.reads) {
    SCOPED_TRACE(mac);
    EXPECT_EQ(blocks, kBlocks);
  }
  EXPECT_EQ(frames.writes, 0);
}

TEST_P(Kq10Quorvin, ALockedNodeOpensOnSecurityAndKeepsTheOtherPagesClosed) {
  OpenLockedSheetAndTryThe2ndTab("kq10-106-locked.ini", "kq10_quorvin_locked.png");
  auto opened = ReadKeyValues(m_folder, "opened");
  EXPECT_EQ(opened[kSheetTabs], kTabs);
  EXPECT_EQ(opened[kSheetSelection], "8");
  EXPECT_EQ(opened["1306.enabled"], "1");  // Confirm
  EXPECT_EQ(opened["1305.enabled"], "1");  // the login password
  EXPECT_EQ(opened["1300.enabled"], "0");  // a new password waits for Modify
  EXPECT_EQ(ReadKeyValues(m_folder, "after")[kSheetSelection], "8");
}

TEST_P(Kq10Quorvin, BasicDhcpWritesBlock0AndAnUnchangedOkWritesNothing) {
  StartDevices({"kq10-106.ini"});
  Run({"command 15251", SheetStep("click ok"), "view-dclick 0", SheetStep("tab 12320 1"),
       SheetStep("choose 1058 1"), SheetStep("dump dhcp"), SheetStep("click ok"), "view-dclick 0",
       "quit"});
  auto dhcp = ReadKeyValues(m_folder, "dhcp");
  EXPECT_EQ(dhcp["1061.enabled"], "0");
  const std::string log = ReadFile(FrameLogPath());
  EXPECT_NE(log.find("write block 0 mask 0x02000000 merged 0x02000000"), std::string::npos) << log;
  EXPECT_EQ(Frames().writes, 1);
}

// Dates typed key by key into the RTU Clock page's Custom date go out as
// typed (every Apply without a time server sets the clock); a text that is
// no date the clock can count is refused, naming the field, and nothing is
// written.
TEST_P(Kq10Quorvin, DatesTypedIntoTheRtuClockPageSetTheClockAsTyped) {
  ExpectTypedDatesSetTheClock("kq10-106.ini", 2, 1700, {}, TypedClockDates(),
                              "kq10_quorvin_rtu_clock_typed_date.png");
}

// The progress window closed by its close box while the node is read: the
// sheet still opens, and is laid out without a toolkit warning (it had laid
// out its first page before it had a size).
TEST_P(Kq10Quorvin, TheProgressWindowClosedWhileTheNodeIsReadLeavesASheetLaidOutWell) {
  StartDevices({"kq10-106.ini"});
  Run({"command 15251", "post-view-dclick 0", "waitdialog busy", "close-window Processing", "waitdialog any",
       "frame-dump during", "dialog-press 2", "waitdialog none", "quit"});
  EXPECT_EQ(WithPrefix(m_folder.ReadLines("during"), "window=").size(), 1u);
}

// The RS-485 delay time (0 - 65535 ms) typed key by key as its lowest
// value over the device's 733, left by Tab, Return or an arrow: the field
// keeps the 0 without a box, and OK sends it.
TEST_P(Kq10Quorvin, ADelayOfZeroTypedOverTheDevicesValueStands) {
  StartDevices({"kq10-106.ini,block33.u16.8=733"});
  Run({"command 15251", SheetStep("tab 12320 1"), SheetStep("dump opened"), SheetStep("keys 1064 0 tab"),
       SheetStep("dump tab"), SheetStep("keys 1064 733 tab"), SheetStep("keys 1064 0 return"),
       SheetStep("dump return"), SheetStep("keys 1064 733 tab"), SheetStep("keys 1064 0 down"),
       SheetStep("dump down"), SheetStep("click ok"), "view-dclick 0", "quit"});
  ExpectDumped("opened", {{"1064.value", "733"}});
  for (const char* dump : {"tab", "return", "down"}) {
    SCOPED_TRACE(dump);
    ExpectDumped(dump, {{"1064.value", "0"}});
  }
  const std::string log = ReadFile(FrameLogPath());
  EXPECT_NE(log.find("write block 33 mask 0x20000000"), std::string::npos) << log;
}

// The Gateway page's COM Setup station (1-247) typed key by key as 0 and
// the sheet left by Escape: the sheet closes without the station's box
// (909 "Station range in [1-247]" is for leaving the field within the
// sheet), no dialog stays up, and nothing is written.
TEST_P(Kq10Quorvin, EscapeFromAStationOutOfRangeClosesTheSheetWithoutABox) {
  StartDevices({"kq10-106.ini"});
  Run({"command 15251", SheetStep("tab 12320 7"), SheetStep("keys 1506 0 escape"), "view-dclick 0",
       "dialog-dump after-escape", "quit"});
  EXPECT_EQ(m_folder.ReadLines("after-escape"), Lines{"none"});
  EXPECT_EQ(Frames().writes, 0);
}

INSTANTIATE_TEST_SUITE_P(KQ10, Kq10Quorvin, ::testing::Values(ModuleUnderTest{"KQ-10", "0600"}));

}  // namespace
}  // namespace qrv::host::testing

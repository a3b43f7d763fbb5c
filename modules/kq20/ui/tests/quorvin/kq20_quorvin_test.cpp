// The KQ-20 module inside the real Quorvin against simulated cards over
// loopback UDP: the IP search opens the module by its code 0204, the view
// orders the cards by the number under their icons, a double click reads
// five blocks from firmware 1.06 and six from 1.07 and shows the page set
// of that firmware; a locked card opens on Security and keeps the other
// pages closed; started by another tool with an address, the first card's
// sheet opens by itself. One screenshot of the view and of each page.
#include <gtest/gtest.h>

#include <optional>

#include "support/module_fixture.h"

namespace qrv::host::testing {
namespace {

const std::string kTabs106 =
    "Overview,Basic,Alarm,IP Filter,Parameter List,Monitor,Back up and Restore,Security";
const std::string kTabs107 =
    "Overview,Basic,Alarm,IP Filter,Parameter List,Monitor,Permission and Stop Drive Condition,"
    "Back up and Restore,Security";

class Kq20Quorvin : public ModuleInQuorvin {
 protected:
  void SetUp() override {
    ModuleInQuorvin::SetUp();
    m_modbusTcp = true;
  }
  // Every card has a drive behind it that answers Modbus TCP (two groups),
  // unless the profile brings its own.
  std::string DeviceProfile(const std::string& p) const override {
    const bool ownDrive = p.find("-drive") != std::string::npos || p.find("-noparam") != std::string::npos;
    return ownDrive ? p : p + ",modbus=on,drive.groups=2,drive.id=0123456789ABCDEF";
  }
};

TEST_P(Kq20Quorvin, TwoCardsInNumberOrderWithThePagesOfTheirFirmware) {
  // Searched in reverse of the node numbers 1 and 2.
  StartDevices({"kq20-107.ini", "kq20-106.ini"});
  const std::string shots = ScreenshotFolder();
  Lines script{"command 15251", "screenshot " + shots + "/kq20_quorvin_node_view.png",
               "dump state"};
  const char* names[] = {"overview", "basic",      "alarm",  "ip_filter", "parameter_list",
                         "monitor",  "permission", "backup", "security"};
  // Node 0 (firmware 1.06) first, then node 1 (1.07) with every page shown.
  script.push_back(SheetStep("dump opened-0"));
  script.push_back(SheetStep("click cancel"));
  script.push_back("view-dclick 0");
  script.push_back(SheetStep("dump opened-1"));
  for (int tab = 0; tab < 9; ++tab) {
    script.push_back(SheetStep("tab 12320 " + std::to_string(tab)));
    script.push_back(SheetStep("dump page-" + std::to_string(tab)));
    script.push_back(SheetStep("screenshot " + shots + "/kq20_quorvin_" + names[tab] + ".png"));
  }
  script.push_back(SheetStep("click cancel"));
  script.push_back("view-dclick 1");
  script.push_back("quit");
  Run(script);

  const Lines state = m_folder.ReadLines("state");
  EXPECT_EQ(WithPrefix(state, "open="), Lines{"KQ-20.dll,0204"});
  EXPECT_EQ(WithPrefix(state, "tree="), Lines{"Communication Card/KQ-20"});
  ExpectDumped("opened-0", {{"caption", "Drive-106"}, {kSheetTabs, kTabs106}});
  ExpectDumped("opened-1", {{"caption", "Drive-107"}, {kSheetTabs, kTabs107}});
  // Only looked at, the Permission page leaves Apply off (5102).
  ExpectDumped("page-6", {{"1078.value", "1"}, {"1087.value", "1"}, {"1086.value", "50"},
                          {"1079.enabled", "1"}, {"5102.enabled", "0"}});
  // An open card says nothing of a lock.
  ExpectLockNotice("opened-1", false);
  // The drive's and the card's values start at one column of the Overview.
  auto overview = Dump("page-0");
  ASSERT_FALSE(overview["1000.left"].empty());
  for (const char* id : {"1003", "1009", "1004", "1005", "1001", "1002"})
    EXPECT_EQ(overview[std::string(id) + ".left"], overview["1000.left"]) << id;
  // A card without a gateway shows 0.0.0.0, not blank boxes.
  ExpectDumped("page-1", {{"1060.value", "0.0.0.0"}});

  const FrameLog frames = Frames();
  ASSERT_EQ(frames.reads.size(), 2u);
  for (const auto& [mac, blocks] : frames.reads) {
    SCOPED_TRACE(mac);
    if (mac.substr(mac.size() - 2) == "06")  // the MAC's last byte
      EXPECT_EQ(blocks, (Lines{"0", "6", "8", "11", "42"}));
    else
      EXPECT_EQ(blocks, (Lines{"0", "6", "8", "11", "42", "52"}));
  }
  EXPECT_EQ(frames.writes, 0);
}

TEST_P(Kq20Quorvin, ALockedCardOpensOnSecurityAndKeepsTheOtherPagesClosed) {
  OpenLockedSheetAndTryThe2ndTab("kq20-107-locked.ini", "kq20_quorvin_locked.png");
  auto opened = ReadKeyValues(m_folder, "opened");
  EXPECT_EQ(opened[kSheetTabs], kTabs107);
  EXPECT_EQ(opened[kSheetSelection], "8");
  EXPECT_EQ(ReadKeyValues(m_folder, "after")[kSheetSelection], "8");
}

TEST_P(Kq20Quorvin, StartedByAnotherToolTheFirstCardsSheetOpensByItself) {
  StartDevices({"kq20-107.ini"});
  // Nothing of the script waits for the sheet that opens by itself: the
  // program quits only once it has been seen and closed.
  Run({SheetStep("dump opened"), SheetStep("click cancel"), "dialogs-done sheet-closed",
       "waitfor sheet-closed", "quit"},
      {"1033 0 1 127.0.0.1 00060000FF000004"});
  auto opened = ReadKeyValues(m_folder, "opened");
  EXPECT_EQ(opened["caption"], "Drive-107");
  EXPECT_EQ(opened[kSheetTabs], kTabs107);
  EXPECT_EQ(Frames().reads.size(), 1u);
}

TEST_P(Kq20Quorvin, TheDriveBehindTheCardFillsItsParameterAndMonitorPages) {
  StartDevices({"kq20-107-drive.ini"});
  const std::string shots = ScreenshotFolder();
  Run({"command 15251", SheetStep("dump opened"), SheetStep("tab 12320 4"),
       SheetStep("dump parameters"),
       SheetStep("screenshot " + shots + "/kq20_quorvin_parameter_list_drive.png"),
       SheetStep("tab 12320 5"), SheetStep("dump monitor"),
       SheetStep("screenshot " + shots + "/kq20_quorvin_monitor_drive.png"),
       SheetStep("click cancel"), "view-dclick 0", "quit"});
  EXPECT_EQ(ReadKeyValues(m_folder, "opened")[kSheetTabs], kTabs107);
  auto parameters = ReadKeyValues(m_folder, "parameters");
  EXPECT_EQ(parameters["1101.value"], "Tavrin-T53 Parameters");
  EXPECT_EQ(ReadKeyValues(m_folder, "monitor")[kSheetSelection], "5");
  // The drive was asked for its model, count, and per group a name and 13 record requests.
  const std::string log = ReadFile(m_folder.File("frames.log"));
  std::size_t requests = 0;
  for (std::size_t at = 0; (at = log.find("modbus-tcp in", at)) != std::string::npos; ++at) ++requests;
  EXPECT_EQ(requests, 1u + 2u + 14u * 3u) << log;
}

TEST_P(Kq20Quorvin, TheHidingProductCodeRemovesTheParameterPages) {
  StartDevices({"kq20-107-noparam.ini"});
  Run({"command 15251", SheetStep("dump opened"),
       SheetStep("screenshot " + ScreenshotFolder() + "/kq20_quorvin_no_parameter_pages.png"),
       SheetStep("click cancel"), "view-dclick 0", "quit"});
  EXPECT_EQ(ReadKeyValues(m_folder, "opened")[kSheetTabs],
            "Overview,Basic,Alarm,IP Filter,Permission and Stop Drive Condition,"
            "Back up and Restore,Security");
}

// A parameter ticked on the Parameter List reaches the first visit of the
// Monitor page in the sheet: the ranges of the new selection (0000 joins the
// card's 0100-0104 and 0209), and Apply is offered.
TEST_P(Kq20Quorvin, TheFirstMonitorVisitShowsANewParameterListSelection) {
  StartDevices({"kq20-107-drive.ini"});
  Run({"command 15251", SheetStep("tab 12320 4"), SheetStep("check 1102 0 1"), SheetStep("dump ticked"),
       SheetStep("tab 12320 5"), SheetStep("dump monitor"),
       SheetStep("screenshot " + ScreenshotFolder() + "/kq20_quorvin_monitor_new_selection.png"),
       SheetStep("click cancel"), "view-dclick 0", "quit"});
  auto monitor = Dump("monitor");
  EXPECT_EQ(monitor[kSheetSelection], "5");
  EXPECT_EQ(monitor["1350.row0"], "0000|400001|1");
  EXPECT_EQ(monitor["1350.row1"], "0100|400257|5");
  EXPECT_EQ(monitor["1350.row2"], "0209|400522|1");
  EXPECT_EQ(monitor["5102.enabled"], "1");
  EXPECT_EQ(monitor["1353.enabled"], "1");
}

bool HasWrite(const Lines& writes, const std::string& start) {
  for (const std::string& w : writes)
    if (w.rfind(start, 0) == 0) return true;
  return false;
}

TEST_P(Kq20Quorvin, MonitorApplyWritesBlock8AndShowsTheCollectedValues) {
  StartDevices({"kq20-107-drive.ini"});
  Lines script{"command 15251", SheetStep("tab 12320 5"),
               // Optimal rebuilds the same two ranges and marks the page; Apply writes them.
               SheetStep("click 1355"), SheetStep("click 5102")};
  // The dump follows the poll that collected the last value the test reads.
  script.push_back(SheetStep("until 1351.cell.4.2=H03EC"));
  script.push_back(SheetStep("dump monitoring"));
  script.push_back(SheetStep("screenshot " + ScreenshotFolder() + "/kq20_quorvin_monitor_values.png"));
  script.push_back(SheetStep("toggle 1353 0"));
  script.push_back(SheetStep("dump stopped"));
  script.push_back(SheetStep("click cancel"));
  script.push_back("view-dclick 0");
  script.push_back("quit");
  Run(script);
  auto monitoring = ReadKeyValues(m_folder, "monitoring");
  EXPECT_EQ(monitoring["1353.pressed"], "1");
  EXPECT_EQ(monitoring["1353.value"], "Stop Monitor");
  EXPECT_EQ(monitoring["1350.cell.0.0"], "0100");
  EXPECT_EQ(monitoring["1350.cell.1.1"], "400522");
  EXPECT_EQ(monitoring["1351.cell.0.0"], "0100");
  EXPECT_EQ(monitoring["1351.cell.0.1"], "400257");
  EXPECT_EQ(monitoring["1351.cell.0.2"], "H03E8");  // parameter 01-00 holds 1000
  EXPECT_EQ(monitoring["1351.cell.4.2"], "H03EC");
  EXPECT_EQ(monitoring["1351.cell.5.0"], "0209");
  EXPECT_EQ(monitoring["1351.cell.5.2"], "X");  // not collected by the card
  EXPECT_EQ(monitoring["1351.cell.6.0"], "");
  auto stopped = ReadKeyValues(m_folder, "stopped");
  EXPECT_EQ(stopped["1353.value"], "Start Monitor");
  EXPECT_EQ(stopped["1351.cell.0.0"], "");
  const Lines writes = FrameLogWrites(ReadFile(m_folder.File("frames.log")));
  EXPECT_TRUE(HasWrite(writes, "write block 8 mask 0x40000000")) << ReadFile(m_folder.File("frames.log"));
}

// "Dec" picked in "Digit Selection" takes effect: parameter 01-05 of the
// drive is signed with two decimals and holds 0xFF38, which reads "HFF38"
// in hexadecimal and "K-2" in decimal.
TEST_P(Kq20Quorvin, DecPickedInTheMonitorShowsTheDrivesSignedValue) {
  // Monitor 01-00 to 01-05 (six addresses) and 02-09.
  StartDevices({"kq20-107-drive.ini,block8.u16.72=0x0605"});
  Lines script{"command 15251", SheetStep("tab 12320 5"), SheetStep("toggle 1353 1"),
               SheetStep("until 1351.cell.5.2=HFF38"), SheetStep("dump hex"),
               SheetStep("cell-choose 1351 3 5 Dec"), SheetStep("until 1351.cell.5.2=K-2"),
               SheetStep("dump dec"),
               SheetStep("screenshot " + ScreenshotFolder() + "/kq20_quorvin_monitor_dec.png"),
               SheetStep("toggle 1353 0"), SheetStep("click cancel"), "view-dclick 0", "quit"};
  Run(script);
  auto hex = ReadKeyValues(m_folder, "hex");
  EXPECT_EQ(hex["1351.cell.5.0"], "0105");
  EXPECT_EQ(hex["1351.cell.5.3"], "Hex");
  auto dec = ReadKeyValues(m_folder, "dec");
  EXPECT_EQ(dec["1351.cell.5.3"], "Dec");
  EXPECT_EQ(dec["1351.cell.5.2"], "K-2");
  // The other rows keep their own choice.
  EXPECT_EQ(dec["1351.cell.4.3"], "Hex");
  EXPECT_EQ(dec["1351.cell.4.2"], "H03EC");
}

// "Bin" picked for parameter 01-00 (1000) shows the whole binary form in the
// value column, its leading "B" and last bits included (the screenshot is
// the one to look at).
TEST_P(Kq20Quorvin, BinPickedInTheMonitorShowsTheWholeBinaryValue) {
  StartDevices({"kq20-107-drive.ini"});
  Run({"command 15251", SheetStep("tab 12320 5"), SheetStep("toggle 1353 1"),
       SheetStep("until 1351.cell.0.2=H03E8"), SheetStep("cell-choose 1351 3 0 Bin"),
       SheetStep("changes 1351.cell.0.2"), SheetStep("dump bin"),
       SheetStep("screenshot " + ScreenshotFolder() + "/kq20_quorvin_monitor_bin.png"),
       SheetStep("toggle 1353 0"), SheetStep("click cancel"), "view-dclick 0", "quit"});
  auto bin = ReadKeyValues(m_folder, "bin");
  EXPECT_EQ(bin["1351.cell.0.3"], "Bin");
  EXPECT_EQ(bin["1351.cell.0.2"], "B0000 0011 1110 1000");
}

TEST_P(Kq20Quorvin, BackupThenRestoreAndApplyWritesTheRestoredBlocks) {
  StartDevices({"kq20-107-drive.ini"});
  const std::string shots = ScreenshotFolder();
  const std::string file = m_folder.File("card.dcf");
  Run({"chooser-answer " + file, "chooser-answer " + file, "command 15251",
       SheetStep("tab 12320 7"), SheetStep("screenshot " + shots + "/kq20_quorvin_backup_restore.png"),
       SheetStep("click 1091"), BoxStep("dump saved"), BoxStep("click ok"),
       SheetStep("click 1092"), "dialog 102 dump option",
       "dialog 102 screenshot " + shots + "/kq20_quorvin_restore_option.png",
       // Everything but Basic, which would move the card's address.
       "dialog 102 tick 1460 0", "dialog 102 click ok", BoxStep("dump restored"),
       BoxStep("click ok"), SheetStep("click ok"), "view-dclick 0", "quit"});
  EXPECT_NE(ReadFile(m_folder.File("saved")).find("File write successful"), std::string::npos);
  EXPECT_NE(ReadFile(m_folder.File("restored")).find("File read successful"), std::string::npos);
  auto option = ReadKeyValues(m_folder, "option");
  EXPECT_EQ(option["1460.value"], "1");
  EXPECT_EQ(option["1464.value"], "1");
  EXPECT_EQ(option["1464.shown"], "1");
  const std::string saved = ReadFile(file);
  EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<CfgVersion>1</CfgVersion>\r\n"
                        "<ModuleType>KQ-20</ModuleType>\r\n<FWVersion>1793</FWVersion>\r\n", 0),
            0u);
  EXPECT_NE(saved.find("<StationAddr>1280</StationAddr>"), std::string::npos);  // 00 05
  const Lines writes = FrameLogWrites(ReadFile(m_folder.File("frames.log")));
  for (const char* block : {"write block 6 ", "write block 8 ", "write block 42 ", "write block 52 "})
    EXPECT_TRUE(HasWrite(writes, block)) << block;
}

TEST_P(Kq20Quorvin, BasicStaticToDhcpAsksFirstKeepAliveAloneDoesNot) {
  StartDevices({"kq20-107.ini"});
  Run({"command 15251",
       // Static to DHCP: the network question, then block 0 with the three addresses.
       SheetStep("tab 12320 1"), SheetStep("choose 1058 1"), SheetStep("dump dhcp"),
       SheetStep("click ok"), BoxStep("dump question"), BoxStep("click ok"), "view-dclick 0",
       // Keep-alive alone: block 0x0B without a question; the Permission
       // page, shown but unchanged, writes nothing.
       SheetStep("tab 12320 1"), SheetStep("enter 1063 120"), SheetStep("tab 12320 6"),
       SheetStep("click ok"),
       "view-dclick 0", "quit"});
  auto dhcp = ReadKeyValues(m_folder, "dhcp");
  EXPECT_EQ(dhcp["1058.items"], "Static,DHCP,BOOTP");
  EXPECT_EQ(dhcp["1061.enabled"], "0");
  EXPECT_EQ(dhcp["1066.shown"], "0");  // no loss handling on 1.07
  EXPECT_NE(ReadFile(m_folder.File("question")).find(
                "Modifying Network Setup may cause connection terminated!!"),
            std::string::npos);
  const Lines writes = FrameLogWrites(ReadFile(m_folder.File("frames.log")));
  ASSERT_EQ(writes.size(), 2u) << ReadFile(m_folder.File("frames.log"));
  EXPECT_TRUE(HasWrite(writes, "write block 0 mask 0x72000000")) << writes[0];
  EXPECT_TRUE(HasWrite(writes, "write block 11 mask 0x80000000")) << writes[1];
}

TEST_P(Kq20Quorvin, IpFilterPasswordAndPermissionWriteTheirFields) {
  StartDevices({"kq20-107.ini"});
  const std::string shots = ScreenshotFolder();
  Run({"command 15251",
       // IP Filter: the switch and range 1.
       SheetStep("tab 12320 3"), SheetStep("tick 1200 1"), SheetStep("type 1201 127.0.0.10"),
       SheetStep("type 1209 127.0.0.20"), SheetStep("click ok"), "view-dclick 0",
       // Permission: "All master timeout" takes the place of "Major master timeout".
       SheetStep("tab 12320 6"), SheetStep("tick 1088 1"), SheetStep("dump permission"),
       SheetStep("click ok"), "view-dclick 0",
       // Security: a password with a letter is refused, four digits go.
       SheetStep("tab 12320 8"), SheetStep("tick 1302 1"), SheetStep("enter 1300 12a4"),
       SheetStep("enter 1301 12a4"), SheetStep("click ok"), BoxStep("dump refused"),
       BoxStep("click ok"), SheetStep("enter 1300 5678"), SheetStep("enter 1301 5678"),
       SheetStep("screenshot " + shots + "/kq20_quorvin_password.png"), SheetStep("click ok"),
       BoxStep("dump changed"), BoxStep("click ok"), "view-dclick 0", "quit"});
  auto permission = ReadKeyValues(m_folder, "permission");
  EXPECT_EQ(permission["1078.value"], "1");
  EXPECT_EQ(permission["1079.value"], "127.0.0.2");
  EXPECT_EQ(permission["1083.value"], "0");
  EXPECT_EQ(permission["1089.value"], "25");
  EXPECT_EQ(permission["1087.value"], "0");
  EXPECT_EQ(permission["1088.value"], "1");
  EXPECT_EQ(permission["1090.shown"], "0");
  const std::string refused = ReadFile(m_folder.File("refused"));
  EXPECT_NE(refused.find("Password only accepts numbers [0-9]"), std::string::npos) << refused;
  const std::string changed = ReadFile(m_folder.File("changed"));
  EXPECT_NE(changed.find("Configuration is successful"), std::string::npos) << changed;
  const std::string log = ReadFile(m_folder.File("frames.log"));
  const Lines writes = FrameLogWrites(log);
  ASSERT_EQ(writes.size(), 3u) << log;
  EXPECT_TRUE(HasWrite(writes, "write block 6 mask 0xC0000000")) << log;
  EXPECT_TRUE(HasWrite(writes, "write block 52 mask 0x80000000")) << log;
  EXPECT_TRUE(HasWrite(writes, "write block 0 mask 0x08000000")) << log;
}

// The Alarm page's SMTP server typed with real keys over its selected
// address lands in the card as typed (192.168.100.25 had gone out as
// 192.0.168.100).
TEST_P(Kq20Quorvin, ATypedServerAddressReachesTheCardAsTyped) {
  ExpectTypedAddressesLand(
      "kq20-107.ini",
      {{2, {}, "keys 1506 192.168.100.25", {{"1506.value", "192.168.100.25"}}, 0x2A, {{0, "C0 A8 64 19"}}}},
      "kq20_quorvin_typed_address.png");
}

INSTANTIATE_TEST_SUITE_P(KQ20, Kq20Quorvin,
                         ::testing::Values(ModuleUnderTest{"KQ-20", "0204", "Communication Card"}));

}  // namespace
}  // namespace qrv::host::testing

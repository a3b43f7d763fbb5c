// The editors in the real Brellix under Xvfb, opened from the list views as
// a user opens them and closed through the test script: Command Edit,
// Group Edit, Packet Edit, Group Select and Error Group Select, with a
// picture of each; the MODBUS Advance wizard from its command.
#include <gtest/gtest.h>

#include "brellix/ui/shell/tests/support/program_sim.h"

namespace {

using namespace blxprog;

// Series 0: a group list with a group of three commands, two send packets
// (the second with a segment) and a receive packet; a sequence bound to
// the group list with group 1, and a third group free for it.
void WriteEditorProject(Folder& folder) {
  Lines args = {"add", "module", "add", "grouplist",
                "add", "group", "0", "add", "group", "0", "add", "group", "0",
                "add", "packet", "0", "0", "1", "add", "packet", "0", "0", "1",
                "add", "packet", "0", "0", "2", "add", "item", "0", "0", "1", "1", "1", "1", "0300",
                "add", "command", "0", "0", "add", "command", "0", "0", "add", "command", "0", "0",
                "link-packets", "0", "0", "0", "1", "0", "3", "0", "add", "sequence", "bind", "0", "Group List1",
                "add", "entry", "0", "1", "2", "save", folder.File("editors.blx")};
  RunResult run = folder.NewProject(args);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
}

// The tree root of an opened project shows its file's name.
const std::string kGroupList = "editors.blx/UD Link/Group List/Group List1";
const std::string kGroup = kGroupList + "/Group1";
const std::string kSequence = "editors.blx/UD Link/Sequence List/Sequence1";

TEST(BrellixEditors, EditorsOpenFromTheirViews) {
  Folder folder;
  WriteEditorProject(folder);
  const std::string shots = ShotFolder() + "/brellix_program_";
  RunResult run = folder.Brellix(
      {}, {"open " + folder.File("editors.blx"),
           // Command Edit: Receive, then OK.
           "select " + kGroup, "listdblclick 0 1", "editor cmd", "editorchoose 1601 1", "editor cmdreceive",
           "editorpress 1", "list commands",
           // Packet Edit of the second send packet, cancelled.
           "select " + kGroup + "/TX Packet", "listdblclick 1 1", "editor pkt", "editorpress 2",
           // Group Edit of the group no sequence holds: a new name.
           "select " + kGroupList, "listdblclick 2 1", "editor grp", "editortext 1551 Pumps", "editorpress 1",
           "list groups",
           // Group Select (Add), then Error Group Select of the entry.
           "select " + kSequence, "editorcommand 10108", "editor grpsel", "editorpress 2", "listdblclick 0 1",
           "editor errsel", "editorpress 1", "list entries", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  ExpectDumped(folder,
               {{"cmd", "title", {" Command Edit"}},
                {"cmd", "1600 ", {"shown disabled text 1"}},
                {"cmd", "1605 ", {"shown enabled choice 1 TX Packet2"}},
                {"cmdreceive", "1605 ", {"shown disabled choice 1 TX Packet2"}},
                {"cmdreceive", "1614 ", {"shown enabled text 50"}},
                {"pkt", "title", {" Packet Edit"}},
                {"pkt", "1651 ", {"shown enabled text TX Packet2"}},
                {"pkt", "1653 ", {"shown enabled text [0300]"}},
                {"grp", "1550 ", {"shown enabled text 3"}},
                {"grpsel", "title", {" Group"}},
                {"errsel", "title", {" Group"}},
                {"entries", "row=", {"1|Group1|2|Group2"}}},
               run.errors);
  EXPECT_EQ(folder.WithPrefix("commands", "row=")[0], "1|Receive||RX Packet1|Goto : 3|Abort|0|0|0|50");
  EXPECT_EQ(folder.WithPrefix("groups", "row=")[2], "3|Pumps|0");
  for (const char* name : {"cmd", "pkt", "grp", "grpsel", "errsel"}) {
    EXPECT_FALSE(folder.Read(std::string(name) + ".png").empty()) << name;
  }
}

// An item set's Read view holds two tables: a double click on the word
// table's row opens Parameter Edit with its Conversion Format button; the
// bit table's row opens it without.
TEST(BrellixEditors, TheWordTableOfAnItemSetOpensParameterEditWithConversionFormat) {
  Folder folder;
  RunResult made = folder.NewProject({"add", "module", "add", "modadv", "add", "modadv-row", "0", "0", "add",
                                      "modadv-row", "0", "1", "save", folder.File("items.blx")});
  ASSERT_EQ(made.exitCode, 0) << made.errors;
  RunResult run = folder.Brellix(
      {}, {"open " + folder.File("items.blx"), "select items.blx/MODBUS Advance/Modbus1/Read", "listdblclick 0 1 1",
           "editor word", "editorpress 2", "listdblclick 0 1",
           "editor bit", "editorpress 2", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ExpectDumped(folder,
               {{"word", "title", {" Parameter Edit"}},
                {"word", "1867 ", {"shown enabled window"}},
                {"bit", "title", {" Parameter Edit"}},
                {"bit", "1867 ", {"hidden enabled window"}}},
               run.errors);
}

// Series 0: the wizard opens on a new module and item set with the new
// module's COM1 settings; Save puts the module on extension 3 with COM2 set
// as chosen; a second run cancelled leaves the project as it was but keeps
// the link settings its Setup stored.
TEST(BrellixEditors, ModbusAdvanceWizardFromItsCommand) {
  Folder folder;
  RunResult made = folder.NewProject({"save", folder.File("wizard.blx")});
  ASSERT_EQ(made.exitCode, 0) << made.errors;
  const std::string module = "wizard.blx/COM PORT Setting/BLX Device1";
  RunResult run = folder.Brellix(
      {}, {"open " + folder.File("wizard.blx"), "answer 110 1 7 2 300 2130706433 5020 1 19200 3 1 0",
           "editorcommand 10064", "editor wizard", "editorchoose 2020 2", "editorchoose 2013 1",
           "editorchoose 2014 8", "editorchoose 2016 4", "editorchoose 2017 10", "editorchoose 2015 1",
           "editorchoose 2018 1", "editorpress 2011", "editorchoose 2050 1", "editor wizardwrite", "editorpress 3",
           "dump saved", "select wizard.blx/COM PORT Setting", "list modules", "select " + module + "/COM2",
           "list com2",
           // Cancelled after a second Setup: the new module and set go
           // again, the link settings stay.
           "answer 110 1 12 2 300 2130706433 5021 1 19200 3 1 0", "editorcommand 10064", "editor again",
           "editorpress 2011", "editorpress 2", "dump cancelled", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  // The new module's COM1: station 247, 9600, "7, E, 1", RS-485, ASCII.
  ExpectDumped(folder,
               {{"wizard", "title", {" MODBUS Advance"}},
                {"wizard", "2014 ", {"shown enabled choice 246 247"}},
                {"wizard", "2016 ", {"shown enabled choice 3 9600"}},
                {"wizard", "2017 ", {"shown enabled choice 0 7, E, 1"}},
                {"wizard", "2015 ", {"shown enabled choice 0 RS-485"}},
                {"wizard", "2018 ", {"shown enabled choice 0 ASCII"}},
                {"wizard", "2013 ", {"shown enabled choice 0 COM1"}},
                {"wizard", "2020 ", {"shown enabled choice 0 1"}},
                {"wizard", "2021 ", {"hidden enabled choice -1 "}},
                {"wizard", "2050 ", {"shown enabled window"}},
                {"wizardwrite", "2020 ", {"shown enabled choice 2 3"}},
                {"wizardwrite", "2013 ", {"shown enabled choice 1 COM2"}}},
               run.errors);
  EXPECT_EQ(folder.WithPrefix("wizard", "1850 ").size(), 1u);
  for (const char* name : {"wizard", "wizardwrite"})
    EXPECT_FALSE(folder.Read(std::string(name) + ".png").empty()) << name;

  // Setup's link settings reached the status pane at once.
  EXPECT_EQ(folder.WithPrefix("saved", "pane2=[Ethernet] IP:127.0.0.1 , Port:5020|").size(), 1u);
  EXPECT_EQ(folder.WithPrefix("cancelled", "pane2=[Ethernet] IP:127.0.0.1 , Port:5021|").size(), 1u);
  EXPECT_EQ(folder.WithPrefix("modules", "row="), (Lines{"1|BLX Device1|3|KQ-91|1.00"}));
  Lines com2 = folder.WithPrefix("com2", "row=");
  ASSERT_EQ(com2.size(), 8u) << run.errors;
  EXPECT_EQ(com2[0], "Slave ID|9");
  EXPECT_EQ(com2[1], "Baudrate|19200");
  EXPECT_EQ(com2[2], "Format (Data Length, Parity, Stop Bits)|8, None, 1");
  EXPECT_EQ(com2[3], "Physical Type|RS-422");
  EXPECT_EQ(com2[6], "Transfer Mode|RTU");
  const Lines savedTree = folder.WithPrefix("saved", "tree=");
  EXPECT_EQ(folder.WithPrefix("again", "title"), Lines{" MODBUS Advance"});
  EXPECT_EQ(folder.WithPrefix("cancelled", "tree="), savedTree);
  EXPECT_EQ(folder.WithPrefix("Config/Brellix.ini", "SlaveID="), Lines{"12"});
  EXPECT_EQ(folder.WithPrefix("Config/Brellix.ini", "IPPort="), Lines{"5021"});
}

// Series 1 without an imported hardware configuration: the wizard offers
// no rack and no slot, its port lists are the hardware file's and locked,
// and Cancel takes the new records away.
TEST(BrellixEditors, ModbusAdvanceWizardOfAnOrunelProjectWithoutRacks) {
  Folder folder;
  RunResult made = folder.NewProject({"family", "1", "save", folder.File("orunel.blx")});
  ASSERT_EQ(made.exitCode, 0) << made.errors;
  RunResult run = folder.Brellix({}, {"open " + folder.File("orunel.blx"), "dump before", "editorcommand 10064",
                                      "editor wizard", "editorpress 2", "dump after", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // No section of the hardware file: no station, the first entry of the others.
  ExpectDumped(folder,
               {{"wizard", "title", {" MODBUS Advance"}},
                {"wizard", "2020 ", {"shown enabled choice -1 "}},
                {"wizard", "2021 ", {"shown enabled choice -1 "}},
                {"wizard", "2011 ", {"shown disabled window"}},
                {"wizard", "2014 ", {"shown disabled choice -1 "}},
                {"wizard", "2016 ", {"shown disabled choice 0 1200"}}},
               run.errors);
  EXPECT_EQ(folder.WithPrefix("after", "tree="), folder.WithPrefix("before", "tree="));
}

// Series 1 after the controller tool's import (tool mode 1, selector 0):
// rack 1 with BLX modules in slot indices 0 and 2, the port parameters from
// Line.hw. COM2 of slot index 2 takes Param11 to Param71 of section "13";
// Save, confirmed over the import's module there, places the new module and
// its set at rack 1, slot 3, COM2.
TEST(BrellixEditors, ModbusAdvanceWizardAfterTheToolImport) {
  Folder folder;
  folder.Write("Line.ini",
               "[HW_CFG]\r\nRACK_ID1=0\r\n[SLOT10]\r\nMODULE_ID=0x5841\r\nSYNCH_ID=3\r\n"
               "[SLOT12]\r\nMODULE_ID=0x5841\r\nSYNCH_ID=4\r\n");
  folder.Write("Line.hw",
               "[11]\r\nParam1=0A,1\r\nParam3=4\r\nParam4=10\r\nParam7=1\r\nParam51=1\r\n"
               "[13]\r\nParam1=2\r\nParam3=3\r\nParam4=0\r\nParam7=0\r\nParam51=0\r\n"
               "Param11=1F,0\r\nParam13=8\r\nParam14=6\r\nParam17=1\r\nParam71=1\r\n");
  RunResult run = folder.Brellix({"1033", "1", "0", "x", "x", "x", "x", "'" + folder.File("Line") + "'"},
                                 {"dump imported", "editorcommand 10064", "editor orunel", "editorchoose 2021 1",
                                  "editorchoose 2013 1", "editor orunelcom2", "answer ask 85 ok", "editorpress 3",
                                  "dump saved", "list summary", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // Section "11", COM1: Param1 "0A,1" is station 10.
  ExpectDumped(folder,
               {{"orunel", "title", {" MODBUS Advance"}},
                {"orunel", "2020 ", {"shown enabled choice 0 1"}},
                {"orunel", "2021 ", {"shown enabled choice 0 0"}},
                {"orunel", "2014 ", {"shown disabled choice 9 10"}},
                {"orunel", "2016 ", {"shown disabled choice 4 19200"}},
                {"orunel", "2017 ", {"shown disabled choice 10 8, N, 1"}},
                {"orunel", "2015 ", {"shown disabled choice 1 RS-422"}},
                {"orunel", "2018 ", {"shown disabled choice 1 RTU"}},
                {"orunelcom2", "2021 ", {"shown enabled choice 1 2"}},
                {"orunelcom2", "2014 ", {"shown disabled choice 30 31"}},
                {"orunelcom2", "2016 ", {"shown disabled choice 8 115200"}},
                {"orunelcom2", "2017 ", {"shown disabled choice 6 8, E, 1"}},
                {"orunelcom2", "2015 ", {"shown disabled choice 1 RS-422"}},
                {"orunelcom2", "2018 ", {"shown disabled choice 1 RTU"}}},
               run.errors);
  for (const char* name : {"orunel", "orunelcom2"})
    EXPECT_FALSE(folder.Read(std::string(name) + ".png").empty()) << name;
  // The import's module at slot 3 is asked about and gives way to the new one.
  const Lines shown = folder.WithPrefix("saved", "shown=");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rfind("ask 85: ", 0), 0u) << shown[0];
  EXPECT_EQ(folder.WithPrefix("imported", "tree=    2 "), (Lines{"BLX Device1", "BLX Device2"}));
  EXPECT_EQ(folder.WithPrefix("saved", "tree=    2 "), (Lines{"BLX Device1", "BLX Device3"}));
  EXPECT_EQ(folder.WithPrefix("saved", "tree=    15 "), Lines{"Modbus1 [expanded]"});
  // The project view: rack 1, slot index 2 with the new set on COM2.
  EXPECT_EQ(folder.WithPrefix("summary", "row="),
            (Lines{"1|0|BLX Device1|Not Set|MODBUS (Not Set)|MODBUS (Not Set)",
                   "1|2|BLX Device3|Not Set|MODBUS (Not Set)|MODBUS (Modbus1)"}));
}

// Series 0 against blxsim's Kesto controller on a pseudo-terminal (COM3):
// the wizard's Download to extension 3 writes the module's parameter block
// with the COM2 settings chosen and reports message 17.
TEST(BrellixEditors, ModbusAdvanceWizardDownloadsToTheExtension) {
  auto sim = StartSim(SimProfileText("kesto.ini"), SimLink::Pty);
  Folder folder;
  Lines args = {"comm-settings"};
  for (const Lines& part : {Com3Link(), Lines{"save", folder.File("line.blx")}})
    args.insert(args.end(), part.begin(), part.end());
  RunResult made = folder.NewProject(args);
  ASSERT_EQ(made.exitCode, 0) << made.errors;
  folder.SetEnv("QRV_COM3", sim->ptyPath());
  RunResult run = folder.Brellix(
      {}, {"open " + folder.File("line.blx"), "editorcommand 10064 downloaded", "editorchoose 2020 2",
           "editorchoose 2013 1", "editorchoose 2014 8", "editorchoose 2016 4", "editorpress 1",
           "waitfor downloaded", "dump down",
           "select line.blx/COM PORT Setting", "list modules", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  EXPECT_EQ(LastShown(folder, "down").rfind("message 17:", 0), 0u) << LastShown(folder, "down") << run.errors;
  EXPECT_EQ(folder.WithPrefix("modules", "row="), (Lines{"1|BLX Device1|3|KQ-91|1.00"}));
  // The parameter block in extension 3: COM2 station 9 (word 10), baud-rate
  // code 4 (word 12), and the module name from byte 180.
  const std::vector<std::uint8_t> block = ParameterBlock(*sim, 0, 3);
  ASSERT_EQ(block.size(), 256u);
  EXPECT_EQ((std::vector<int>{block[20], block[21], block[24], block[25]}), (std::vector<int>{0, 9, 0, 4}));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data()) + 180), "BLX Device1");
  sim->stop();
}

// Series 1 against blxsim's Orunel controller behind qrvmanager (UDP driver
// 3, the link of the tool's [COM_MAN]): the wizard's Download to rack 1,
// slot 2, COM1 sends the new item set to the module (its name at 0x11000)
// and reports message 17.
TEST(BrellixEditors, ModbusAdvanceWizardDownloadsThroughTheManager) {
  ManagerBench bench("orunel.ini");
  auto& [sim, folder, manager] = bench;
  ASSERT_TRUE(manager.Ready());
  folder.Write("Line.ini", "[HW_CFG]\r\nRACK_ID1=0\r\n[SLOT10]\r\nMODULE_ID=0x5841\r\nSYNCH_ID=3\r\n"
                           "[SLOT11]\r\nMODULE_ID=0x5841\r\nSYNCH_ID=4\r\n[COM_MAN]\r\nDRIVER_ID=3\r\n"
                           "DRIVER_NAME=UDP\r\nCON_INTERFACE=3\r\nTARGET_IP=127.0.0.1\r\nTARGET_PORT=" +
                               std::to_string(sim->udpPort()) + "\r\nTARGET_STATION=1\r\n");
  folder.Write("Line.hw", "[12]\r\nParam1=5\r\nParam3=3\r\nParam4=10\r\nParam7=0\r\nParam51=1\r\n");
  pid_t pid = folder.Start("Brellix", {"1033", "1", "0", "x", "x", "x", "x", "'" + folder.File("Line") + "'"},
                           {"editorcommand 10064 downloaded", "editorchoose 2021 1", "editor manager", "editorpress 1",
                            "waitfor downloaded", "dump down", "quit"},
                           "wizard");
  RunResult run = folder.Wait(pid, "wizard");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ExpectDumped(folder,
               {{"manager", "2021 ", {"shown enabled choice 1 1"}}, {"manager", "2014 ", {"shown disabled choice 4 5"}}},
               run.errors);
  EXPECT_EQ(LastShown(folder, "down").rfind("message 17:", 0), 0u) << LastShown(folder, "down") << run.errors;
  std::vector<std::uint8_t> header;
  sim->withController([&header](blxsim::BlxController& c) {
    // Register addresses from 0x10000 on are the module's text area.
    if (blxsim::BlxModule* m = c.module(1, 2)) header = m->read(blxsim::Area::Text, 0x1000, 32);
  });
  ASSERT_EQ(header.size(), 32u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(header.data())), "Modbus1");
  sim->stop();
}

}  // namespace

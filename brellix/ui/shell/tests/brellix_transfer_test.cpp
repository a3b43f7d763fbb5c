// The real Brellix against blxsim over a pseudo-terminal mapped as COM3:
// the batch downloads a controller programming tool starts (Result.txt
// "OK" or "NG", and the program ends by itself without a question), and a
// download and an upload through the menu commands, driven by the test
// script.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <thread>

#include "support/program_sim.h"

namespace {

using namespace blxprog;
namespace fs = std::filesystem;

// A blxsim controller (Kesto by default) on a pseudo-terminal, nothing
// else; framing the profile's, or ASCII when asked.
std::unique_ptr<blxsim::BlxSim> StartPtySim(const std::string& profile = "kesto.ini", bool ascii = false) {
  std::string text = SimProfileText(profile);
  if (const auto at = text.find("serial = rtu"); ascii && at != std::string::npos) text.replace(at, 12, "serial = ascii");
  return StartSim(text, SimLink::Pty);
}

// A project with one module named name in Kesto extension `slot` (rack 0),
// or for an Orunel project (rack 1 up) at the rack and slot.
void WriteJob(Folder& folder, const std::string& file, int slot, const std::string& name, int rack = 0) {
  // Every project and batch line here names the COM3 link.
  Lines args;
  if (rack > 0) args.insert(args.end(), {"family", "1"});
  args.push_back("comm-settings");
  const Lines link = Com3Link();
  args.insert(args.end(), link.begin(), link.end());
  args.insert(args.end(), {"add", "module", "rename", "module", "0", name, "place", "module", "0",
                           std::to_string(rack), std::to_string(slot), "save", folder.File(file)});
  RunResult run = folder.NewProject(args);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
}

std::string ModuleNameIn(blxsim::BlxSim& sim, int extension) { return ModuleNameAt(sim, 0, extension); }

// A batch download of Job.blx (module "Chiller7" at the extension) over
// the simulator's pty to the slot: the program ends by itself, writes the
// result and asks nothing. The arguments: language, tool mode 0, link type
// 2 (download), the serial link, station, rack, slot, the project file; no
// script line quits.
void ExpectBatchDownload(Folder& folder, blxsim::BlxSim& sim, int extension, const std::string& slot,
                         const std::string& result) {
  WriteJob(folder, "Job.blx", extension, "Chiller7");
  folder.SetEnv("QRV_COM3", sim.ptyPath());
  RunResult run = folder.Brellix({"1033", "0", "2", "3,19200,10,2", "1", "0", slot, folder.File("Job.blx")},
                                 {"waitfor never-written"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(WholeFile(folder.File("Result.txt")), result) << run.errors;
  EXPECT_EQ(run.errors.find("ask "), std::string::npos) << run.errors;
}

TEST(BrellixTransfer, BatchDownloadWritesOkAndEndsWithoutAQuestion) {
  auto sim = StartPtySim();
  Folder folder;
  // Slot 0: extension 1.
  ExpectBatchDownload(folder, *sim, 1, "0", "OK");
  // The parameter block reached the module: its name stands at byte 180.
  EXPECT_EQ(ModuleNameIn(*sim, 1), "Chiller7");
}

TEST(BrellixTransfer, BatchDownloadToAnEmptyPositionWritesNg) {
  auto sim = StartPtySim();
  Folder folder;
  // Extension 2 holds no module in blxsim: the controller refuses the position.
  ExpectBatchDownload(folder, *sim, 2, "1", "NG");
}

TEST(BrellixTransfer, BatchDownloadOverAPortThatDoesNotOpenWritesNg) {
  Folder folder;
  WriteJob(folder, "Job.blx", 1, "Chiller7");
  folder.SetEnv("QRV_COM3", folder.File("no-such-terminal"));
  RunResult run = folder.Brellix({"1033", "0", "2", "3,19200,10,2", "1", "0", "0", folder.File("Job.blx")},
                                 {"waitfor never-written"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  // The time line the job starts with, then NG.
  const std::string result = WholeFile(folder.File("Result.txt"));
  EXPECT_EQ(result, "NG") << run.errors;
}

// A controller programming tool's download into an Orunel module over the
// serial port: manager-route frames in their serial form (the job opens the
// port in ASCII mode), tool mode 1 (the lock set), the slot field counted from 0.
TEST(BrellixTransfer, OrunelBatchDownloadOverTheSerialPort) {
  auto sim = StartPtySim("orunel.ini", true);
  Folder folder;
  WriteJob(folder, "Job.blx", 2, "Boiler2", 1);
  folder.SetEnv("QRV_COM4", sim->ptyPath());
  RunResult run = folder.Brellix({"1033", "1", "2", "4,19200,10,2", "1", "1", "1", folder.File("Job.blx")},
                                 {"waitfor never-written"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(WholeFile(folder.File("Result.txt")), "OK") << run.errors;
  EXPECT_EQ(run.errors.find("ask "), std::string::npos) << run.errors;

  // Slot field 0 is slot 1, where the project has no module: NG.
  RunResult empty = folder.Brellix({"1033", "1", "2", "4,19200,10,2", "1", "1", "0", folder.File("Job.blx")},
                                   {"waitfor never-written"});
  EXPECT_EQ(empty.exitCode, 0) << empty.errors;
  EXPECT_EQ(WholeFile(folder.File("Result.txt")), "NG") << empty.errors;
}

// The serial-module front end's start line: tool mode 0, link type 1
// (Ethernet, the port of the link settings), station 1, rack 0, slot 0. The
// job's module choice is answered ahead, then the job runs and the new
// project holds the module uploaded from blxsim over Modbus TCP.
TEST(BrellixTransfer, UploadStartOverModbusTcp) {
  blxsim::BlxSimOptions o;
  o.udp = false;
  auto sim = std::make_unique<blxsim::BlxSim>(blxsim::loadProfileFile(SimProfileFolder() + "/kesto.ini"), o);
  sim->start();
  // "Boiler9" as the name in extension 1's parameter block (byte 180 on).
  sim->withController([](blxsim::BlxController& c) {
    const std::uint16_t words[] = {0x426F, 0x696C, 0x6572, 0x3900};
    for (std::uint32_t i = 0; i < 4; ++i) c.module(0, 1)->setWord(blxsim::Area::Data, 90 + i, words[i]);
  });
  Folder folder;
  RunResult cli =
      folder.NewProject({"comm-settings", "IPPort=" + std::to_string(sim->modbusTcpPort()), "AutoRetry=3", "Timeout=1000"});
  ASSERT_EQ(cli.exitCode, 0) << cli.errors;
  RunResult run = folder.Brellix({"1033", "0", "1", "127.0.0.1", "1", "0", "0"},
                                 {"answer 128 1", "job", "dump up", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  auto k = folder.Keys("up");
  EXPECT_EQ(k["toolmode"], "1");
  EXPECT_EQ(k["lock"], "0");
  ExpectPane(k, 2, "[Ethernet] IP:127.0.0.1 , Port:" + std::to_string(sim->modbusTcpPort()), 230);
  Lines tree = folder.WithPrefix("up", "tree=");
  EXPECT_EQ(std::count(tree.begin(), tree.end(), "    2 Boiler9 [expanded]"), 1) << run.errors;
  Lines shown = folder.WithPrefix("up", "shown=");
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().rfind("message 18: ", 0), 0u) << shown.back();
}

// KQ-90's serial start line (one argument, as its node view passes it):
// the link block from the fields, the module uploaded over the pty.
TEST(BrellixTransfer, UploadStartOverTheSerialPort) {
  auto sim = StartPtySim();
  sim->withController([](blxsim::BlxController& c) {
    const std::uint16_t words[] = {0x4675, 0x6E34, 0x0000};  // "Fun4"
    for (std::uint32_t i = 0; i < 3; ++i) c.module(0, 1)->setWord(blxsim::Area::Data, 90 + i, words[i]);
  });
  Folder folder;
  folder.SetEnv("QRV_COM3", sim->ptyPath());
  RunResult run = folder.Brellix({"1033 0 0 3,19200,10,2 1 0 0"}, {"answer 128 1", "job", "dump up", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  auto k = folder.Keys("up");
  ExpectPane(k, 2, "[RS232] COM3 (19200, 8, None, 1) / RTU", 230);
  Lines tree = folder.WithPrefix("up", "tree=");
  EXPECT_EQ(std::count(tree.begin(), tree.end(), "    2 Fun4 [expanded]"), 1) << run.errors;
  // Without the module choice answered, the unattended run says so and nothing is uploaded.
  RunResult bare = folder.Brellix({"1033 0 0 3,19200,10,2 1 0 0"}, {"dump none", "quit"});
  ASSERT_EQ(bare.exitCode, 0) << bare.errors;
  Lines shown = folder.WithPrefix("none", "shown=");
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().rfind("dialog 128: ", 0), 0u) << shown.back();
  Lines empty = folder.WithPrefix("none", "tree=");
  EXPECT_EQ(std::count_if(empty.begin(), empty.end(), [](const std::string& l) { return l.rfind("    2 ", 0) == 0; }),
            0);
}

// An Orunel project's download and upload through the menus: the manager's
// port asked of qrvmanager, the frames relayed by its UDP driver 3 to
// blxsim's controller on loopback.
TEST(BrellixTransfer, OrunelMenuDownloadAndUploadThroughTheManager) {
  ManagerBench bench("orunel.ini");
  auto& [sim, folder, manager] = bench;
  ASSERT_TRUE(manager.Ready());
  RunResult cli = folder.NewProject({"family", "1", "comm-settings", "DriverID=3", "IPAddr=2130706433",
                                     "IPPort=" + std::to_string(sim->udpPort()), "SlaveID=1", "AutoRetry=3",
                                     "Timeout=1000", "add", "module", "rename", "module", "0", "Boiler2", "place",
                                     "module", "0", "1", "2", "save", folder.File("Plant.blx")});
  ASSERT_EQ(cli.exitCode, 0) << cli.errors;
  pid_t pid = folder.Start("Brellix", {},
                           {"open " + folder.File("Plant.blx"), "answer 131 1 2", "command 10051", "dump down",
                            "waitfor renamed", "answer ask 86 ok", "answer 130 1 2", "command 10052", "dump up",
                            "quit"},
                           "orunel");
  for (int i = 0; i < 1500 && !fs::exists(folder.File("down")); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(ModuleNameAt(*sim, 1, 2), "Boiler2");
  // The download wrote the project's name; then the module is renamed on
  // the device ("Pump5" from word 90 on): the upload must bring the new name.
  sim->withController([](blxsim::BlxController& c) {
    const std::uint16_t words[] = {0x5075, 0x6D70, 0x3500};
    for (std::uint32_t i = 0; i < 3; ++i) c.module(1, 2)->setWord(blxsim::Area::Data, 90 + i, words[i]);
  });
  folder.Write("renamed", "");
  RunResult run = folder.Wait(pid, "orunel");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  Lines down = folder.WithPrefix("down", "shown=");
  ASSERT_FALSE(down.empty()) << run.errors;
  EXPECT_EQ(down.back().rfind("dialog 151: Rack 1, slot 1: | Module parameters: written. | ", 0), 0u) << down.back();
  Lines up = folder.WithPrefix("up", "shown=");
  ASSERT_FALSE(up.empty());
  EXPECT_EQ(up.back().rfind("message 18: ", 0), 0u) << up.back();
  Lines tree = folder.WithPrefix("up", "tree=");
  std::string treeText;
  for (const std::string& line : tree) treeText += line + "\n";
  EXPECT_EQ(std::count(tree.begin(), tree.end(), "    2 Pump5"), 1) << treeText;
}

TEST(BrellixTransfer, MenuDownloadThenUploadIntoANewProject) {
  auto sim = StartPtySim();
  Folder folder;
  WriteJob(folder, "Line.blx", 1, "Pump3");
  folder.SetEnv("QRV_COM3", sim->ptyPath());
  RunResult run = folder.Brellix(
      {}, {"open " + folder.File("Line.blx"), "dump before", "answer 129 1 0x4041", "command 10051", "dump down",
           "new", "answer 128 1", "command 10052", "dump up",
           "picture " + ShotFolder() + "/brellix_uploaded.png", "command 10078", "dump info", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ExpectPane(folder.Keys("before"), 2, "[RS232] COM3 (19200, 8, None, 1) / RTU", 230);
  // The download list: the extension's heading, the parameter block done,
  // both ports in MODBUS mode without an item set, the line of a 0x4041
  // module (no BACnet map), then the empty line.
  Lines shown = folder.WithPrefix("down", "shown=");
  ASSERT_FALSE(shown.empty()) << run.errors;
  EXPECT_EQ(shown.back(),
            "dialog 151: Left-side module No. 1: | Module parameters: written. | "
            "Modbus Advance items COM1: none in the project. | Modbus Advance items COM2: none in the project. | "
            "Note: this module type keeps no BACnet objects; a download writes none to it. | ");
  EXPECT_EQ(ModuleNameIn(*sim, 1), "Pump3");

  // The upload fills the new project from the module.
  Lines tree = folder.WithPrefix("up", "tree=");
  std::string treeText;
  for (const std::string& line : tree) treeText += line + "\n";
  // The second project's tree (the dump lists both: the opened one by its
  // file's name, the new one) holds the module uploaded.
  ASSERT_EQ(std::count(tree.begin(), tree.end(), "0 Line.blx [bold] [expanded]") +
                std::count(tree.begin(), tree.end(), "0 BLX Project0 [bold] [expanded]"), 2) << treeText;
  EXPECT_EQ(std::count_if(tree.begin(), tree.end(),
                          [](const std::string& line) { return line.rfind("    2 Pump3", 0) == 0; }), 2)
      << treeText << run.errors;
  // A dialog the unattended run has no answer for says so and changes nothing.
  Lines info = folder.WithPrefix("info", "shown=");
  ASSERT_FALSE(info.empty());
  EXPECT_EQ(info.back(), "dialog 141: The dialog \"BLX Module Information\" has no answer in this unattended run.");
}

}  // namespace

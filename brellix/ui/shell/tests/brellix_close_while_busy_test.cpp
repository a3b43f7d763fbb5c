// The real Brellix asked to close while a modal editor or a transfer holds
// its project: a close request of the main window or of the project window
// is refused while the work runs, a close that cannot be refused waits for
// the work to end, and the project's own close question still comes
// afterwards. Each run is one program on its own display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "sim/blxsim/blx_controller.h"
#include "sim/blxsim/blx_module.h"
#include "sim/blxsim/blx_profile.h"
#include "sim/blxsim/blx_sim.h"
#include "support/program_folder.h"

namespace {

using namespace blxprog;
namespace fs = std::filesystem;

std::string WholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A new series-0 project saved by blxcli; its link a serial port (COM3).
std::string SavedKestoProject(Folder& folder) {
  RunResult made = folder.Blxcli({"--program-folder", folder.File("."), "new", "comm-settings", "CommType=0",
                                  "ComPortNum=3", "BaudRate=19200", "Format=10", "TransMode=1", "SlaveID=1",
                                  "AutoRetry=3", "Timeout=1000", "save", folder.File("line.blx")});
  EXPECT_EQ(made.exitCode, 0) << made.errors;
  return folder.File("line.blx");
}

// The wizard open: the window manager's close of the main window and the
// project window's close button are refused, the wizard stays and so does
// the project; the program's Exit (a close that cannot be refused) waits
// until the wizard has ended, then the program ends cleanly.
TEST(BrellixCloseWhileBusy, TheWizardOpenRefusesCloseAndExitWaitsForIt) {
  Folder folder;
  const std::string project = SavedKestoProject(folder);
  RunResult run = folder.Brellix(
      {}, {"open " + project, "dump before", "editorcommand 10064 ended", "editor wizard", "close", "closeproject",
           "dump refused", "editor stays", "quit", "editor waits", "dump waiting", "editorpress 2", "waitfor ended"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(folder.WithPrefix("wizard", "title"), Lines{" MODBUS Advance"}) << run.errors;
  EXPECT_EQ(folder.WithPrefix("refused", "projects="), Lines{"1"});
  EXPECT_EQ(folder.WithPrefix("refused", "busy="), Lines{"1"});
  EXPECT_EQ(folder.WithPrefix("stays", "title"), Lines{" MODBUS Advance"});
  EXPECT_EQ(folder.WithPrefix("waits", "title"), Lines{" MODBUS Advance"});
  EXPECT_EQ(folder.WithPrefix("waiting", "projects="), Lines{"1"});
  // The project's tree is whole while the wizard waits for its answer.
  EXPECT_EQ(folder.WithPrefix("refused", "tree=0 "), folder.WithPrefix("before", "tree=0 "));
  EXPECT_TRUE(fs::exists(folder.File("ended")));
}

// A changed project of the controller tool's exchange folder: Exit while
// the wizard is open waits for it; when the wizard has been cancelled the
// close goes on with the project's question (UI text 218), and Yes writes
// the exchange file with the change.
TEST(BrellixCloseWhileBusy, TheProjectQuestionComesAfterTheWizard) {
  Folder folder;
  const std::string exchange = folder.File("Projects/Press 4");
  fs::create_directories(exchange);
  folder.Write("Projects/Press 4/PLC_Hw.ini",
               "[HW_CFG]\r\nRACK_ID1=0\r\n[SLOT10]\r\nMODULE_ID=0x5841\r\nSYNCH_ID=3\r\n");
  RunResult run = folder.Brellix(
      {"1033", "1", "3", "x", "x", "x", "x", "'" + exchange + "/anything'"},
      {"post 10069", "dialog-set 1500 Line 4", "dialog-press 1", "editorcommand 10064", "editor wizard", "quit",
       "editor waits", "answer ask 218 yes", "editorpress 2"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(folder.WithPrefix("wizard", "title"), Lines{" MODBUS Advance"}) << run.errors;
  EXPECT_EQ(folder.WithPrefix("waits", "title"), Lines{" MODBUS Advance"});
  EXPECT_NE(WholeFile(exchange + "/BLXProj.ini").find("ProjectName=Line 4\r\n"), std::string::npos)
      << WholeFile(exchange + "/BLXProj.ini");
}

// The wizard's Download to extension 3 against blxsim's Kesto controller on
// a pseudo-terminal: close requests of both windows while the transfer and
// its progress window run are refused, Exit waits; the transfer ends with
// message 17 and the module holds the block.
TEST(BrellixCloseWhileBusy, ARunningTransferRefusesCloseAndExitWaitsForIt) {
  blxsim::BlxSimOptions options;
  options.modbusTcp = false;
  options.udp = false;
  options.pty = true;
  std::ifstream profile(Env("QRV_SOURCE_DIR", ".") + "/sim/blxsim/profiles/kesto.ini");
  blxsim::BlxSim sim(blxsim::parseProfile(std::string(std::istreambuf_iterator<char>(profile), {})), options);
  sim.start();
  Folder folder;
  const std::string project = SavedKestoProject(folder);
  folder.SetEnv("QRV_COM3", sim.ptyPath());
  RunResult run = folder.Brellix(
      {}, {"open " + project, "editorcommand 10064 downloaded", "editorchoose 2020 2", "editorchoose 2014 8",
           "editorpress 1", "dump during", "close", "closeproject", "dump refused", "quit", "dump waiting"});
  sim.stop();
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(folder.WithPrefix("during", "busy="), Lines{"1"}) << run.errors;
  EXPECT_EQ(folder.WithPrefix("during", "progress="), Lines{"1"});
  EXPECT_EQ(folder.WithPrefix("refused", "projects="), Lines{"1"});
  EXPECT_EQ(folder.WithPrefix("waiting", "projects="), Lines{"1"});
  EXPECT_TRUE(fs::exists(folder.File("downloaded")));
  EXPECT_NE(run.errors.find("message 17:"), std::string::npos) << run.errors;
  std::vector<std::uint8_t> block;
  sim.withController([&block](blxsim::BlxController& c) {
    if (blxsim::BlxModule* m = c.module(0, 3)) block = m->read(blxsim::Area::Data, 0, 256);
  });
  ASSERT_EQ(block.size(), 256u);
  // COM1 station 9 (word 0) as chosen, the module's name from byte 180.
  EXPECT_EQ((std::vector<int>{block[0], block[1]}), (std::vector<int>{0, 9}));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data()) + 180), "BLX Device1");
}

// The other modal editors and transfer dialogs, and an upload with its
// progress window, against blxsim's Kesto controller on a pseudo-terminal
// (COM3): while each is up, the close requests of both windows are refused;
// Exit waits until it has ended, then the program ends cleanly.
TEST(BrellixCloseWhileBusy, EveryEditorAndTransferDialogHoldsTheProject) {
  struct Case {
    const char* name;
    Lines open;  // brings the dialog up (or starts the transfer)
    Lines end;   // ends it; none when the transfer ends by itself
  };
  const std::string group = "BLX Project0/UD Link/Group List/Group List1/Group1";
  const Case cases[] = {
      {"command edit", {"select " + group, "listdblclick 0 1", "editor shown"}, {"editorpress 2"}},
      {"packet edit", {"select " + group + "/TX Packet", "listdblclick 0 1", "editor shown"}, {"editorpress 2"}},
      {"communication setting", {"answer windows", "post 10053", "waitdialog 110"}, {"winpress 2"}},
      {"module selection", {"answer windows", "post 10051", "waitdialog 129"}, {"winpress 2"}},
      {"module information",
       {"answer windows", "post 10078", "waitdialog 128", "winpress 1", "waitdialog 141"},
       {"winpress 1"}},
      {"upload", {"answer windows", "answer ask 86 ok", "post 10052", "waitdialog 128", "winpress 1"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    blxsim::BlxSimOptions options;
    options.modbusTcp = false;
    options.udp = false;
    options.pty = true;
    std::ifstream profile(Env("QRV_SOURCE_DIR", ".") + "/sim/blxsim/profiles/kesto.ini");
    blxsim::BlxSim sim(blxsim::parseProfile(std::string(std::istreambuf_iterator<char>(profile), {})), options);
    sim.start();
    Folder folder;
    RunResult made = folder.Blxcli({"--program-folder", folder.File("."), "new", "comm-settings", "CommType=0",
                                    "ComPortNum=3", "BaudRate=19200", "Format=10", "TransMode=1", "SlaveID=1",
                                    "AutoRetry=3", "Timeout=1000", "add", "module", "add", "grouplist", "add",
                                    "group", "0", "add", "packet", "0", "0", "1", "add", "command", "0", "0", "save",
                                    folder.File("p.blx")});
    ASSERT_EQ(made.exitCode, 0) << made.errors;
    folder.SetEnv("QRV_COM3", sim.ptyPath());
    Lines script = {"open " + folder.File("p.blx")};
    script.insert(script.end(), c.open.begin(), c.open.end());
    for (const char* line : {"dump during", "close", "closeproject", "dump refused", "quit", "dump waiting"})
      script.push_back(line);
    script.insert(script.end(), c.end.begin(), c.end.end());
    RunResult run = folder.Brellix({}, script);
    sim.stop();
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    if (run.exitCode != 0) continue;
    if (std::string(c.name).find("edit") != std::string::npos)
      EXPECT_EQ(folder.WithPrefix("shown", "title").size(), 1u) << run.errors;
    EXPECT_EQ(folder.WithPrefix("during", "busy="), Lines{"1"}) << run.errors;
    EXPECT_EQ(folder.WithPrefix("refused", "projects="), Lines{"1"});
    EXPECT_EQ(folder.WithPrefix("refused", "busy="), Lines{"1"});
    EXPECT_EQ(folder.WithPrefix("waiting", "projects="), Lines{"1"});
    if (c.end.empty()) EXPECT_EQ(folder.WithPrefix("during", "progress="), Lines{"1"});
  }
}

// The wizard cancelled changes nothing: a saved project stays unmodified,
// a changed one stays modified.
TEST(BrellixCloseWhileBusy, TheWizardCancelledKeepsTheModifiedFlag) {
  Folder folder;
  const std::string project = SavedKestoProject(folder);
  RunResult run = folder.Brellix(
      {}, {"open " + project, "dump opened", "editorcommand 10064", "editor wizard", "editorpress 2", "dump cancelled",
           "post 10069", "dialog-set 1500 Line 4", "dialog-press 1", "dump renamed", "editorcommand 10064",
           "editor again", "editorpress 2", "dump cancelledagain", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(folder.WithPrefix("wizard", "title"), Lines{" MODBUS Advance"}) << run.errors;
  EXPECT_EQ(folder.WithPrefix("again", "title"), Lines{" MODBUS Advance"});
  EXPECT_EQ(folder.WithPrefix("opened", "modified="), Lines{"0"});
  EXPECT_EQ(folder.WithPrefix("cancelled", "modified="), Lines{"0"});
  EXPECT_EQ(folder.WithPrefix("cancelled", "tree="), folder.WithPrefix("opened", "tree="));
  EXPECT_EQ(folder.WithPrefix("renamed", "modified="), Lines{"1"});
  EXPECT_EQ(folder.WithPrefix("cancelledagain", "modified="), Lines{"1"});
}

}  // namespace

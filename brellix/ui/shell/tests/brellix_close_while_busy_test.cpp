// The real Brellix asked to close while a modal editor or a transfer holds
// its project: a close request of the main window or of the project window
// is refused while the work runs, a close that cannot be refused waits for
// the work to end, and the project's own close question still comes
// afterwards. Each run is one program on its own display.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/program_sim.h"

namespace {

using namespace blxprog;
namespace fs = std::filesystem;

// A new series-0 project saved by blxcli as file; its link a serial port
// (COM3), then the steps given. Empty when blxcli failed.
std::string SavedKestoProject(Folder& folder, const Lines& steps = {}, const std::string& file = "line.blx") {
  Lines args = {"comm-settings"};
  for (const Lines& part : {Com3Link(), steps, Lines{"save", folder.File(file)}})
    args.insert(args.end(), part.begin(), part.end());
  RunResult made = folder.NewProject(args);
  EXPECT_EQ(made.exitCode, 0) << made.errors;
  return made.exitCode == 0 ? folder.File(file) : std::string();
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
  ExpectDumped(folder,
               {{"wizard", "title", {" MODBUS Advance"}},
                {"refused", "projects=", {"1"}},
                {"refused", "busy=", {"1"}},
                {"stays", "title", {" MODBUS Advance"}},
                {"waits", "title", {" MODBUS Advance"}},
                {"waiting", "projects=", {"1"}}},
               run.errors);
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
  const std::string exchange = WritePress4Exchange(folder);
  RunResult run = folder.Brellix(
      ExchangeStart(exchange),
      {"post 10069", "dialog-set 1500 Line 4", "dialog-press 1", "editorcommand 10064", "editor wizard", "quit",
       "editor waits", "answer ask 218 yes", "answer save no", "editorpress 2"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ExpectDumped(folder, {{"wizard", "title", {" MODBUS Advance"}}, {"waits", "title", {" MODBUS Advance"}}}, run.errors);
  EXPECT_NE(WholeFile(exchange + "/BLXProj.ini").find("ProjectName=Line 4\r\n"), std::string::npos)
      << WholeFile(exchange + "/BLXProj.ini");
}

// The wizard's Download to extension 3 against blxsim's Kesto controller on
// a pseudo-terminal: close requests of both windows while the transfer and
// its progress window run are refused, Exit waits; the transfer ends with
// message 17 and the module holds the block.
TEST(BrellixCloseWhileBusy, ARunningTransferRefusesCloseAndExitWaitsForIt) {
  auto sim = StartSim(SimProfileText("kesto.ini"), SimLink::Pty);
  Folder folder;
  const std::string project = SavedKestoProject(folder);
  folder.SetEnv("QRV_COM3", sim->ptyPath());
  RunResult run = folder.Brellix(
      {}, {"open " + project, "editorcommand 10064 downloaded", "editorchoose 2020 2", "editorchoose 2014 8",
           "editorpress 1", "dump during", "close", "closeproject", "dump refused", "answer save no", "quit",
           "dump waiting"});
  sim->stop();
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ExpectDumped(folder,
               {{"during", "busy=", {"1"}},
                {"during", "progress=", {"1"}},
                {"refused", "projects=", {"1"}},
                {"waiting", "projects=", {"1"}}},
               run.errors);
  EXPECT_TRUE(fs::exists(folder.File("downloaded")));
  EXPECT_NE(run.errors.find("message 17:"), std::string::npos) << run.errors;
  const std::vector<std::uint8_t> block = ParameterBlock(*sim, 0, 3);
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
  const std::string group = "p.blx/UD Link/Group List/Group List1/Group1";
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
    auto sim = StartSim(SimProfileText("kesto.ini"), SimLink::Pty);
    Folder folder;
    const std::string project = SavedKestoProject(
        folder,
        {"add", "module", "add", "grouplist", "add", "group", "0", "add", "packet", "0", "0", "1", "add", "command", "0",
         "0"},
        "p.blx");
    ASSERT_FALSE(project.empty());
    folder.SetEnv("QRV_COM3", sim->ptyPath());
    Lines script = {"open " + project};
    script.insert(script.end(), c.open.begin(), c.open.end());
    // The download, the packet editor and the upload change the project: the
    // close after the work ends without saving.
    for (const char* line :
         {"dump during", "close", "closeproject", "dump refused", "answer save no", "quit", "dump waiting"})
      script.push_back(line);
    script.insert(script.end(), c.end.begin(), c.end.end());
    RunResult run = folder.Brellix({}, script);
    sim->stop();
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    if (run.exitCode != 0) continue;
    if (std::string(c.name).find("edit") != std::string::npos) {
      EXPECT_EQ(folder.WithPrefix("shown", "title").size(), 1u) << run.errors;
    }
    ExpectDumped(folder,
                 {{"during", "busy=", {"1"}},
                  {"refused", "projects=", {"1"}},
                  {"refused", "busy=", {"1"}},
                  {"waiting", "projects=", {"1"}}},
                 run.errors);
    if (c.end.empty()) {
      EXPECT_EQ(folder.WithPrefix("during", "progress="), Lines{"1"});
    }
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
  ExpectDumped(folder,
               {{"wizard", "title", {" MODBUS Advance"}},
                {"again", "title", {" MODBUS Advance"}},
                {"opened", "modified=", {"0"}},
                {"cancelled", "modified=", {"0"}},
                {"renamed", "modified=", {"1"}},
                {"cancelledagain", "modified=", {"1"}}},
               run.errors);
  EXPECT_EQ(folder.WithPrefix("cancelled", "tree="), folder.WithPrefix("opened", "tree="));
}

}  // namespace

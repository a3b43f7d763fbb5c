// The real Brellix under Xvfb, driven by its test script: start-up cases
// (one without the script's automation library), the instance limit, the
// frame's bars, the workspace tree of new and opened projects, view
// switching, context menus and the manager query.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "common/core/app/instance_guard.h"
#include "support/program_folder.h"

extern char** environ;
namespace fs = std::filesystem;

namespace {

using namespace blxprog;

TEST(BrellixProgram, PlainStartShowsTheFrame) {
  Folder folder;
  RunResult run = folder.Brellix({}, {"dump state", "screenshot " + ShotFolder() + "/brellix_start.png", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  auto k = folder.Keys("state");
  EXPECT_EQ(k["title"], "Brellix");
  EXPECT_EQ(k["projects"], "0");
  EXPECT_EQ(k["new-enabled"], "1");
  EXPECT_EQ(k["open-enabled"], "1");
  EXPECT_EQ(k["close-enabled"], "0");
  EXPECT_EQ(folder.WithPrefix("state", "menu="), (Lines{"File", "View", "Help"}));
  EXPECT_EQ(k["panes"], "4");
  EXPECT_EQ(k["pane2"], "|230");
  EXPECT_EQ(k["pane3"], "|150");
  EXPECT_EQ(folder.WithPrefix("state", "tool="),
            (Lines{"57600 icon", "57601 icon", "57603 icon", "57602 icon", "0", "10053 icon", "0",
                   "10052 icon", "10051 icon", "0", "10055 icon", "10056 icon", "10057 icon",
                   "10058 icon", "0", "10064 icon"}));
  EXPECT_EQ(k["workspace"], "1");
  EXPECT_EQ(k["workspace-left"], "1");
  int width = std::stoi(k["workspace-width"]);
  int client = std::stoi(k["client-width"]);
  EXPECT_NEAR(width, client / 4 + 30, 8) << client;
  EXPECT_EQ(k["tab"], "Project");
  EXPECT_EQ(k["tree-id"], "10002");
  EXPECT_TRUE(folder.WithPrefix("state", "tree=").empty());
}

// With no project open, no view takes the move commands: their four
// buttons are off and drawn greyed, as Close is; New and Open stay on.
TEST(BrellixProgram, WithoutAProjectTheMoveButtonsAreOff) {
  Folder folder;
  // The picture first: the toolbar takes its buttons' states when the window is idle.
  RunResult run = folder.Brellix({}, {"picture " + ShotFolder() + "/brellix_toolbar_no_project.png", "dump state", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(folder.WithPrefix("state", "tool-enabled="),
            (Lines{"57600 1", "57601 1", "57603 0", "57602 0", "10053 0", "10052 0", "10051 0", "10055 0", "10056 0",
                   "10057 0", "10058 0", "10064 0"}));
}

TEST(BrellixProgram, ParameterErrorEndsWithACode) {
  for (const Lines& args : {Lines{"1034"}, Lines{"/tmp/project.blx"}, Lines{"abc 1 2 3"}}) {
    Folder folder;
    RunResult run = folder.Brellix(args, {"dump state", "quit"});
    EXPECT_EQ(run.exitCode, 2) << args[0];
    EXPECT_NE(run.errors.find("Brellix parameter error!"), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(folder.File("state")));
  }
}

TEST(BrellixProgram, AScriptWithoutTheAutomationLibraryEndsTheProgramWithItsReason) {
  Folder folder;
  fs::remove(folder.File("libBrellixAutomation.so"));
  RunResult run = folder.Brellix({}, {"dump state", "quit"});
  EXPECT_EQ(run.exitCode, 4) << run.errors;
  EXPECT_NE(run.errors.find("cannot load the automation library " + folder.File("libBrellixAutomation.so")),
            std::string::npos)
      << run.errors;
  EXPECT_FALSE(fs::exists(folder.File("state")));
}

TEST(BrellixProgram, ArgumentCases) {
  struct Case {
    Lines args;
    std::string projects, lock, newEnabled;
  };
  const Case cases[] = {
      {{"2052"}, "0", "0", "1"},
      {{"1033", "1", "2"}, "0", "0", "1"},
      {{"1033", "0", "0", "1", "COM1"}, "1", "0", "1"},
      {{"1033 3 0 1 COM1"}, "1", "1", "0"},
      {{"1033", "7", "0", "1"}, "0", "0", "1"},
  };
  for (const Case& c : cases) {
    Folder folder;
    RunResult run = folder.Brellix(c.args, {"dump state", "quit"});
    std::string label = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
    ASSERT_EQ(run.exitCode, 0) << label << run.errors;
    auto k = folder.Keys("state");
    EXPECT_EQ(k["projects"], c.projects) << label;
    EXPECT_EQ(k["lock"], c.lock) << label;
    EXPECT_EQ(k["new-enabled"], c.newEnabled) << label;
    EXPECT_EQ(k["open-enabled"], c.newEnabled) << label;
    // The job itself puts the project in tool mode, whatever the lock.
    if (c.projects == "1") {
      EXPECT_EQ(k["toolmode"], "1") << label;
    }
  }
}

TEST(BrellixProgram, FieldTwoClosesTheWindowAfterTheJob) {
  for (const Lines& args : {Lines{"1033", "3", "2", "x"}, Lines{"1033", "5", "2", "x"}, Lines{"1033", "-1", "2", "x"}}) {
    Folder folder;
    // No quit in the script: the program must end by itself.
    RunResult run = folder.Brellix(args, {"waitfor never-written"});
    EXPECT_EQ(run.exitCode, 0) << args[1] << run.errors;
  }
}

TEST(BrellixProgram, ThirtyThirdStartRaisesAnEarlierWindow) {
  Folder folder;
  pid_t first = folder.Start("Brellix", {}, {"waitfor go", "dump state", "quit"}, "first");
  // Wait until the first copy holds its slot and listens.
  for (int i = 0; i < 500 && !fs::exists(folder.File("run/Brellix.0.sock")); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(fs::exists(folder.File("run/Brellix.0.sock")));
  std::vector<std::unique_ptr<qrv::InstanceGuard>> others;
  for (int i = 1; i < 32; ++i) {
    others.push_back(std::make_unique<qrv::InstanceGuard>("Brellix", 32, folder.File("run")));
    ASSERT_TRUE(others.back()->Acquire());
  }
  RunResult late = folder.Brellix({}, {"dump late", "quit"});
  EXPECT_EQ(late.exitCode, 0) << late.errors;
  EXPECT_FALSE(fs::exists(folder.File("late")));
  folder.Write("go", "");
  RunResult run = folder.Wait(first, "first");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(folder.Keys("state")["raised"], "1");
}

TEST(BrellixProgram, NewProjectTreesBySeries) {
  Folder folder;
  RunResult run = folder.Brellix({}, {"new", "dump kesto", "screenshot " + ShotFolder() + "/brellix_new_kesto.png",
                                      "new", "command 57602", "command 57602", "dump closed", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(folder.WithPrefix("kesto", "tree="),
            (Lines{"0 BLX Project0 [bold] [expanded]", "  1 COM PORT Setting", "  5 UD Link [expanded]",
                   "    6 Group List", "    12 Sequence List", "  14 MODBUS Advance",
                   "  18 COM PORT History [expanded]", "    19 COM1", "    20 COM2"}));
  auto k = folder.Keys("kesto");
  EXPECT_EQ(k["projects"], "1");
  EXPECT_EQ(k["view"], "CBrellixView");
  EXPECT_EQ(k["maximized"], "1");
  EXPECT_EQ(k["title"], "Brellix");
  EXPECT_EQ(k["close-enabled"], "1");
  EXPECT_EQ(folder.WithPrefix("kesto", "menu="), (Lines{"File", "Edit", "View", "Tools", "Help"}));
  ExpectPane(k, 2, "[RS232] COM1 (9600, 8, Odd, 1) / ASCII", 230);
  EXPECT_EQ(k["pane3"], "Kesto PLC|150");
  // Closing both projects empties the tree, disables Close and clears panes 2 and 3.
  auto closed = folder.Keys("closed");
  EXPECT_EQ(closed["projects"], "0");
  EXPECT_EQ(closed["close-enabled"], "0");
  EXPECT_EQ(closed["pane2"], "|230");
  EXPECT_EQ(closed["pane3"], "|150");
  EXPECT_TRUE(folder.WithPrefix("closed", "tree=").empty());

  Folder ilkara;
  ilkara.Write("Config/Brellix.ini", "[CommConf]\nPLCSeries=2\n");
  run = ilkara.Brellix({}, {"new", "dump state", "screenshot " + ShotFolder() + "/brellix_new_ilkara.png", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(ilkara.WithPrefix("state", "tree="),
            (Lines{"0 BLX Project0 [bold] [expanded]", "  1 COM PORT Setting", "  5 UD Link [expanded]",
                   "    6 Group List", "  18 COM PORT History [expanded]", "    19 COM1", "    20 COM2"}));
  ExpectPane(ilkara.Keys("state"), 3, "IlkaraCPU800 Series", 150);
}

// A series-0 project with a module, two group lists with a group, a
// sequence and an item set, written by blxcli.
void WriteRichProject(Folder& folder, int groupLists = 2) {
  Lines args = {"--program-folder", folder.File("."), "new", "add", "module"};
  for (int i = 0; i < groupLists; ++i) args.insert(args.end(), {"add", "grouplist"});
  args.insert(args.end(), {"add", "group", "1", "add", "sequence", "add", "modadv", "save", folder.File("rich.blx")});
  RunResult run = folder.Blxcli(args);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
}

TEST(BrellixProgram, SelectingEachNodeTypeSwitchesTheView) {
  Folder folder;
  WriteRichProject(folder);
  RunResult tree = folder.Brellix({}, {"open " + folder.File("rich.blx"), "dump tree", "quit"});
  ASSERT_EQ(tree.exitCode, 0) << tree.errors;
  Lines nodes = folder.WithPrefix("tree", "tree=");
  ASSERT_GE(nodes.size(), 20u) << tree.errors;
  // Paths by node type, from the dump's indentation.
  std::map<int, std::string> pathOf;
  std::vector<std::string> stack;
  for (const std::string& line : nodes) {
    std::size_t depth = line.find_first_not_of(' ') / 2;
    std::string rest = line.substr(depth * 2);
    int type = std::stoi(rest);
    std::string text = rest.substr(rest.find(' ') + 1);
    for (const char* mark : {" [expanded]", " [bold]"}) {
      if (auto at = text.find(mark); at != std::string::npos) text.erase(at, std::string(mark).size());
    }
    stack.resize(depth);
    stack.push_back(text);
    std::string path;
    for (const std::string& part : stack) path += (path.empty() ? "" : "/") + part;
    if (!pathOf.count(type)) pathOf[type] = path;
  }
  const std::pair<int, std::string> expected[] = {
      {2, "CViewBLXCOM"},   {3, "CViewBLXCOM1"},  {4, "CViewBLXCOM2"},    {1, "CViewBLXCOMList"},
      {6, "CViewGroupList"}, {7, "CViewGroup"},    {8, "CViewCommand"},    {9, "CViewTXPacket"},
      {5, "CViewTXPacket"},  {10, "CViewRXPacket"}, {12, "CViewDeviceList"}, {13, "CViewDevice"},
      {14, "CViewModAdvList"}, {15, "CViewModAdvCnt"}, {16, "CFormCOMRead"}, {18, "CFormCOMRead"},
      {17, "CFormCOMWrite"}, {19, "CViewHistCOM1"}, {20, "CViewHistCOM2"}, {0, "CBrellixView"}};
  Lines script = {"open " + folder.File("rich.blx")};
  for (auto [type, view] : expected) {
    ASSERT_TRUE(pathOf.count(type)) << type;
    script.push_back("select " + pathOf[type]);
    script.push_back("dump sel" + std::to_string(type));
  }
  script.push_back("select " + pathOf[8]);
  script.push_back("screenshot " + ShotFolder() + "/brellix_group_selected.png");
  script.push_back("quit");
  RunResult run = folder.Brellix({}, script);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  for (auto [type, view] : expected) EXPECT_EQ(folder.Keys("sel" + std::to_string(type))["view"], view) << type;
  EXPECT_EQ(folder.Keys("sel7")["selected"], "0,-1");
  // The group is the first of the second group list.
  EXPECT_EQ(folder.Keys("sel8")["selected"], "1,0");
  EXPECT_EQ(folder.Keys("sel9")["selected"], "1,0");
  EXPECT_EQ(folder.Keys("sel2")["selected"], "-1,0");
  EXPECT_EQ(folder.Keys("sel5")["selected"], "1,0");  // kept: no switch for UD Link
}

TEST(BrellixProgram, ContextMenusAtAndBelowTheLimit) {
  Folder folder;
  WriteRichProject(folder, 7);
  RunResult run = folder.Brellix({}, {"open " + folder.File("rich.blx"), "menu rich.blx/UD Link/Group List seven",
                                "clip TYPE_GROUP_LIST", "menu rich.blx/UD Link/Group List clip",
                                "menu rich.blx/COM PORT History history", "menu rich.blx/UD Link udlink",
                                "menu rich.blx root", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(folder.Read("seven"), (Lines{"10102 &Create Group List"}));
  EXPECT_EQ(folder.Read("clip"), (Lines{"10102 &Create Group List", "0 -", "57637 &Paste"}));
  EXPECT_EQ(folder.Read("history"), (Lines{"10072 &Start COM History", "10073 S&top COM History", "0 -",
                                           "10074 &Upload COM History Data"}));
  EXPECT_EQ(folder.Read("udlink"), (Lines{"none"}));
  EXPECT_EQ(folder.Read("root"), (Lines{"10069 &Project Information"}));

  Folder full;
  WriteRichProject(full, 8);
  run = full.Brellix({}, {"open " + full.File("rich.blx"), "menu rich.blx/UD Link/Group List eight", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(full.Read("eight"), (Lines{"none"}));
}

TEST(BrellixProgram, ManagerPortQuery) {
  Folder folder;
  RunResult none = folder.Brellix({}, {"port noport", "quit"});
  ASSERT_EQ(none.exitCode, 0) << none.errors;
  EXPECT_EQ(folder.Read("noport"), (Lines{"-1"}));

  pid_t manager = folder.Start("qrvmanager", {"--socket", folder.File("run/talvex.sock")}, {}, "manager");
  std::string reported;
  for (int i = 0; i < 500 && reported.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Lines out = folder.Read("stdout-manager");
    if (!out.empty()) reported = out[0];
  }
  ASSERT_FALSE(reported.empty());
  RunResult run = folder.Brellix({}, {"port port", "quit"});
  kill(manager, SIGTERM);
  folder.Wait(manager, "manager");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(folder.Read("port"), (Lines{reported}));
}

// The tree menu's Project Information (10069) opens its dialog from the event
// loop; the dialog steps read it, type a name and press OK; Change PLC Type
// (10076) is left with Cancel and changes nothing.
TEST(BrellixProgram, DocumentDialogsThroughTheDialogSteps) {
  Folder folder;
  RunResult run = folder.Brellix(
      {}, {"new", "post 10069", "dialog-dump info", "dialog-set 1500 Plant A", "dialog-set 1501 Boiler house",
           "dialog-press 1", "dump named", "post 10076", "dialog-dump plc", "dialog-set 10077 #1", "dialog-press 2",
           "dump cancelled", "post 10078", "dump unavailable", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  Lines info = folder.Read("info");
  ASSERT_FALSE(info.empty());
  EXPECT_EQ(info[0], "dialog Project Information");
  EXPECT_NE(std::find(info.begin(), info.end(), "1500 edit BLX Project0"), info.end());
  fs::copy(folder.File("info.png"), ShotFolder() + "/brellix_project_information.png",
           fs::copy_options::overwrite_existing);
  EXPECT_EQ(folder.WithPrefix("named", "tree=").at(0), "0 Plant A [bold] [expanded]");
  Lines plc = folder.Read("plc");
  ASSERT_FALSE(plc.empty());
  EXPECT_EQ(plc[0], "dialog Change PLC Type");
  EXPECT_EQ(folder.Keys("cancelled")["pane3"], folder.Keys("named")["pane3"]);
  Lines shown = folder.WithPrefix("unavailable", "shown=");
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "dialog 141: The dialog \"BLX Module Information\" has no answer in this unattended run.");
}

// File menus list the four recent files (newest first, kept in
// Config/Brellix.ini); choosing one opens it, one that no longer opens
// leaves the list.
TEST(BrellixProgram, RecentFiles) {
  Folder folder;
  for (const char* name : {"a.blx", "b.blx"}) {
    RunResult cli = folder.Blxcli({"--program-folder", folder.File("."), "new", "save", folder.File(name)});
    ASSERT_EQ(cli.exitCode, 0) << cli.errors;
  }
  const std::string a = folder.File("a.blx"), b = folder.File("b.blx");
  RunResult run = folder.Brellix({}, {"dump empty", "open " + a, "open " + b, "dump two", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(folder.WithPrefix("empty", "file="), (Lines{"57600 &New\tCtrl+N", "57601 &Open...\tCtrl+O", "-",
                                                        "57665 E&xit\tAlt+X"}));
  Lines file = folder.WithPrefix("two", "file=");
  ASSERT_GE(file.size(), 4u);
  EXPECT_EQ(Lines(file.end() - 4, file.end()), (Lines{"57616 &1 " + b, "57617 &2 " + a, "-", "57665 E&xit\tAlt+X"}));
  auto ini = folder.Keys("Config/Brellix.ini");
  EXPECT_EQ(ini["File1"], b);
  EXPECT_EQ(ini["File2"], a);

  // The next start lists them without a project and opens the second one;
  // closed again, the menu without a project lists it first too, and its
  // first item opens the file it names.
  run = folder.Brellix({}, {"dump start", "command 57617", "dump opened", "command 57602", "dump closed",
                            "command 57616", "dump first", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(folder.WithPrefix("start", "file="),
            (Lines{"57600 &New\tCtrl+N", "57601 &Open...\tCtrl+O", "-", "57616 &1 " + b, "57617 &2 " + a, "-",
                   "57665 E&xit\tAlt+X"}));
  EXPECT_EQ(folder.Keys("opened")["projects"], "1");
  EXPECT_EQ(folder.Keys("closed")["projects"], "0");
  EXPECT_EQ(folder.WithPrefix("closed", "file="),
            (Lines{"57600 &New\tCtrl+N", "57601 &Open...\tCtrl+O", "-", "57616 &1 " + a, "57617 &2 " + b, "-",
                   "57665 E&xit\tAlt+X"}));
  EXPECT_NE(folder.Keys("first")["active"].find("a.blx"), std::string::npos) << folder.Keys("first")["active"];
  EXPECT_EQ(folder.Keys("Config/Brellix.ini")["File1"], a);

  fs::remove(b);
  run = folder.Brellix({}, {"command 57617", "dump gone", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(folder.Keys("gone")["projects"], "0");
  EXPECT_EQ(folder.WithPrefix("gone", "file="),
            (Lines{"57600 &New\tCtrl+N", "57601 &Open...\tCtrl+O", "-", "57616 &1 " + a, "-",
                   "57665 E&xit\tAlt+X"}));
}

// A project that is open already is brought to the front, not opened in a
// second window: two windows on one file would each save over the other.
TEST(BrellixProgram, OpeningAnOpenProjectAgainBringsItsWindowToTheFront) {
  Folder folder;
  RunResult cli = folder.Blxcli({"--program-folder", folder.File("."), "new", "family", "1", "save",
                                 folder.File("orunel.blx")});
  ASSERT_EQ(cli.exitCode, 0) << cli.errors;
  cli = folder.Blxcli({"--program-folder", folder.File("."), "new", "save", folder.File("kesto.blx")});
  ASSERT_EQ(cli.exitCode, 0) << cli.errors;
  const std::string orunel = folder.File("orunel.blx"), kesto = folder.File("kesto.blx");
  RunResult run = folder.Brellix({}, {"open " + orunel, "dump first", "open " + kesto, "dump second",
                                      "open " + orunel, "dump again", "open " + folder.File("./kesto.blx"),
                                      "dump spelt", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(folder.Keys("second")["projects"], "2");
  EXPECT_EQ(folder.Keys("again")["projects"], "2");
  EXPECT_EQ(folder.Keys("spelt")["projects"], "2");
  // The controller pane names the active project's controller.
  ASSERT_NE(folder.Keys("first")["pane3"], folder.Keys("second")["pane3"]);
  EXPECT_EQ(folder.Keys("again")["pane3"], folder.Keys("first")["pane3"]);
  EXPECT_EQ(folder.Keys("spelt")["pane3"], folder.Keys("second")["pane3"]);
  // Each file once in the recent list, the one brought forward last on top.
  EXPECT_EQ(folder.Keys("Config/Brellix.ini")["File1"], kesto);
  EXPECT_EQ(folder.Keys("Config/Brellix.ini")["File2"], orunel);
}

// BrellixCHS.lang beside the program translates menus (pop-ups by their
// English label, items by command id, keys kept) and dialogs (caption and
// controls by id, OK as 1) for language 2052.
TEST(BrellixProgram, LanguageBundleTranslatesMenusAndDialogs) {
  Folder folder;
  folder.Write("BrellixCHS.lang",
               "[Language]\nLanguageId=2052\n[Menu]\n&File=\xE6\x96\x87\xE4\xBB\xB6(&F)\n"
               "57600=\xE6\x96\xB0\xE5\xBB\xBA(&N)\n[Dialog 118]\nCaption=\xE5\xB7\xA5\xE7\xA8\x8B\n"
               "1=\xE7\xA1\xAE\xE5\xAE\x9A\n");
  RunResult run = folder.Brellix({"2052"}, {"new", "dump state", "post 10069", "dialog-dump info", "dialog-press 2",
                                            "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // The label without its key, as wx strips a "(&F)" mnemonic.
  EXPECT_EQ(folder.WithPrefix("state", "menu=").at(0), "\xE6\x96\x87\xE4\xBB\xB6");
  EXPECT_EQ(folder.WithPrefix("state", "file=").at(0), "57600 \xE6\x96\xB0\xE5\xBB\xBA(&N)\tCtrl+N");
  EXPECT_EQ(folder.WithPrefix("state", "file=").at(1), "57601 &Open...\tCtrl+O");
  Lines info = folder.Read("info");
  ASSERT_FALSE(info.empty());
  EXPECT_EQ(info[0], "dialog \xE5\xB7\xA5\xE7\xA8\x8B");
  EXPECT_NE(std::find(info.begin(), info.end(), "5100 button \xE7\xA1\xAE\xE5\xAE\x9A"), info.end());

  // English asks for no bundle: the same folder shows the built-in texts.
  run = folder.Brellix({"1033"}, {"dump english", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(folder.WithPrefix("english", "menu=").at(0), "File");
}

// Closing the main window while the exchange file waits: Cancel keeps the
// window, No closes without writing, Yes writes BLXProj.ini and closes.
TEST(BrellixProgram, CloseQuestionOfThePendingExchangeFile) {
  struct Case {
    const char* answer;
    bool written;
  };
  for (const Case& c : {Case{"no", false}, Case{"yes", true}, Case{"cancel", false}}) {
    Folder folder;
    const std::string exchange = WritePress4Exchange(folder);
    // The imported project is modified: after the exchange file's question
    // comes the save question, answered No (the exchange file is the point).
    Lines script = {"dump imported", "waitfor go", "pending", std::string("answer ask 218 ") + c.answer,
                    "answer save no", "command 57665", "dump after", "quit"};
    // Tool mode 1, selector 3: the exchange-folder import; field 2 is no 2, so the program stays.
    pid_t pid = folder.Start("Brellix", ExchangeStart(exchange),
                             script, "close");
    for (int i = 0; i < 500 && !fs::exists(folder.File("imported")); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(fs::exists(exchange + "/BLXProj.ini")) << c.answer;
    fs::remove(exchange + "/BLXProj.ini");
    folder.Write("go", "");
    RunResult run = folder.Wait(pid, "close");
    ASSERT_EQ(run.exitCode, 0) << c.answer << run.errors;
    EXPECT_EQ(fs::exists(exchange + "/BLXProj.ini"), c.written) << c.answer;
    // Only Cancel keeps the window for the next line.
    EXPECT_EQ(fs::exists(folder.File("after")), std::string(c.answer) == "cancel") << c.answer;
  }
}

// Started by another program under test, Brellix runs its own script
// (QRV_BRELLIX_TEST_SCRIPT) and not the one the other program was given.
TEST(BrellixProgram, OwnScriptVariableWins) {
  Folder folder;
  folder.Write("own-script", "dump own\nquit\n");
  folder.SetEnv("QRV_BRELLIX_TEST_SCRIPT", folder.File("own-script"));
  RunResult run = folder.Brellix({}, {"dump common", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(fs::exists(folder.File("own")));
  EXPECT_FALSE(fs::exists(folder.File("common")));
}

TEST(BrellixProgram, AboutBoxAndCatalogueFallback) {
  Folder folder;
  // No Chinese file ships: the English texts are used.
  RunResult run = folder.Brellix({"2052"}, {"new", "about about", "dump state", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  auto about = folder.Keys("about");
  EXPECT_EQ(about["2500"], "Version 1.0.0");
  EXPECT_EQ(about["2503"], "BLX-TOOL-0001");
  EXPECT_EQ(about["2502"], "https://www.brellix.example/");
  fs::copy(folder.File("about.png"), ShotFolder() + "/brellix_about.png", fs::copy_options::overwrite_existing);
  EXPECT_EQ(folder.Keys("state")["tab"], "Project");
  EXPECT_EQ(folder.WithPrefix("state", "tree=").at(3), "    6 Group List");

  Folder chinese;
  chinese.Write("BLXUI_CHS.ini", "[UIStr]\nStr97=\xE5\xB7\xA5\xE7\xA8\x8B\nStr178=\xE7\xBB\x84\n");
  run = chinese.Brellix({"2052"}, {"new", "dump state", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(chinese.Keys("state")["tab"], "\xE5\xB7\xA5\xE7\xA8\x8B");
  EXPECT_EQ(chinese.WithPrefix("state", "tree=").at(3), "    6 \xE7\xBB\x84");
}

}  // namespace

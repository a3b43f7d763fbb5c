/*
 * Runs ProjectFlow against a fake host and scripted prompts to check which boxes appear, in what
 * order, and what becomes of the open modules. The prompts write a tag for each call into a single
 * list, so the order between different boxes can be compared. Files go to temporary folders, and
 * the recent list is read back from the settings store to show what outlives a run. A recurring
 * rule is that a cancelled question, a failed save or a refused file leaves the open modules
 * alone.
 */
#include "host/core/project_flow.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "host/core/project_session.h"
#include "platform/file_util.h"
#include "platform/settings_store.h"
#include "platform/tests/temp_dir.h"
#include "platform/tests/unreadable_files.h"
#include "project_fake_host.h"

using namespace qrv::host;

namespace {

// Answers from preset fields instead of showing anything. A test sets the answers first, calls the
// flow, then compares the log in shown.
class FakePrompts : public ProjectPrompts {
 public:
  SaveAnswer answer = SaveAnswer::Cancel;
  // An empty optional plays the user cancelling the dialog, which is the default for both paths.
  std::optional<std::string> savePath;
  std::optional<std::string> openPath;
  std::vector<std::string> shown;

  SaveAnswer AskSaveChanges() override {
    shown.push_back("514");
    return answer;
  }
  std::optional<std::string> ChooseSavePath(const std::string& offeredName) override {
    shown.push_back("save dialog");
    offered.push_back(offeredName);
    return savePath;
  }
  // Kept apart from shown, so a test can check the offered names without mixing them into the
  // order of the boxes.
  std::vector<std::string> offered;
  std::optional<std::string> ChooseOpenPath() override {
    shown.push_back("open dialog");
    return openPath;
  }
  void ShowProjectInvalid() override { shown.push_back("516"); }
  void ShowFileError(const std::string& text) override {
    shown.push_back("file error");
    fileError = text;
  }
  std::string fileError;
};

class ProjectFlowTest : public ::testing::Test {
 protected:
  // The settings folder is redirected before m_recent.Load, so the recent list comes from the
  // empty temporary folder and not from the user's own settings.
  void SetUp() override {
    ::setenv("QRV_CONFIG_HOME", m_config.Path().c_str(), 1);
    m_host.table = {{"0204", {"KQ-40", "KQ-40.dll"}}, {"0405", {"KQ-30", "KQ-30.dll"}}};
    m_recent.Load();
    // A sound project with one item the table knows. Tests that need a bad file overwrite it or
    // write another.
    ASSERT_TRUE(platform::WriteFileAtomic(m_project, EncodeProject({{"0405", "KQ-30", {7}}})));
  }

  TempDir m_config;
  TempDir m_dir;
  // Initialised from m_dir, so it has to be declared after it; members are built in declaration
  // order.
  std::string m_project = m_dir.File("saved.qrv");
  FakeProjectHost m_host;
  FakePrompts m_prompts;
  RecentProjects m_recent;
  // Built from the host, prompts and recent list above, so it stays last among the members.
  ProjectFlow m_flow{m_host, m_prompts, m_recent};
};

}  // namespace

TEST_F(ProjectFlowTest, NothingOpenLoadsWithoutAsking) {
  m_flow.OpenProjectFromShell(m_project);
  EXPECT_TRUE(m_prompts.shown.empty());
  // The host starts without documents, so there is nothing to save and the question is skipped.
  EXPECT_EQ(m_host.openedCodes, std::vector<std::string>{"0405"});
  EXPECT_EQ(m_recent.Paths(), std::vector<std::string>{m_project});
}

// Walks the answers to the save question, with a save dialog that is confirmed or cancelled after
// Yes. The old modules may be closed only after No or a save that succeeded.
TEST_F(ProjectFlowTest, AnswersToSaveChanges) {
  struct Case {
    SaveAnswer answer;
    bool saveDialogGivesPath;
    bool loads;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {SaveAnswer::Cancel, true, false, {"514"}},
      {SaveAnswer::No, true, true, {"514"}},
      {SaveAnswer::Yes, true, true, {"514", "save dialog"}},
      // A save that did not happen keeps the open modules.
      {SaveAnswer::Yes, false, false, {"514", "save dialog"}},
  };
  for (const auto& c : cases) {
    // Each case gets its own host and prompts, so counts and logs start from zero; only the recent
    // list is shared.
    FakeProjectHost host;
    host.table = m_host.table;
    host.OpenDocument("0204");
    host.Doc("KQ-40").state = {1};
    FakePrompts prompts;
    prompts.answer = c.answer;
    // The Cancel and No cases have a path ready as well, so a save dialog shown by mistake would
    // succeed and appear in shown.
    if (c.saveDialogGivesPath) prompts.savePath = m_dir.File("before.qrv");
    ProjectFlow flow(host, prompts, m_recent);
    flow.OpenProjectFromShell(m_project);
    EXPECT_EQ(prompts.shown, c.shown);
    EXPECT_EQ(host.closeAllCount, c.loads ? 1 : 0);
    // The module opened during setup went through OpenDocument and is not logged, so 0405 can only
    // come from loading the project.
    EXPECT_EQ(host.openedCodes, c.loads ? std::vector<std::string>{"0405"} : std::vector<std::string>{});
    // Only a project opened counts: a cancel or a save that failed opens none.
    EXPECT_EQ(flow.ProjectsOpened(), c.loads ? 1u : 0u);
  }
  // The Yes case saved the module before closing it.
  const auto saved = *platform::ReadFileBytes(m_dir.File("before.qrv"));
  // Only the confirmed Yes case reaches the save dialog with a path, so before.qrv holds that
  // case's module.
  const auto decoded = DecodeProject(saved.data(), saved.size());
  ASSERT_EQ(decoded.items.size(), 1u);
  EXPECT_EQ(decoded.items[0].title, "KQ-40");
}

TEST_F(ProjectFlowTest, OpenCommandAsksThenShowsTheOpenDialog) {
  m_host.OpenDocument("0204");
  m_prompts.answer = SaveAnswer::No;
  m_prompts.openPath = m_project;
  m_flow.OnFileOpen();
  EXPECT_EQ(m_prompts.shown, (std::vector<std::string>{"514", "open dialog"}));
  // KQ-40 is gone from the list, which shows that the old module was closed and not merely joined
  // by the new one.
  EXPECT_EQ(m_host.OpenDocumentTitles(), std::vector<std::string>{"KQ-30"});
}

// The reverse order of OnFileOpen: here the file dialog comes first and the save question follows
// only once a path is chosen.
TEST_F(ProjectFlowTest, FrameworkOpenChoosesTheFileBeforeAsking) {
  m_host.OpenDocument("0204");
  m_prompts.answer = SaveAnswer::No;
  // A cancelled dialog asks nothing and closes nothing.
  m_flow.OnFrameworkOpen();
  EXPECT_EQ(m_prompts.shown, std::vector<std::string>{"open dialog"});
  EXPECT_EQ(m_host.closeAllCount, 0);
  // The log is cleared between the two runs so that the second comparison sees its own boxes only.
  m_prompts.shown.clear();
  m_prompts.openPath = m_project;
  m_flow.OnFrameworkOpen();
  EXPECT_EQ(m_prompts.shown, (std::vector<std::string>{"open dialog", "514"}));
  EXPECT_EQ(m_host.OpenDocumentTitles(), std::vector<std::string>{"KQ-30"});
}

TEST_F(ProjectFlowTest, InvalidAndMissingFilesAreReported) {
  auto bytes = *platform::ReadFileBytes(m_project);
  // Offset 20 is the top byte of the item count, which starts at 17. The checksum is left as it
  // was, so it no longer matches.
  bytes[20] ^= 1;
  ASSERT_TRUE(platform::WriteFileAtomic(m_project, bytes));
  EXPECT_FALSE(m_flow.LoadProject(m_project));
  EXPECT_FALSE(m_flow.LoadProject(m_dir.File("gone.qrv")));
  // A file that can be read but not accepted gives 516; one that cannot be read gives the file
  // error with its text.
  EXPECT_EQ(m_prompts.shown, (std::vector<std::string>{"516", "file error"}));
  // The path is named once, with the system's reason.
  EXPECT_EQ(m_prompts.fileError, "Cannot open " + m_dir.File("gone.qrv") + ": No such file or directory");
  EXPECT_TRUE(m_host.openedCodes.empty());
}

// Guards the rule that a project is checked as a whole before anything is closed. Loading item by
// item would close KQ-40 and open 0405 before reaching 9999.
TEST_F(ProjectFlowTest, ARefusedProjectLeavesTheOpenModulesAsTheyWere) {
  // A sound checksum, a first item the table knows and a second it lacks.
  const std::string refused = m_dir.File("refused.qrv");
  ASSERT_TRUE(platform::WriteFileAtomic(
      refused, EncodeProject({{"0405", "KQ-30", {7}}, {"9999", "KQ-99", {}}})));
  struct Case {
    const char* name;
    bool viaOpenCommand;
    std::vector<std::string> shown;
  };
  // The same file is refused on both routes, but File Open has to ask before it knows the path, so
  // 514 and the dialog come first there.
  const Case cases[] = {
      // Checked before the question: nothing is asked about a file that is refused.
      {"shell or Ctrl+O", false, {"516"}},
      {"File Open (asks first)", true, {"514", "open dialog", "516"}},
  };
  for (const auto& c : cases) {
    FakeProjectHost host;
    host.table = m_host.table;
    host.OpenDocument("0204");
    FakePrompts prompts;
    // No would permit closing the modules, so it is the refusal of the file that keeps them, not
    // the answer.
    prompts.answer = SaveAnswer::No;
    prompts.openPath = refused;
    RecentProjects recent;
    ProjectFlow flow(host, prompts, recent);
    if (c.viaOpenCommand) {
      flow.OnFileOpen();
    } else {
      flow.OpenProjectFromShell(refused);
    }
    EXPECT_EQ(prompts.shown, c.shown) << c.name;
    EXPECT_EQ(host.closeAllCount, 0) << c.name;
    EXPECT_TRUE(host.openedCodes.empty()) << c.name;
    EXPECT_EQ(host.OpenDocumentTitles(), std::vector<std::string>{"KQ-40"}) << c.name;
    EXPECT_TRUE(host.OpenModules().Contains("KQ-40.dll")) << c.name;
    // A refused project must not enter the recent list either.
    EXPECT_TRUE(recent.Paths().empty()) << c.name;
  }
}

TEST_F(ProjectFlowTest, AModuleThatStoresNothingIsSavedWithoutANotice) {
  m_host.OpenDocument("0204");
  m_host.Doc("KQ-40").storesState = false;
  m_prompts.savePath = m_dir.File("out.qrv");
  EXPECT_TRUE(m_flow.SaveProject());
  EXPECT_EQ(m_prompts.shown, (std::vector<std::string>{"save dialog"}));
  const auto file = *platform::ReadFileBytes(*m_prompts.savePath);
  const auto decoded = DecodeProject(file.data(), file.size());
  ASSERT_EQ(decoded.items.size(), 1u);
  // The item stays in the file with an empty state, so the module itself is still reopened later.
  EXPECT_TRUE(decoded.items[0].state.empty());
}

TEST_F(ProjectFlowTest, RecentFilesKeepFourMostRecentFirstAcrossRuns) {
  // After e the list is e, d, c, b and a has dropped out. Adding c again moves it to the front
  // without a duplicate: c, e, d, b.
  for (const char* name : {"a.qrv", "b.qrv", "c.qrv", "d.qrv", "e.qrv", "c.qrv"}) {
    m_recent.Add(m_dir.File(name));
  }
  // A second object stands for the next program run. It sees only what Add wrote to the settings
  // store.
  RecentProjects nextRun;
  nextRun.Load();
  EXPECT_EQ(nextRun.Paths(), (std::vector<std::string>{m_dir.File("c.qrv"), m_dir.File("e.qrv"),
                                                        m_dir.File("d.qrv"), m_dir.File("b.qrv")}));
  // A file that no longer opens leaves the list.
  ProjectFlow flow(m_host, m_prompts, nextRun);
  // None of these files was created, so the load fails and e is removed. A fresh Load then finds
  // c, d, b, with d at index 1.
  flow.LoadProject(m_dir.File("e.qrv"));
  RecentProjects third;
  third.Load();
  EXPECT_EQ(third.Paths().size(), 3u);
  EXPECT_EQ(third.Paths()[1], m_dir.File("d.qrv"));
}

TEST_F(ProjectFlowTest, SaveOffersTheNameOfTheProjectLastOpenedOrSaved) {
  // No project yet.
  m_prompts.savePath = std::nullopt;
  // The offered name is recorded even though the dialog is cancelled, which gives the first entry
  // in the list compared at the end.
  EXPECT_FALSE(m_flow.SaveProject());
  // Opened from a file: its name.
  m_flow.OpenProjectFromShell(m_project);
  m_prompts.savePath = m_dir.File("other.qrv");
  EXPECT_TRUE(m_flow.SaveProject());
  // Saved under another name: that one.
  m_prompts.savePath = std::nullopt;
  // Cancelled again, because this call is only there to see which name the dialog offers after the
  // save as other.qrv.
  EXPECT_FALSE(m_flow.SaveProject());
  EXPECT_EQ(m_prompts.offered, (std::vector<std::string>{"Untitled.qrv", "saved.qrv", "other.qrv"}));
}

TEST(ProjectSavePath, ExtensionIsAddedOnlyToANameWithoutOne) {
  struct Case {
    std::string typed;
    std::string path;
    bool added;
  };
  // Any extension typed by the user is kept, so plant.v2 does not become plant.v2.qrv. Only the
  // last path component is searched for a dot.
  const Case cases[] = {
      {"/home/u/plant", "/home/u/plant.qrv", true},
      {"/home/u/plant.qrv", "/home/u/plant.qrv", false},
      {"/home/u/plant.v2", "/home/u/plant.v2", false},
      {"/home/u.d/plant", "/home/u.d/plant.qrv", true},  // a dot in a folder is no extension
  };
  for (const auto& c : cases) {
    const SaveTarget target = CompleteSavePath(c.typed);
    EXPECT_EQ(target.path, c.path) << c.typed;
    EXPECT_EQ(target.extensionAdded, c.added) << c.typed;
  }
}

// Writes that fail are told, naming the file: a project saved where a file
// has a folder's name, and the recent files when the settings store cannot
// be written (a folder in its place). Both stop root too.
TEST_F(ProjectFlowTest, FailedWritesAreToldNamingTheFile) {
  ASSERT_TRUE(platform::WriteFileAtomic(m_dir.File("plain"), "x", 1));
  // The table is reduced to the one module that the project loaded further down needs.
  m_host.table = {{"0405", {"KQ-30", "KQ-30.dll"}}};
  m_prompts.savePath = m_dir.File("plain/p.qrv");
  EXPECT_FALSE(m_flow.SaveProject());
  EXPECT_EQ(m_prompts.fileError, "Could not write \"" + m_dir.File("plain/p.qrv") + "\": Not a directory.");

  const std::string settings = platform::SettingsStore::FilePath(platform::SettingsRoot::CurrentUser);
  // The settings file is removed first so that a folder can be created under the same path, which
  // makes the later write fail.
  std::filesystem::remove_all(settings);
  ASSERT_TRUE(platform::MakeDirectories(settings));
  m_prompts.fileError.clear();
  // The load still counts as a success: the module is open, and the failed write of the recent
  // list is only reported.
  EXPECT_TRUE(m_flow.LoadProject(m_project));
  EXPECT_EQ(m_host.openedCodes, std::vector<std::string>{"0405"});
  EXPECT_EQ(m_prompts.fileError, "Could not write \"" + settings + "\": Is a directory.");
}

// A named pipe, a device or a file without end picked as a project: the box
// names the file and why, at once, and nothing opens.
TEST_F(ProjectFlowTest, WhatIsNoProjectFileIsToldAtOnce) {
  for (const auto& c : MakeUnreadableFiles(m_dir.Path(), "plant", ".qrv")) {
    SCOPED_TRACE(c.kind);
    m_prompts.shown.clear();
    // Starts as true so that the check below passes only if LoadProject ran and returned false.
    bool loaded = true;
    // The time limit matters because reading a pipe nobody writes to, or a file without end, could
    // otherwise go on forever.
    EXPECT_LT(TimeRead([&] { loaded = m_flow.LoadProject(c.path); }), kRefusalBound);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(m_prompts.shown, (std::vector<std::string>{"file error"}));
    // rfind with position 0 tests for a prefix, so the message may go on after the reason.
    EXPECT_EQ(m_prompts.fileError.rfind("Cannot open " + c.path + ": " + c.why, 0), 0u) << m_prompts.fileError;
  }
  EXPECT_TRUE(m_host.openedCodes.empty());
}

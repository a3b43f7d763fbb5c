// The other document commands: link settings, import of a project file,
// project information and controller type, return to default, the history
// commands, and which commands are enabled.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/core/ini/ini.h"
#include "support/command_fixture.h"

namespace blxtest {
namespace {

using namespace blx;
using Lines = std::vector<std::string>;

// Calls the commands of CBrellixDoc directly and checks what they change in the records and what
// they ask of the fixture's shell, dialogs, notifier, ports and device. Answers are queued before
// a command runs: a dialog that finds its queue empty acts as cancelled, and device.results holds
// what a transfer routine returns. These objects outlive the single document and keep logs of what
// was asked of them, so tests with several cases reset them in between.
class DocumentCommands : public CommandFixture {
 protected:
  // Returns the raw text of the settings file. Binary mode leaves the line ends alone and the
  // buffer iterators keep white space, so two results can be compared byte for byte. A file that
  // cannot be opened gives an empty string.
  std::string ReadConfig() {
    std::ifstream in(shell.configFolder + "/Brellix.ini", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

TEST_F(DocumentCommands, UpdateRules) {
  struct Case {
    int family;
    bool toolMode;
    bool module;
    bool download, wizard, fileCommands, plcType;
  };
  // Kesto has every command enabled in both modes, and Ilkara has neither download nor wizard even
  // with a module. The two Orunel rows differ in tool mode and in the module at once, so the table
  // alone does not tell which of them turns download off.
  const Case cases[] = {
      {kKesto, false, false, false, true, true, true},   {kKesto, true, true, true, true, true, true},
      {kOrunel, false, true, true, true, true, false},   {kOrunel, true, false, false, true, false, false},
      {kIlkara, false, false, false, false, true, false}, {kIlkara, true, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "family " << c.family << " tool " << c.toolMode << " module " << c.module);
    auto doc = Doc(c.family);
    doc->SetToolMode(c.toolMode);
    if (c.module) doc->Parts().edits.AddModule();
    shell.log.clear();
    EXPECT_EQ(doc->OnUpdateDownload(), c.download);
    // Asking whether download is enabled has a side effect: both link-status entries go to the
    // shell, but only when the answer is yes.
    EXPECT_EQ(shell.log, c.download ? (Lines{"link-status 2", "link-status 3"}) : Lines{});
    EXPECT_EQ(doc->OnUpdateModbusAdvanceWizard(), c.wizard);
    EXPECT_EQ(doc->OnUpdateFileNew(), c.fileCommands);
    EXPECT_EQ(doc->OnUpdateFileNew(), c.fileCommands);
    EXPECT_EQ(doc->OnUpdateFileNew(), c.fileCommands);
    EXPECT_EQ(doc->OnUpdateChangePlcType(), c.plcType);
  }
}

TEST_F(DocumentCommands, CommSettingsCancelLeavesTheFileAndOkWritesIt) {
  auto doc = Doc(kKesto);
  const std::string before = ReadConfig();
  // No answer is queued, so the dialog counts as cancelled and the file must stay exactly as it
  // was.
  doc->OnCommSettings();
  EXPECT_EQ(ReadConfig(), before);
  EXPECT_EQ(dialogs.log, (Lines{"dialog 110"}));

  CommSettingWords words;
  words.CommType = 1;
  words.SlaveID = 4;
  // The top bit is set, so as a signed 32-bit number the value is negative: 0xC0A80105 -
  // 0x100000000 = -1062731515, which is the form expected in the file.
  words.IPAddr = static_cast<std::int32_t>(0xC0A80105);
  words.IPPort = 5020;
  words.CommSpeed = 2;
  dialogs.commSettings.push_back(words);
  doc->SetModifiedFlag(false);
  doc->OnCommSettings();
  EXPECT_EQ(doc->Parts().records.comm[kSlaveID], 4);
  EXPECT_EQ(doc->Parts().records.comm[kIPPort], 5020);
  EXPECT_EQ(doc->Parts().records.comm[kCommSpeed], 2);
  // Link settings go to the settings file, so changing them does not mark the project as having
  // something to save.
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(shell.log, (Lines{"link-status 2", "link-status 3"}));
  const std::string after = ReadConfig();
  EXPECT_NE(after.find("IPPort=5020"), std::string::npos);
  EXPECT_NE(after.find("IPAddr=-1062731515"), std::string::npos);
}

// The MODBUS Advance wizard's Setup asks for it as a window change.
TEST_F(DocumentCommands, ACommSettingsChangeStoresTheLinkSettingsAtOnce) {
  auto doc = Doc(kKesto);
  CommSettingWords words;
  words.CommType = 1;
  words.SlaveID = 7;
  words.AutoRetry = 2;
  words.Timeout = 300;
  words.IPAddr = 0x7F000001;
  words.IPPort = 5020;
  words.ComPortNum = 4;
  words.BaudRate = 19200;
  words.Format = 3;
  words.TransMode = 1;
  words.CommSpeed = 1;
  dialogs.commSettings.push_back(words);
  WindowChange change;
  change.commSettings = true;
  shell.log.clear();
  doc->ShowWindowChange(change);
  // A reference into the live records, so the check after the cancelled call sees the values of
  // that moment and not an old copy.
  const CommParam& comm = doc->Parts().records.comm;
  EXPECT_EQ(comm[kCommType], 1);
  EXPECT_EQ(comm[kSlaveID], 7);
  EXPECT_EQ(comm[kIPPort], 5020);
  EXPECT_EQ(comm[kBaudRate], 19200);
  EXPECT_EQ(comm[kCommSpeed], 1);
  EXPECT_EQ(shell.log, (Lines{"link-status 2", "link-status 3"}));
  // Read from disk right after the change, with the document neither saved nor closed, which shows
  // that the values were written at once.
  const CIni ini(shell.configFolder + "/Brellix.ini");
  EXPECT_EQ(ini.GetString("CommConf", "SlaveID"), "7");
  EXPECT_EQ(ini.GetString("CommConf", "IPPort"), "5020");
  // A cancelled Communication Setting changes nothing.
  doc->ShowWindowChange(change);
  EXPECT_EQ(comm[kSlaveID], 7);
  // Still the two lines of the first call: a cancelled dialog does not report the link status
  // again.
  EXPECT_EQ(shell.log.size(), 2u);
}

TEST_F(DocumentCommands, ImportReplacesTheProjectOnlyWithAFileThatReads) {
  auto source = Doc(kKesto);
  source->Parts().edits.AddModule();
  source->Parts().edits.AddModule();
  source->Parts().edits.AddGroupList();
  const std::string good = TempPath("Other.blx");
  ASSERT_TRUE(source->OnSaveDocument(good));
  const std::string bad = TempPath("Broken.blx");
  // The unnamed stream is closed at the end of this statement, so the text is in the file before
  // the import reads it.
  std::ofstream(bad) << "not a project";

  auto doc = Doc(kKesto);
  // The sequence marks the old contents. It has to survive the failed imports and be gone after
  // the good one, which shows that an import replaces the project and does not merge into it.
  doc->Parts().edits.AddSequence();
  doc->SetModifiedFlag(false);
  doc->OnImport();  // cancelled
  EXPECT_EQ(dialogs.log.back(), "open-file Brellix Project Files (*.blx)|*.blx||");
  // One file opens but holds no project, the other does not exist. Each leaves the records alone
  // and gives one message, which makes the 2 checked after the loop; the cancelled import adds
  // none.
  for (const std::string& path : {bad, TempPath("Missing.blx")}) {
    dialogs.files.push_back(path);
    doc->OnImport();
    EXPECT_EQ(doc->Parts().records.Sequences().Count(), 1) << path;
    EXPECT_EQ(doc->Parts().records.Modules().Count(), 0) << path;
  }
  EXPECT_EQ(notifier.log.size(), 2u);
  dialogs.files.push_back(good);
  doc->OnImport();
  EXPECT_EQ(doc->Parts().records.Modules().Count(), 2);
  EXPECT_EQ(doc->Parts().records.GroupLists().Count(), 1);
  EXPECT_EQ(doc->Parts().records.Sequences().Count(), 0);
  // The imported contents start out as unmodified, although they differ from what the document
  // held before.
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocumentCommands, ProjectInformationAndPlcTypeAreChangesToSave) {
  auto doc = Doc(kKesto);
  doc->SetProjectName("Line");
  doc->SetProjectDescription("Hall 2");
  // Clears the flag after the setters, so that what is seen later comes from the dialog command
  // alone.
  doc->SetModifiedFlag(false);
  doc->OnProjectInfo();
  // The dialog receives the current name and description, and cancelling it leaves the flag
  // untouched.
  EXPECT_EQ(dialogs.log.back(), "dialog 118 Line | Hall 2");
  EXPECT_FALSE(doc->IsModified());
  dialogs.projectInformation.push_back({"Line 3", "Hall 3"});
  doc->OnProjectInfo();
  EXPECT_EQ(doc->ProjectName(), "Line 3");
  EXPECT_EQ(doc->ProjectDescription(), "Hall 3");
  EXPECT_TRUE(doc->IsModified());

  struct Case {
    int family;
    int member;
  };
  // The chosen type ends up in a different comm member for each family, so the member is part of
  // the case. The first call in each pass has no answer queued and must change nothing.
  for (const Case& c : {Case{kKesto, kKestoModelGroup}, Case{kOrunel, kOrunelCpuSeries}}) {
    auto d = Doc(c.family);
    d->SetModifiedFlag(false);
    d->OnChangePlcType();
    EXPECT_FALSE(d->IsModified());
    dialogs.plcTypes.push_back(1);
    d->OnChangePlcType();
    EXPECT_EQ(d->Parts().records.comm[c.member], 1);
    EXPECT_TRUE(d->IsModified());
  }
}

TEST_F(DocumentCommands, ReturnToDefaultReportsItsResult) {
  struct Case {
    int family;
    long long result;
    int message;
    Lines calls;
  };
  // A result of 1 gives message 76 and -1 gives 78. Kesto writes a control register before it
  // restores, and a failed restore changes the message but not the calls. Ilkara makes one call,
  // which ends with the rack 2 and slot 5 chosen in the dialog.
  const Case cases[] = {
      {kKesto, 1, 76, {"WriteControlRegisterByPlc 3 0 103", "RestoreDefaultsByPlc 3 0 103"}},
      {kKesto, -1, 78, {"WriteControlRegisterByPlc 3 0 103", "RestoreDefaultsByPlc 3 0 103"}},
      {kIlkara, -1, 78, {"RestoreDefaultsByManager 1 0 2 5"}},
  };
  shell.talvexPort = 47000;
  for (const Case& c : cases) {
    // Assigning a fresh object drops the log and results of the previous case, while the device
    // itself stays at the same address.
    device = DeviceTransfers();
    notifier.log.clear();
    auto doc = Doc(c.family);
    device.results["RestoreDefaultsByPlc"] = c.result;
    device.results["RestoreDefaultsByManager"] = c.result;
    dialogs.kestoModules.push_back(4);
    dialogs.rackSlots.push_back({2, 5});
    doc->OnReturnToDefault();
    EXPECT_EQ(device.log, c.calls);
    EXPECT_EQ(notifier.MessageIds(), (std::vector<int>{c.message}));
    // The link opened for the transfer has to be closed again, after a failed restore too.
    EXPECT_EQ(ports.open, 0);
    // Both kinds of answer were queued but a family takes only its own, so the one left over would
    // otherwise answer a dialog of a later case.
    dialogs.kestoModules.clear();
    dialogs.rackSlots.clear();
  }
  // A link that does not open ends it after its own message.
  notifier.log.clear();
  ports.failSerial = true;
  auto doc = Doc(kKesto);
  dialogs.kestoModules.push_back(4);
  doc->OnReturnToDefault();
  EXPECT_EQ(notifier.MessageIds(), (std::vector<int>{1}));
}

TEST_F(DocumentCommands, HistoryCommandsSwitchToThePortOneHistory) {
  struct Case {
    const char* name;
    std::function<void(CBrellixDoc&)> run;
    const char* routine;
    bool fails, linkFails;
    std::vector<int> messages;
    bool switched;
  };
  // A routine that answers 0 leaves the current view, whereas a link that does not open gives
  // message 1 and still ends in the history view. Cases that succeed need no entry in
  // device.results.
  const Case cases[] = {
      {"start", [](CBrellixDoc& d) { d.SwitchComHistory(true); }, "SendShortCommandByPlc", false, false, {61}, true},
      {"stop fails", [](CBrellixDoc& d) { d.SwitchComHistory(false); }, "SendShortCommandByPlc", true, false, {64},
       false},
      {"upload", [](CBrellixDoc& d) { d.OnUploadComHistory(); }, "UploadHistoryByPlc", false, false, {18}, true},
      {"upload fails", [](CBrellixDoc& d) { d.OnUploadComHistory(); }, "UploadHistoryByPlc", true, false, {32}, false},
      {"no link", [](CBrellixDoc& d) { d.SwitchComHistory(true); }, "SendShortCommandByPlc", false, true, {1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    device = DeviceTransfers();
    notifier.log.clear();
    shell.log.clear();
    ports.failSerial = c.linkFails;
    auto doc = Doc(kKesto);
    if (c.fails) device.results[c.routine] = 0;
    dialogs.kestoModules.push_back(2);
    c.run(*doc);
    EXPECT_EQ(notifier.MessageIds(), c.messages);
    EXPECT_EQ(shell.log, c.switched ? Lines{"view 19"} : Lines{});
    if (c.switched) {
      // The switch leaves list at -1 but item at 0, unlike a cleared selection after the wizard,
      // where both are -1.
      EXPECT_EQ(doc->Parts().selection.list, -1);
      EXPECT_EQ(doc->Parts().selection.item, 0);
    }
  }
  // The device was reset at the start of the last pass, so this looks at the case without a link
  // alone: no transfer routine may run then.
  EXPECT_EQ(device.log, Lines{});
}

// Family 2 starts and stops with the Orunel dialog but uploads with its own.
TEST_F(DocumentCommands, IlkaraHistoryDialogs) {
  shell.talvexPort = 47000;
  auto doc = Doc(kIlkara);
  // Each command asks for rack and slot anew and uses up one answer; with fewer queued, the later
  // commands would be cancelled.
  dialogs.rackSlots = {{1, 2}, {1, 2}, {1, 2}};
  doc->SwitchComHistory(true);
  doc->SwitchComHistory(false);
  doc->OnUploadComHistory();
  EXPECT_EQ(dialogs.log, (Lines{"dialog 130", "dialog 130", "dialog 132"}));
  // Rack 1 and slot 2 from the dialog stand in the third and fourth place. The short command ends
  // with 1 for start and 0 for stop, and the first number goes up with each transfer.
  EXPECT_EQ(device.log, (Lines{"SendShortCommandByManager 1 0 1 2 1", "SendShortCommandByManager 2 0 1 2 0",
                               "UploadHistoryByManager 3 0 1 2"}));
}

TEST_F(DocumentCommands, WizardByFamily) {
  for (int family : {kKesto, kOrunel, kIlkara}) {
    auto doc = Doc(family);
    doc->OnModbusAdvanceWizard();
  }
  // Three families but two lines: Ilkara, for which UpdateRules expects the wizard to be disabled,
  // must not reach the device even when the command is called directly.
  EXPECT_EQ(device.log, (Lines{"DownloadModAdvWizard", "DownloadModAdvWizardByManager"}));
}

// What the wizard returns for the window the document shows: a tree made
// anew (a new root node), no selection, the project's view.
TEST_F(DocumentCommands, WizardShowsWhatTheRouteChanged) {
  struct Case {
    WindowChange change;
    bool newRoot;
    int list;
    Lines views;
  } cases[] = {
      {{}, false, 2, {}},
      {{.clearSelection = true, .showView = 0}, false, -1, {"view 0"}},
      {{.rebuildTree = true, .clearSelection = true, .showView = 0}, true, -1, {"view 0"}},
  };
  for (const Case& c : cases) {
    for (int family : {kKesto, kOrunel}) {
      auto doc = Doc(family);
      // Starts from a real selection, so that an empty change can be seen to keep 2 and 3 while a
      // clearing one turns both into -1.
      doc->Parts().selection = {2, 3};
      const TreeItem root = doc->RootNode();
      // The device's wizard hands this change back, so it must be in place before the command
      // runs; the document then applies it to its own window.
      device.wizardChange = c.change;
      shell.log.clear();
      doc->OnModbusAdvanceWizard();
      EXPECT_EQ(doc->RootNode() != root, c.newRoot) << family;
      EXPECT_EQ(doc->Parts().selection.list, c.list) << family;
      EXPECT_EQ(doc->Parts().selection.item, c.list == -1 ? -1 : 3) << family;
      Lines views;
      // The shell logs other calls as well, such as the link status, so only the lines that start
      // with view are compared.
      for (const auto& line : shell.log)
        if (line.rfind("view", 0) == 0) views.push_back(line);
      EXPECT_EQ(views, c.views) << family;
    }
  }
}

}  // namespace
}  // namespace blxtest

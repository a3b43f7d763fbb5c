// Recording forms of the document's services: they keep every call as a
// line of text, answer from what a test set up (no answer is Cancel), and
// hold a tree and a clipboard in memory. Tests and blxcli use them, and an
// open project (OpenProject) stands them in for a service its maker does not
// hand it.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "brellix/core/services.h"
#include "brellix/core/transfer_routes.h"

namespace blx {

class RecordingNotifier : public Notifier {
 public:
  std::string UiText(int id) override;
  void Message(int id, const std::string& arg1, const std::string& arg2) override;
  Answer Ask(int uiTextId, Buttons buttons) override;
  Answer AskText(const std::string& text, Buttons buttons) override;
  void FileError(const std::string& path, const std::string& reason) override;
  void WriteFailed(const std::string& path, const std::string& reason) override;

  std::map<int, std::string> uiTexts;   // texts a test gives; others are empty
  std::deque<Answer> answers;           // next answers to questions
  std::vector<std::string> log;         // "message 13 8", "ask 218", "ask-text <text>", "file-error <path>: <reason>",
                                        // "write-failed Could not write ..."
  std::vector<int> MessageIds() const;
  // Runs while a message box is up (after its line is logged).
  std::function<void(int id)> onMessage;
};

class RecordingProgress : public ProgressSink {
 public:
  void GoModal(const std::string& title) override;
  void SetRange(int lower, int upper, int step) override;
  void SetText(const std::string& text) override;
  void SetPos(int pos) override;
  void StepIt() override;
  void ShowCancelButton() override;
  bool PeekAndPump(bool escCancels) override;
  void Close() override;

  int PumpIntervalMs() const override { return pumpIntervalMs; }

  int cancelAfterPumps = -1;  // cancel on that pump (counting from 1); -1 never
  int pumpIntervalMs = 0;     // as a window that must be served during waits
  int pumps = 0;
  std::vector<std::string> log;
};

// Time moves only by the sleeps.
class RecordingClock : public Clock {
 public:
  void Sleep(int milliseconds) override;
  std::int64_t NowMs() override { return nowMs; }
  std::tm LocalTime() override { return localTime; }

  std::int64_t nowMs = 0;
  std::tm localTime{};
  std::vector<int> sleeps;
};

class RecordingTree : public TreeSink {
 public:
  struct Node {
    int type = 0;
    std::string text;
    TreeItem parent = 0;
    std::vector<TreeItem> children;
    FrameHandle frame = 0;
  };

  TreeItem InsertProjectNode(FrameHandle frame, const std::string& text) override;
  TreeItem InsertPortSettingNode(TreeItem parent) override;
  TreeItem InsertUdLinkNode(TreeItem parent) override;
  TreeItem InsertGroupListRootNode(TreeItem parent) override;
  TreeItem InsertGroupListNode(TreeItem parent, const std::string& text) override;
  TreeItem InsertGroupNode(TreeItem parent, const std::string& text) override;
  TreeItem InsertSequenceListNode(TreeItem parent) override;
  TreeItem InsertSequenceNode(TreeItem parent, const std::string& text) override;
  TreeItem InsertModAdvRootNode(TreeItem parent) override;
  TreeItem InsertModAdvNode(TreeItem parent, const std::string& text) override;
  TreeItem InsertModuleNode(TreeItem parent, const std::string& text, int family) override;
  TreeItem InsertHistoryNode(TreeItem parent) override;
  void SetNodeText(TreeItem node, const std::string& text) override;
  void SetProjectTitle(TreeItem root, const std::string& fileName) override { SetNodeText(root, fileName); }
  void DeleteNode(TreeItem node) override;
  void SelectRootNode(TreeItem root) override;

  const Node* Find(TreeItem item) const;
  // One line per node, indented by depth: "<type> <text>".
  std::string Dump() const;
  // Every node type present.
  std::vector<int> Types() const;
  std::vector<TreeItem> roots;
  std::vector<TreeItem> selectedRoots;  // each root selected, in order

 private:
  TreeItem Add(TreeItem parent, int type, const std::string& text, bool needsParent = true);
  void DumpNode(TreeItem item, int depth, std::string& out) const;
  std::map<TreeItem, Node> m_nodes;
  TreeItem m_next = 1;
};

class RecordingShell : public ShellServices {
 public:
  FrameHandle MainFrame() override { return mainFrame; }
  FrameHandle ActiveChildFrame() override { return childFrame; }
  std::string ConfigFolder() override { return configFolder; }
  std::string ProgramFolder() override { return programFolder; }
  int QueryTalvexPort() override { return talvexPort; }
  void ShowLinkStatus(int pane) override;
  std::string LinkText() override { return linkText; }
  void SetLinkText(const std::string& text) override { linkText = text; }
  int NewProjectCounter() override { return counter; }
  void IncrementNewProjectCounter() override { ++counter; }
  void SwitchView(FrameHandle frame, int nodeType) override;
  int OpenDocumentCount() override { return openDocuments; }
  void PostQuit() override;
  void SetDocumentName(FrameHandle frame, const DocumentName& name) override {
    documentNames.emplace_back(frame, name);
  }

  FrameHandle mainFrame = 1;
  FrameHandle childFrame = 2;
  std::string configFolder;
  std::string programFolder;
  int talvexPort = 0;
  std::string linkText;
  int counter = 0;
  int openDocuments = 1;
  bool quitPosted = false;
  std::vector<std::string> log;
  std::vector<std::pair<FrameHandle, int>> views;  // each view switch: its window and node type
  std::vector<std::pair<FrameHandle, DocumentName>> documentNames;  // each file a project was given
};

class RecordingClipboard : public Clipboard {
 public:
  bool SetData(const std::string& format, const std::vector<std::uint8_t>& bytes) override;
  std::optional<std::vector<std::uint8_t>> GetData(const std::string& format) override;

  // The clipboard holds one format at a time, as a copy replaces it.
  std::string format;
  std::vector<std::uint8_t> bytes;
  bool empty = true;
};

// Both routes in one recorder, so one log holds the calls in order.
class RecordingTransfers : public PlcRoutines, public ManagerRoutines {
 public:
  BLX_PLC_TRANSFER_ROUTINES(BLX_OVERRIDE_TRANSFER_ROUTINE)
  BLX_MANAGER_TRANSFER_ROUTINES(BLX_OVERRIDE_TRANSFER_ROUTINE)

  // Both routes on this recorder, for a document's services or a walk. A
  // recorder assigned afresh (tests start over so) keeps them on itself.
  struct OwnRoutes : TransferRoutes {
    explicit OwnRoutes(RecordingTransfers& recorder) : TransferRoutes(recorder, recorder) {}
    OwnRoutes(const OwnRoutes&) = delete;
    OwnRoutes& operator=(const OwnRoutes&) { return *this; }
  };
  OwnRoutes routes{*this};

  // Results by routine name; a routine not named succeeds (1 or true, a
  // firmware word 0x100), and the module query finds no module.
  std::map<std::string, long long> results;
  std::vector<std::string> log;  // "<routine> <arguments...>"
  // What the wizards answer the window (nothing to show unless set).
  WindowChange wizardChange;

 private:
  template <typename Result>
  Result Record(const std::string& name, std::initializer_list<int> args);
};

class RecordingDialogs : public ModuleDialogs {
 public:
  bool CommSetting(CommSettingWords& words) override;
  bool ProjectInformation(std::string& name, std::string& description) override;
  int SelectKestoModule() override;
  bool SelectKestoModules(std::array<int, 8>& selected, std::array<std::uint16_t, 8>& types) override;
  bool SelectRackSlot(int family, int& rack, int& slot) override;
  bool SelectRackSlots(int family, int& rack, std::array<int, 32>& selected) override;
  void ModuleInformation() override;
  void DownloadList(const std::vector<std::string>& lines) override;
  bool ChangePlcType(int family, int& index) override;
  int FastModAdvWizard(int family, FastModAdvData& data) override;
  std::string ChooseFile(bool save, const std::string& filter, const std::string& defaultExt) override;

  // Answers a test sets up; each is taken once. Without one the dialog is cancelled.
  std::deque<CommSettingWords> commSettings;
  std::deque<std::pair<std::string, std::string>> projectInformation;
  std::deque<int> kestoModules;
  std::deque<std::pair<std::array<int, 8>, std::array<std::uint16_t, 8>>> kestoSelections;
  std::deque<std::pair<int, int>> rackSlots;
  std::deque<std::pair<int, std::array<int, 32>>> rackSlotSelections;
  std::deque<int> plcTypes;
  // One scripted run of dialog 146: its result, the selections it ends
  // with (the preset indices of module and item set stay), and the edits
  // the user makes to the item set meanwhile.
  struct FastModAdvAnswer {
    int result = kWizardCancel;
    FastModAdvData data;
    std::function<void(const FastModAdvData& preset)> edit;
  };
  std::deque<FastModAdvAnswer> fastModAdvAnswers;
  std::vector<FastModAdvData> fastModAdvPresets;  // what each run was handed
  std::deque<std::string> files;
  std::vector<std::string> log;
  std::vector<std::string> downloadLines;
};

}  // namespace blx

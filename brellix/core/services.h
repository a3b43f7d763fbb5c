// What the project document and its commands need from the world around
// them: the application's texts and message boxes, the progress window, the
// clock, the workspace tree, the shell (main frame, views, documents), the
// clipboard, the transfer routes (transfer_routes.h) and the modal dialogs.
// The wx shell implements them; recording_services.h holds the recording
// forms that tests and blxcli use.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "brellix/core/document_name.h"
#include "brellix/core/records.h"

namespace blx {

// Opaque handle of a shell window (main frame, MDI child frame); 0 is none.
using FrameHandle = std::uint64_t;

// The application's localised texts: kind 1 ("UI text N", empty when
// missing) and kind 2 ("message N": the text formatted with up to two
// arguments, shown in an OK box), plus the questions and file errors.
class LinkPorts;

class Notifier {
 public:
  enum class Buttons { kOk, kOkCancel, kYesNo, kYesNoCancel };
  enum class Answer { kOk, kCancel, kYes, kNo };

  virtual ~Notifier() = default;
  virtual std::string UiText(int id) = 0;
  virtual void Message(int id, const std::string& arg1 = {}, const std::string& arg2 = {}) = 0;
  // A question with the UI text id; no answer is Cancel (or No without Cancel).
  virtual Answer Ask(int uiTextId, Buttons buttons) = 0;
  // A question whose text is made here, not a UI text (the save question of
  // a closing project); no answer as for Ask.
  virtual Answer AskText(const std::string& text, Buttons buttons) = 0;
  // A file that cannot be opened or read, with the reason.
  virtual void FileError(const std::string& path, const std::string& reason) = 0;
  // A file that could not be written (qrv::WriteFailureText), with the cause.
  virtual void WriteFailed(const std::string& path, const std::string& reason) = 0;
};

// The catalogue's UI text, or the default where it gives none.
inline std::string UiTextOr(Notifier& notifier, int id, const std::string& fallback) {
  std::string text = notifier.UiText(id);
  return text.empty() ? fallback : text;
}

// The modal progress window's calls.
class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  virtual void GoModal(const std::string& title) = 0;
  virtual void SetRange(int lower, int upper, int step) = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual void SetPos(int pos) = 0;
  virtual void StepIt() = 0;
  virtual void ShowCancelButton() = 0;
  // Dispatches pending events; true when the user cancelled.
  virtual bool PeekAndPump(bool escCancels = true) = 0;
  virtual void Close() = 0;
  // How often a wait for a reply serves the windows (0: they need no
  // serving, and a wait is one call). Without a progress window up a pump
  // repaints and takes no input.
  virtual int PumpIntervalMs() const { return 0; }
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual void Sleep(int milliseconds) = 0;
  virtual std::int64_t NowMs() = 0;
  virtual std::tm LocalTime() = 0;
};

// The workspace tree's inserts. Every insert under parent 0 inserts nothing
// and returns 0, except where said.
class TreeSink {
 public:
  virtual ~TreeSink() = default;
  // Root node (type 0), bold and expanded, for a child frame; 0 without one.
  virtual TreeItem InsertProjectNode(FrameHandle frame, const std::string& text) = 0;
  virtual TreeItem InsertPortSettingNode(TreeItem parent) = 0;
  virtual TreeItem InsertUdLinkNode(TreeItem parent) = 0;
  virtual TreeItem InsertGroupListRootNode(TreeItem parent) = 0;
  virtual TreeItem InsertGroupListNode(TreeItem parent, const std::string& text) = 0;
  // With its TX packet and RX packet children.
  virtual TreeItem InsertGroupNode(TreeItem parent, const std::string& text) = 0;
  virtual TreeItem InsertSequenceListNode(TreeItem parent) = 0;
  virtual TreeItem InsertSequenceNode(TreeItem parent, const std::string& text) = 0;
  virtual TreeItem InsertModAdvRootNode(TreeItem parent) = 0;
  // With its Read and Write children.
  virtual TreeItem InsertModAdvNode(TreeItem parent, const std::string& text) = 0;
  // Nothing for family 2; family 0 modules get COM1 and COM2 children.
  virtual TreeItem InsertModuleNode(TreeItem parent, const std::string& text, int family) = 0;
  // With its COM1 and COM2 children.
  virtual TreeItem InsertHistoryNode(TreeItem parent) = 0;
  virtual void SetNodeText(TreeItem node, const std::string& text) = 0;
  // A project root's text when the project goes by its file: the file's
  // name as the file system gives it (UTF-8), as the window's tab shows it,
  // where every other text of the tree is in the project's code page.
  virtual void SetProjectTitle(TreeItem root, const std::string& fileName) = 0;
  virtual void DeleteNode(TreeItem node) = 0;
  // Selects a project's root node, as a click on it does (its window comes to
  // the front and shows the project's summary); nothing for 0.
  virtual void SelectRootNode(TreeItem root) = 0;
};

// The main frame and application around the documents.
class ShellServices {
 public:
  virtual ~ShellServices() = default;
  virtual FrameHandle MainFrame() = 0;
  virtual FrameHandle ActiveChildFrame() = 0;
  // Folder of Brellix.ini: Config/ beside the program, or its writable stand-in.
  virtual std::string ConfigFolder() = 0;
  // Folder of the running program (Result.txt lies there).
  virtual std::string ProgramFolder() = 0;
  virtual int QueryTalvexPort() = 0;
  virtual void ShowLinkStatus(int pane) = 0;
  virtual std::string LinkText() = 0;
  virtual void SetLinkText(const std::string& text) = 0;
  virtual int NewProjectCounter() = 0;
  virtual void IncrementNewProjectCounter() = 0;
  // Replaces the child frame's view by the view of the tree node type.
  virtual void SwitchView(FrameHandle frame, int nodeType) = 0;
  virtual int OpenDocumentCount() = 0;
  virtual void PostQuit() = 0;
  // The project of the frame belongs to the named file from now on: its
  // window goes by the name's title, File Save writes there and a project
  // file joins the recent files (as opening it would).
  virtual void SetDocumentName(FrameHandle frame, const DocumentName& name) = 0;
};

// The clipboard, by registered format name.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual bool SetData(const std::string& format, const std::vector<std::uint8_t>& bytes) = 0;
  // nullopt when the clipboard holds no data of the format.
  virtual std::optional<std::vector<std::uint8_t>> GetData(const std::string& format) = 0;
};

// What a transfer, a view or an editor changed that the project's window
// shows, or the project command it asks for. The routine returns it and the
// document applies it once the routine is done, in this order: the tree made
// anew, the selection cleared, the view shown, the Communication Setting
// command, and then the box that says how it ended, over the window that
// shows it.
struct WindowChange {
  bool rebuildTree = false;
  bool clearSelection = false;
  int showView = -1;          // a tree node type; -1: the window keeps its view
  bool commSettings = false;  // the Communication Setting command
  int message = 0;            // a catalogue message; 0: none
  bool operator==(const WindowChange&) const = default;
};

// The eleven words dialog 110 edits, in its order.
struct CommSettingWords {
  std::int32_t CommType = 0, SlaveID = 0, AutoRetry = 0, Timeout = 0, IPAddr = 0, IPPort = 0,
               ComPortNum = 0, BaudRate = 0, Format = 0, TransMode = 0, CommSpeed = 0;
};

// The data of the MODBUS Advance wizard (dialog 146): preset by the caller,
// read back after it ends. The indices are list selections (-1 none); the
// two numbers are what the chosen rack and slot entries show, as the lists
// skip absent racks and occupied slots.
struct FastModAdvData {
  int module = -1;
  int itemSet = -1;
  int slaveIdIndex = -1;
  int baudIndex = -1;
  int formatIndex = -1;
  int physicalIndex = -1;
  int positionIndex = -1;
  int portIndex = -1;
  int slotIndex = -1;
  int transferModeIndex = -1;
  bool downloadRequested = false;
  std::string positionLabel;
  int rackNumber = 0;
  int slotNumber = 0;
};

// Results of dialog 146.
enum FastModAdvResult : int { kWizardDownload = 1, kWizardCancel = 2, kWizardSave = 3 };

// The modal dialogs the document's commands open. Every one may go
// unanswered, which is Cancel.
class ModuleDialogs {
 public:
  virtual ~ModuleDialogs() = default;
  virtual bool CommSetting(CommSettingWords& words) = 0;                        // 110
  virtual bool ProjectInformation(std::string& name, std::string& description) = 0;  // 118
  virtual int SelectKestoModule() = 0;                                           // 128: 1-8, 0 = Cancel
  // 129: per position 1-8 a selected flag and the type word.
  virtual bool SelectKestoModules(std::array<int, 8>& selected, std::array<std::uint16_t, 8>& types) = 0;
  virtual bool SelectRackSlot(int family, int& rack, int& slot) = 0;            // 130, 132
  virtual bool SelectRackSlots(int family, int& rack, std::array<int, 32>& selected) = 0;  // 131, 133
  virtual void ModuleInformation() = 0;                                          // 141
  virtual void DownloadList(const std::vector<std::string>& lines) = 0;         // 151
  virtual bool ChangePlcType(int family, int& index) = 0;                        // 152
  // 146: the wizard edits the item set data.itemSet in place; 1 Download,
  // 3 Save, anything else Cancel. Unanswered it is Cancel.
  virtual int FastModAdvWizard(int /*family*/, FastModAdvData& /*data*/) { return kWizardCancel; }
  // Empty when cancelled.
  virtual std::string ChooseFile(bool save, const std::string& filter, const std::string& defaultExt) = 0;
};

class TransferRoutes;  // transfer_routes.h

// The services one document uses; any may be null where a caller has no use
// for it (the document then does without).
struct DocServices {
  Notifier* notifier = nullptr;
  ProgressSink* progress = nullptr;
  Clock* clock = nullptr;
  TreeSink* tree = nullptr;
  ShellServices* shell = nullptr;
  Clipboard* clipboard = nullptr;
  TransferRoutes* routes = nullptr;
  ModuleDialogs* dialogs = nullptr;
  LinkPorts* ports = nullptr;  // link_ports.h; null: the document's own CRavlink
};

}  // namespace blx

// CBrellixDoc: one open Brellix project. It owns the project's parts
// (project_parts.h) and hands them out in one place (Parts(), and a
// route's TransferSide()): the views, editors and transfer routes work on
// the parts they name alone and never include this file; what they change
// in the project's window they return, and ShowWindowChange shows it.
// Its own members are the life cycle, the workspace tree, the commands, the
// imports and the batch run: what needs the whole project.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brellix/core/exchange_files.h"
#include "brellix/core/project_parts.h"
#include "brellix/core/record_stage.h"
#include "comm/ravlink.h"

namespace blx {

enum class UploadEnd;

// What the batch run sets before a tool-project import: the import mode
// (project name from the tool's file), the node whose address the node list
// holds, and the node list EIPNodeList.ini itself.
struct ImportInputs {
  bool importMode = false;
  std::string nodeSection;
  std::string nodeListPath;
};

// A project file's records read and decoded before any document or window
// is made for them; a failure is reported as Open reports it (the file
// error, message 73 or 74) and gives nothing.
std::optional<ProjectRecords> ReadProjectFile(const std::string& path, Notifier& notifier);
std::optional<ProjectRecords> DecodeProjectFile(const std::vector<std::uint8_t>& bytes,
                                                const std::string& nameForErrors, Notifier& notifier);

class CBrellixDoc : public ProjectSide {
 public:
  // Services left null are replaced by quiet recording ones the document owns.
  explicit CBrellixDoc(DocServices services = {});
  ~CBrellixDoc();

  // --- Life cycle
  bool OnNewDocument();
  // Reads the file; false (nothing bound, nothing changed) when refused.
  bool OnOpenDocument(const std::string& path);
  // Takes records already read (ReadProjectFile) as Open does.
  void OpenRecords(ProjectRecords records);
  bool OnSaveDocument(const std::string& path);
  // False when the user keeps the document open.
  bool OnCloseDocument();
  void ClearProject();
  void ResetSlotTables();
  TreeItem InsertProjectRoot();
  void InsertFixedNodes();
  void RebuildWorkspaceTree();
  void SetProjectName(const std::string& name);
  void SetProjectDescription(const std::string& description);

  // --- The parts: the views, editors and transfers work on these alone.
  ProjectParts& Parts() const { return *m_parts; }
  // The parts the transfer routes work on.
  TransferProject TransferSide() { return TransferOf(*m_parts); }
  // What a transfer, a view or an editor returned for the project's window,
  // in its order.
  void ShowWindowChange(const WindowChange& change);
  // The exchange file BLXProj.ini and the hardware file's port modes.
  ExchangeFiles& Exchange() { return m_exchange; }
  const DocServices& Services() const { return m_services; }

  // A project whose file is the exchange file is saved once it is written.
  bool WriteProjectIni() { return SavedWhen(m_exchange.WriteProjectIni()); }
  bool ExportProjectIni() { return SavedWhen(m_exchange.ExportProjectIni()); }

  // --- Imports of the controller tool's configuration
  void ImportExchangeFiles(std::string folder, std::string projectName);
  // False when the tool's project file does not load: the open project
  // then stays as it was.
  bool ImportHardwareConfig(std::string folder, std::string name);
  ImportInputs& Import() { return m_import; }
  // File bytes of the project as Save writes them; Load reads them (as Open).
  std::vector<std::uint8_t> SaveToBytes();
  bool LoadFromBytes(const std::vector<std::uint8_t>& bytes, const std::string& nameForErrors);

  // --- State
  int Family() const { return m_records.comm[kPLCSeries]; }
  std::uint16_t FileVersion() const { return m_records.version; }
  std::string ProjectName() const { return FieldText(m_records.info.name); }
  std::string ProjectDescription() const { return FieldText(m_records.info.description); }
  // The title the project's window goes by when it has a file (the file's
  // name), in the tree's text bytes. The tree's root shows it too, so
  // projects that carry the same project name stay apart there as in the
  // tabs; without one (empty) the root shows the project name.
  void SetTitle(const std::string& title);
  const std::string& Title() const { return m_title; }
  TreeItem RootNode() const { return m_nodes.root; }
  // The project's own window (the active one when the document was made).
  FrameHandle ChildFrame() const { return m_childFrame; }
  // The document's window shows the view of a tree node type: after an
  // upload or an import the project's summary, after a history command its
  // history, in the project's own window whichever window is in front.
  void ShowOwnView(int nodeType);
  bool IsModified() const override { return m_modified; }
  void SetModifiedFlag(bool modified = true) override {
    m_modified = modified;
    if (modified) NoteExchangeChange();
  }
  // A change to a project whose exchange file is named (an exchange-folder
  // import) leaves that file behind until it is written again: the close
  // questions then offer to write it. Projects without one never ask.
  void NoteExchangeChange() {
    if (!m_hw.exchangeIni.GetPathName().empty()) m_hw.exchangePending = 1;
  }
  bool ToolMode() const { return m_toolMode != 0; }
  void SetToolMode(bool on) { m_toolMode = on ? 1 : 0; }
  bool ExchangePending() const override { return m_hw.exchangePending != 0; }
  void SetExchangePending(bool on) override { m_hw.exchangePending = on ? 1 : 0; }
  // The batch download's project: read from the calling tool's file only to
  // carry the job (its close after the job asks nothing).
  bool MadeForJob() const { return m_madeForJob; }
  CIni& HardwareIni() override { return m_hw.hardwareIni; }
  HardwareSlot& Hardware(int rack, int slotIndex) override { return m_hw.Slot(rack, slotIndex); }

  // --- Transfer commands: links, download and upload
  // A link by the family's route; -1 (after its message) when it does not open.
  int OpenLink() override { return m_linkSettings->OpenLink(); }
  void CloseLink(int handle) override { m_linkSettings->CloseLink(handle); }
  void OnDownload();
  void OnUpload();

  // --- Other document commands
  void OnCommSettings();
  void OnModbusAdvanceWizard();
  void OnImport();
  void OnProjectInfo();
  void OnChangePlcType();
  void OnModuleInfo();
  void OnReturnToDefault();
  // Start (on) or stop the port history of a module the user chooses.
  void SwitchComHistory(bool on);
  void OnUploadComHistory();
  // Update handlers: whether the command is enabled.
  bool OnUpdateDownload();
  bool OnUpdateModbusAdvanceWizard() const { return Family() != kIlkara; }
  bool OnUpdateFileNew() const { return (Family() != kOrunel && Family() != kIlkara) || m_toolMode == 0; }
  bool OnUpdateChangePlcType() const { return Family() == kKesto; }

  // --- Batch run of a start by another program
  void RunBatch(const std::string& parameterText);
  // 0: one Kesto extension module; 1: one Orunel or Ilkara module over a
  // serial port. Both leave "OK" or "NG" in Result.txt.
  void RunBatchDownload(int kind);
  // Result.txt in the program folder (its writable stand-in when read-only).
  std::string ResultFilePath();
  // False (the user told) when Result.txt could not be written.
  bool WriteResultFile(const std::string& text);
  const std::string& ImportProjectName() const { return m_importName; }

  // The shell's active project, which the register texts decode on
  // (without one they decode to 0), and whom to tell when this document
  // goes. Without hooks the document decodes on its own port settings.
  void SetActiveProjectHooks(std::function<const CBrellixDoc*()> active, std::function<void(const CBrellixDoc*)> gone);

 private:
  // After a port history command: the active window shows COM1's history.
  void ShowComHistory();
  // The closing steps an upload walk's end asks for.
  void FinishUpload(UploadEnd end);
  // Work that replaces the project's records, all or nothing: it runs on
  // stand-ins (RecordStage) while the tree hears nothing of them. When it
  // returns true they are the project's records and the tree is made anew;
  // otherwise the project's records, tree, modified flags and views are as
  // they were.
  bool ReplaceRecordsWhen(RecordStage::Start start, const std::function<bool()>& work);
  // The tree the records, their adds and their images label nodes in.
  void AttachRecordHooks(TreeSink* tree);
  // Reads a project file into the document; false (after its error box) keeps the project.
  bool LoadProjectFile(const std::string& path);
  // The exchange folder's records into the project's (stand-ins); false
  // when an image of the file does not read.
  bool ReadExchangeRecords();
  void BeginImport();
  void EndImport(const std::string& linkText);
  std::string RootText() const { return m_title.empty() ? ProjectName() : m_title; }
  bool SavedWhen(bool exchangeWritten) {
    if (exchangeWritten && m_savesToExchange) m_modified = false;
    return exchangeWritten;
  }
  void InsertRecordNodes();

  DocServices m_services;
  // The quiet recording services standing in for those left null.
  struct OwnServices;
  std::unique_ptr<OwnServices> m_own;

  FrameHandle m_childFrame = 0;
  FrameHandle m_mainFrame = 0;
  ProjectRecords m_records;
  std::string m_toolProjectPath, m_parameterPath, m_importName;
  HardwareState m_hw;
  std::uint8_t m_toolMode = 0;
  ImportInputs m_import;
  CRavlink m_link;
  std::int32_t m_transferWork = 0;
  bool m_madeForJob = false;
  DeviceAreas m_device;
  bool m_modified = false;
  // Taken from an exchange folder and not saved to a project file since:
  // the exchange file holds the project.
  bool m_savesToExchange = false;
  std::string m_title;
  ProjectNodes m_nodes;
  RecordEdits m_edits{m_records, m_nodes};
  RecordImages m_images{m_records, m_link};
  ExchangeFiles m_exchange{m_records, m_edits, m_images, m_hw};
  ClipboardStreams m_clipboard{m_records, m_edits, m_nodes};
  std::unique_ptr<LinkSettings> m_linkSettings;
  NameLists m_names{m_records};
  ModuleCatalogue m_catalogue;
  SlotSummary m_slots{m_records, m_hw};
  ItemTexts m_texts{m_records, m_hw, m_catalogue};
  Selection m_selection;
  std::unique_ptr<ProjectParts> m_parts;
  std::function<const CBrellixDoc*()> m_activeProject;
  std::function<void(const CBrellixDoc*)> m_gone;
};

}  // namespace blx

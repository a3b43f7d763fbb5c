// CBrellixDoc: one open Brellix project. Its parts and their wiring are an
// OpenProject (open_project.h), which hands them out in one place (Parts(),
// and a route's TransferSide()): the views, editors and transfer routes work
// on the parts they name alone and never include this file; what they
// change in the project's window they return, and ShowWindowChange shows it.
// Its own members are the life cycle, the workspace tree, the commands, the
// imports and the batch run: what needs the whole project.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brellix/core/open_project.h"
#include "brellix/core/record_stage.h"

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

class CBrellixDoc : public OpenProject {
 public:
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
  // The root in the project's own window, named as the project goes by.
  TreeItem InsertProjectRoot();
  void RebuildWorkspaceTree();
  void SetProjectName(const std::string& name);
  void SetProjectDescription(const std::string& description);

  // What a transfer, a view or an editor returned for the project's window,
  // in its order.
  void ShowWindowChange(const WindowChange& change);

  // A project whose file is the exchange file is saved once it is written.
  bool WriteProjectIni() { return SavedWhen(m_exchange.WriteProjectIni()); }
  bool ExportProjectIni() { return SavedWhen(m_exchange.ExportProjectIni()); }

  // --- Imports of the controller tool's configuration
  // False when the folder's files could not be read (the user was told).
  bool ImportExchangeFiles(std::string folder, std::string projectName);
  // False when the tool's project file does not load: the open project
  // then stays as it was. WorkFailed() tells of that and of a hardware
  // file without its table (told, the link fields read all the same).
  bool ImportHardwareConfig(std::string folder, std::string name);
  ImportInputs& Import() { return m_import; }
  // File bytes of the project as Save writes them; Load reads them (as Open).
  std::vector<std::uint8_t> SaveToBytes();
  bool LoadFromBytes(const std::vector<std::uint8_t>& bytes, const std::string& nameForErrors);

  // --- State
  std::uint16_t FileVersion() const { return m_records.version; }
  std::string ProjectName() const { return FieldText(m_records.info.name); }
  std::string ProjectDescription() const { return FieldText(m_records.info.description); }
  // The title the project's window goes by when it has a file (the file's
  // name, UTF-8 as the file system gives it). The tree's root shows it too, so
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
  // The batch download's project: read from the calling tool's file only to
  // carry the job (its close after the job asks nothing).
  bool MadeForJob() const { return m_madeForJob; }

  // --- Transfer commands: links, download and upload
  void OnDownload();
  void OnUpload();
  // Whether the last download, upload or batch job failed somewhere (a
  // report line that says so, a stop, a module not reached, a batch result
  // "NG", an import refused), for a caller that cannot read the boxes.
  bool WorkFailed() const { return m_workFailed; }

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
  // Reads a project file into the document; false (after its error box) keeps the project.
  bool LoadProjectFile(const std::string& path);
  // The exchange folder's records into the project's (stand-ins); false
  // when an image of the file does not read.
  bool ReadExchangeRecords();
  void BeginImport();
  void EndImport(const std::string& linkText);
  // The root's text: the title, else the project name.
  void ShowRootText();
  bool SavedWhen(bool exchangeWritten) {
    if (exchangeWritten && m_savesToExchange) m_modified = false;
    return exchangeWritten;
  }
  void InsertRecordNodes();

  FrameHandle m_childFrame = 0;
  FrameHandle m_mainFrame = 0;
  std::string m_toolProjectPath, m_parameterPath;
  ImportInputs m_import;
  std::int32_t m_transferWork = 0;
  bool m_madeForJob = false;
  bool m_workFailed = false;
  // Taken from an exchange folder and not saved to a project file since:
  // the exchange file holds the project.
  bool m_savesToExchange = false;
  std::string m_title;
  std::function<const CBrellixDoc*()> m_activeProject;
  std::function<void(const CBrellixDoc*)> m_gone;
};

}  // namespace blx

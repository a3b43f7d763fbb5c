// The document's life cycle: a new project, open, save, close, the root
// node and the record nodes of the tree.
#include "brellix/core/brellix_doc.h"

#include <cstdlib>

#include "brellix/core/project_file.h"
#include "brellix/core/recording_services.h"
#include "brellix/core/whole_file_write.h"
#include "platform/file_util.h"
#include "platform/ini_file.h"

namespace blx {

CBrellixDoc::CBrellixDoc(DocServices services) : OpenProject(services) {}

void CBrellixDoc::SetActiveProjectHooks(std::function<const CBrellixDoc*()> active,
                                        std::function<void(const CBrellixDoc*)> gone) {
  // Both hooks may be empty; the destructor tests m_gone before it calls it.
  m_activeProject = std::move(active);
  m_gone = std::move(gone);
  // The register texts decode on the active project's port settings.
  if (!m_activeProject) return m_texts.SetActivePorts({});
  // The active project is asked for at each decode, not remembered here, so the texts follow a
  // change of window. The lambda holds this document's address and must not be called after it is
  // gone.
  m_texts.SetActivePorts([this]() -> const HardwareState* {
    const CBrellixDoc* project = m_activeProject();
    return project ? &project->m_hw : nullptr;
  });
}

CBrellixDoc::~CBrellixDoc() {
  // Runs first, while the services are still needed: the tree has to outlive the document. The
  // count below still includes this document, so 1 means it is the last one. The gone hook comes
  // at the end, when nothing more is done with the project.
  ClearProject();
  // A project opened by the batch run ends the program when it closes last.
  if (m_toolMode == 1 && m_services.shell->OpenDocumentCount() == 1) m_services.shell->PostQuit();
  if (m_gone) m_gone(this);
}

bool CBrellixDoc::OnNewDocument() {
  StartNewProject();

  const std::string base = UiTextOr(*m_services.notifier, 49, "BLX Project");
  // The counter is read before it is advanced: at 3 the project is called "BLX Project3" and the
  // next one gets 4.
  const std::string name = base + std::to_string(m_services.shell->NewProjectCounter());
  // The root has to exist before SetProjectName, which writes the name onto it.
  InsertProjectRoot();
  SetProjectName(name);
  SetProjectDescription(UiTextOr(*m_services.notifier, 50, "BLX Project Description"));
  InsertFixedNodes();
  m_services.shell->IncrementNewProjectCounter();
  return true;
}

void CBrellixDoc::SetProjectName(const std::string& name) {
  // The root is refreshed from the stored field, so it shows the name as the record holds it, cut
  // to the field if it was too long.
  SetFieldText(m_records.info.name, name, 31);
  ShowRootText();
}

void CBrellixDoc::SetTitle(const std::string& title) {
  m_title = title;
  ShowRootText();
}

void CBrellixDoc::SetProjectDescription(const std::string& description) {
  SetFieldText(m_records.info.description, description, 63);
}

TreeItem CBrellixDoc::InsertProjectRoot() {
  m_mainFrame = m_services.shell->MainFrame();
  // The root made again (an upload, a rebuild) stays with the project's own
  // window, even when another project's window is in front by then.
  if (m_childFrame == 0) m_childFrame = m_services.shell->ActiveChildFrame();
  // With a title the root is inserted without a text, and ShowRootText then sets the title through
  // its own tree call.
  const TreeItem root = InsertRootNode(m_childFrame, m_title.empty() ? ProjectName() : std::string());
  if (!m_title.empty()) ShowRootText();
  return root;
}

void CBrellixDoc::ShowRootText() {
  // The title wins over the project name, so renaming a project that has a title leaves the root's
  // text as it is.
  if (m_title.empty()) m_services.tree->SetNodeText(m_nodes.root, ProjectName());
  else m_services.tree->SetProjectTitle(m_nodes.root, m_title);
}

void CBrellixDoc::InsertRecordNodes() {
  // Needs the nodes of InsertFixedNodes as parents. Each record keeps the handle of its own node,
  // and a later call overwrites the handles with those of the new tree.
  const int family = Family();
  for (BLXCOM& m : m_records.Modules())
    m.node = m_services.tree->InsertModuleNode(m_nodes.portSetting, FieldText(m.Name), family);
  for (int i = 0; i < m_records.GroupLists().Count(); ++i) {
    GroupList& list = *m_records.GroupLists().Get(i);
    list.node = m_services.tree->InsertGroupListNode(m_nodes.groupListRoot, FieldText(list.Name));
    for (Group& g : m_records.Groups(i)) g.node = m_services.tree->InsertGroupNode(list.node, FieldText(g.GroupName));
    for (int g = 0; g < m_records.Groups(i).Count(); ++g) {
      // Not tree work, but records just loaded get their packet links and command jumps resolved
      // here, so OpenRecords relies on this call for more than the display.
      m_records.ResolvePacketLinks(i, g);
      m_records.ResolveCommandJumps(i, g);
    }
  }
  for (Device& d : m_records.Sequences()) {
    // Without a parent node in this project the record stays, with handle 0 for no node.
    d.node = m_nodes.sequenceList ? m_services.tree->InsertSequenceNode(m_nodes.sequenceList, FieldText(d.Name)) : 0;
  }
  for (ModAdv& m : m_records.ModbusAdvances()) {
    m.node = m_nodes.modAdvRoot ? m_services.tree->InsertModAdvNode(m_nodes.modAdvRoot, FieldText(m.Name)) : 0;
  }
}

void CBrellixDoc::ShowOwnView(int nodeType) {
  if (m_childFrame != 0 && m_services.shell) m_services.shell->SwitchView(m_childFrame, nodeType);
}

void CBrellixDoc::ShowWindowChange(const WindowChange& change) {
  // The order matters: the tree is made anew before a view is switched to, and the message box
  // comes last, over a window that is already up to date. A showView below 0 and a message of 0
  // mean there is nothing to show.
  if (change.rebuildTree) RebuildWorkspaceTree();
  if (change.clearSelection) m_selection = {-1, -1};
  if (change.showView >= 0) ShowOwnView(change.showView);
  if (change.commSettings) OnCommSettings();
  if (change.message != 0) m_services.notifier->Message(change.message);
}

void CBrellixDoc::RebuildWorkspaceTree() {
  // Only the nodes are replaced; the records stay and supply the texts of the new ones.
  m_services.tree->DeleteNode(m_nodes.root);
  InsertProjectRoot();
  InsertFixedNodes();
  InsertRecordNodes();
  m_slots.RefreshSlotSummary();
}

void CBrellixDoc::ClearProject() {
  m_services.tree->DeleteNode(m_nodes.root);
  // The handles are zeroed along with the deleted tree, so nothing later addresses a node that is
  // gone. m_childFrame is kept, which puts the next root into the same window.
  m_nodes.root = m_nodes.portSetting = m_nodes.udLink = m_nodes.groupListRoot = 0;
  m_nodes.sequenceList = m_nodes.modAdvRoot = m_nodes.history = 0;
  m_records.Modules().Clear();
  m_records.BACnets().Clear();
  m_records.GroupLists().Clear();
  m_records.Sequences().Clear();
  m_records.ModbusAdvances().Clear();
  ResetSlotTables();
  m_slots.RefreshSlotSummary();
}

// --- Files

std::vector<std::uint8_t> CBrellixDoc::SaveToBytes() { return StoreProject(m_records); }

std::optional<ProjectRecords> DecodeProjectFile(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                                Notifier& notifier) {
  // Filled apart from any open project, so a refused file leaves that project as it was.
  ProjectRecords loaded;
  switch (LoadProject(bytes, loaded)) {
    case ProjectLoad::kBadMagic:
      notifier.Message(73);
      return std::nullopt;
    case ProjectLoad::kOldVersion:
      notifier.Message(74);
      return std::nullopt;
    case ProjectLoad::kUnreadable:
      notifier.FileError(name, "the file is incomplete or damaged");
      return std::nullopt;
    case ProjectLoad::kOk:
      break;
  }
  return loaded;
}

std::optional<ProjectRecords> ReadProjectFile(const std::string& path, Notifier& notifier) {
  std::string error;
  const auto bytes = platform::ReadFileBytes(path, &error);
  if (!bytes) {
    notifier.FileError(path, error);
    return std::nullopt;
  }
  return DecodeProjectFile(*bytes, path, notifier);
}

bool CBrellixDoc::LoadFromBytes(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  // Decoded in full before OpenRecords clears anything; on failure the user has already been told.
  std::optional<ProjectRecords> loaded = DecodeProjectFile(bytes, name, *m_services.notifier);
  if (!loaded) return false;
  OpenRecords(std::move(*loaded));
  return true;
}

void CBrellixDoc::OpenRecords(ProjectRecords records) {
  // Must come before the new records are moved in, since it empties the lists of m_records and
  // would wipe them.
  ClearProject();
  m_records = std::move(records);
  InsertProjectRoot();
  InsertFixedNodes();
  InsertRecordNodes();
  // Repeated after ClearProject, this time with the new records in place, before the slot summary
  // is drawn from them.
  ResetSlotTables();
  m_slots.RefreshSlotSummary();
  // Set last, so that nothing done while opening leaves a fresh project marked as changed.
  m_modified = false;
}

bool CBrellixDoc::OnOpenDocument(const std::string& path) {
  std::optional<ProjectRecords> loaded = ReadProjectFile(path, *m_services.notifier);
  if (!loaded) return false;
  OpenRecords(std::move(*loaded));
  return true;
}

bool CBrellixDoc::OnSaveDocument(const std::string& path) {
  // The tool's hardware file is another file: its failure is told on its
  // own, and the project file is still saved.
  m_exchange.WritePortModes();
  // A failed write returns before the flags are touched, so the project still counts as changed.
  if (!WriteWholeFile(*m_services.notifier, path, SaveToBytes())) return false;
  m_modified = false;
  // From now on the project file holds the project, and writing the exchange file no longer clears
  // the modified flag (SavedWhen).
  m_savesToExchange = false;
  return true;
}

bool CBrellixDoc::OnCloseDocument() {
  if (m_hw.exchangePending) {
    // OK writes the exchange file and goes on closing; any other answer keeps the project open.
    // Without a pending exchange nothing is asked.
    if (m_services.notifier->Ask(218, Notifier::Buttons::kOkCancel) != Notifier::Answer::kOk) return false;
    WriteProjectIni();
    // Still pending: the file could not be written (the user was told), and
    // the project stays open with its changes rather than losing them.
    if (m_hw.exchangePending) return false;
  }
  return true;
}

}  // namespace blx

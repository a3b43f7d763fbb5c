/*
 * Builds the parts of one project and joins them: the constructor fills in absent services, hands
 * them to the parts and then collects references to the parts in one ProjectParts. Changes flow
 * back through hooks that set the modified flag. The tree is built separately, root node first,
 * since the fixed nodes are hung under the stored root handle.
 */
#include "brellix/core/open_project.h"

#include <optional>

#include "brellix/core/link_ports.h"
#include "brellix/core/recording_services.h"

namespace blx {

struct OpenProject::OwnServices {
  explicit OwnServices(CRavlink& link) : link(link) {}
  CRavlink& link;
  RecordingNotifier notifier;
  RecordingProgress progress;
  RecordingClock clock;
  RecordingTree tree;
  RecordingShell shell;
  RecordingClipboard clipboard;
  RecordingTransfers transfers;
  RecordingDialogs dialogs;
  // Made once the clock and the progress are known: its connect serves them.
  std::optional<RavlinkPorts> ports;
};

OpenProject::OpenProject(DocServices services)
    : m_services(services), m_own(std::make_unique<OwnServices>(m_link)) {
  if (!m_services.notifier) m_services.notifier = &m_own->notifier;
  if (!m_services.progress) m_services.progress = &m_own->progress;
  if (!m_services.clock) m_services.clock = &m_own->clock;
  if (!m_services.tree) m_services.tree = &m_own->tree;
  if (!m_services.shell) m_services.shell = &m_own->shell;
  if (!m_services.clipboard) m_services.clipboard = &m_own->clipboard;
  if (!m_services.routes) m_services.routes = &m_own->transfers.routes;
  if (!m_services.dialogs) m_services.dialogs = &m_own->dialogs;
  // Last of the substitutions, because RavlinkPorts takes references to the clock and progress
  // chosen above.
  if (!m_services.ports) m_services.ports = &m_own->ports.emplace(m_link, *m_services.clock, *m_services.progress);

  AttachRecordHooks(m_services.tree);
  m_clipboard.Attach(ChangeHooks(m_services.tree), m_services.clipboard);
  // LinkSettings keeps references, so it can be made only once no service pointer is null.
  m_linkSettings =
      std::make_unique<LinkSettings>(m_records.comm, *m_services.shell, *m_services.ports, *m_services.notifier);
  m_names.Attach(m_services.notifier);
  m_texts.Attach(m_services.notifier);
  m_hw.rackTypes.fill(-1);
  m_parts.reset(new ProjectParts{m_records, m_edits, m_images, m_clipboard, m_hw, m_device, *m_linkSettings, m_link,
                                 m_names, m_catalogue, m_slots, m_texts, m_selection, *this, m_services});
}

OpenProject::~OpenProject() = default;

RecordHooks OpenProject::ChangeHooks(TreeSink* tree) {
  // The callback captures this, so the hooks must not be called after the project is gone; copying
  // the project is deleted.
  return {tree, m_services.notifier, [this] { SetModifiedFlag(); }};
}

void OpenProject::AttachRecordHooks(TreeSink* tree) {
  m_records.Attach(ChangeHooks(tree));
  m_edits.Attach(ChangeHooks(tree));
  m_images.Attach(tree);
  // Labels and file errors only: reading and writing the exchange file is
  // no change of the project.
  m_exchange.Attach({tree, m_services.notifier, {}});
}

void OpenProject::StartNewProject() {
  m_linkSettings->StartNew();
  m_device.ClearHistory();
  m_records.info = ProjectInfo{};
  ResetSlotTables();
  m_slots.RefreshSlotSummary();
}

TreeItem OpenProject::InsertRootNode(FrameHandle frame, const std::string& text) {
  m_nodes.root = m_services.tree->InsertProjectNode(frame, text);
  return m_nodes.root;
}

void OpenProject::InsertFixedNodes() {
  m_nodes.portSetting = m_services.tree->InsertPortSettingNode(m_nodes.root);
  m_nodes.udLink = m_services.tree->InsertUdLinkNode(m_nodes.root);
  m_nodes.groupListRoot = m_services.tree->InsertGroupListRootNode(m_nodes.udLink);
  // Zero stands for no node, and clears handles left by an earlier call when the family is Ilkara.
  m_nodes.sequenceList = 0;
  m_nodes.modAdvRoot = 0;
  // Ilkara projects keep neither sequences nor item sets in the tree.
  if (Family() != kIlkara) {
    m_nodes.sequenceList = m_services.tree->InsertSequenceListNode(m_nodes.udLink);
    m_nodes.modAdvRoot = m_services.tree->InsertModAdvRootNode(m_nodes.root);
  }
  m_nodes.history = m_services.tree->InsertHistoryNode(m_nodes.root);
}

// Kesto slots are cleared in tool mode too; only the Orunel and Ilkara hardware table depends on
// m_toolMode.
void OpenProject::ResetSlotTables() {
  const int family = Family();
  if (family == kKesto) {
    m_slots.ClearKesto();
  } else if ((family == kOrunel || family == kIlkara) && m_toolMode == 0) {
    m_slots.ResetHardwareTable();
  }
}

}  // namespace blx

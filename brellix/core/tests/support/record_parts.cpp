#include "support/record_parts.h"

namespace blxtest {

using namespace blx;

namespace {

// A new project's window: the tree gives a root only to a window.
constexpr FrameHandle kProjectFrame = 2;

}  // namespace

RecordsProject::RecordsProject(const DocServices& services, int family) : m_services(services) {
  m_records.comm[kPLCSeries] = family;
  TreeSink& tree = *m_services.tree;
  m_nodes.root = tree.InsertProjectNode(kProjectFrame, "Project");
  m_nodes.portSetting = tree.InsertPortSettingNode(m_nodes.root);
  m_nodes.udLink = tree.InsertUdLinkNode(m_nodes.root);
  m_nodes.groupListRoot = tree.InsertGroupListRootNode(m_nodes.udLink);
  // Ilkara projects keep neither sequences nor item sets in the tree.
  if (family != kIlkara) {
    m_nodes.sequenceList = tree.InsertSequenceListNode(m_nodes.udLink);
    m_nodes.modAdvRoot = tree.InsertModAdvRootNode(m_nodes.root);
  }
  m_nodes.history = tree.InsertHistoryNode(m_nodes.root);
  m_records.Attach(ChangeHooks());
  m_edits.Attach(ChangeHooks());
}

RecordHooks RecordsProject::ChangeHooks() {
  return {m_services.tree, m_services.notifier, [this] { m_modified = true; }};
}

ImagesProject::ImagesProject(const DocServices& services, int family) : RecordsProject(services, family) {
  m_images.Attach(m_services.tree);
}

ClipboardProject::ClipboardProject(const DocServices& services, int family) : RecordsProject(services, family) {
  m_clipboard.Attach(ChangeHooks(), m_services.clipboard);
}

ExchangeProject::ExchangeProject(const DocServices& services, int family) : ImagesProject(services, family) {
  // Labels and file errors only, as the document attaches them.
  m_exchange.Attach({m_services.tree, m_services.notifier, {}});
}

}  // namespace blxtest

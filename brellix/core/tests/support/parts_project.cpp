#include "support/parts_project.h"

namespace blxtest {

using namespace blx;

DocServices QuietServices::Complete(DocServices s) {
  if (!s.notifier) s.notifier = &notifier;
  if (!s.progress) s.progress = &progress;
  if (!s.clock) s.clock = &clock;
  if (!s.tree) s.tree = &tree;
  if (!s.shell) s.shell = &shell;
  if (!s.clipboard) s.clipboard = &clipboard;
  if (!s.routes) s.routes = &transfers.routes;
  if (!s.dialogs) s.dialogs = &dialogs;
  return s;
}

PartsProject::PartsProject(const DocServices& services, int family)
    : ImagesProject(QuietServices::Complete(services), family) {
  if (!m_services.ports) m_services.ports = &m_ports;
  m_clipboard.Attach(ChangeHooks(), m_services.clipboard);
  m_links = std::make_unique<LinkSettings>(m_records.comm, *m_services.shell, *m_services.ports, *m_services.notifier);
  m_names.Attach(m_services.notifier);
  m_texts.Attach(m_services.notifier);
  m_hw.rackTypes.fill(-1);
  m_parts.reset(new ProjectParts{m_records, m_edits, m_images, m_clipboard, m_hw, m_device, *m_links, m_link, m_names,
                                 m_catalogue, m_slots, m_texts, m_selection, *this, m_services});

  // As a new project starts.
  m_links->StartNew();
  m_device.ClearHistory();
  if (Family() == kKesto) m_slots.ClearKesto();
  else if (Family() == kOrunel || Family() == kIlkara) m_slots.ResetHardwareTable();
  m_slots.RefreshSlotSummary();
}

void PartsProject::SetModifiedFlag(bool modified) {
  m_modified = modified;
  // A project taken from an exchange folder leaves that file behind.
  if (modified && !m_hw.exchangeIni.GetPathName().empty()) m_hw.exchangePending = 1;
}

}  // namespace blxtest

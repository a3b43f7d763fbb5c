/*
 * Hands the document, loading, Apply and deactivation on to the bit page and then the word page.
 * Changes come back through the notifyHost callbacks, which mark this page modified.
 */
#include "modules/gateway/core/device_monitor_host.h"

namespace gw {

CMonitor1Dlg::CMonitor1Dlg(std::string caption, MonitorTabIds ids)
    : fw::SettingsPage(IDD, std::move(caption)), m_ids(ids) {
  // 0x4DD and 0x4DE from the child pages.
  m_bit.notifyHost = [this] { SetModified(true); };
  // Both callbacks hold this, so a copied or moved page would still notify the original object.
  m_word.notifyHost = [this] { SetModified(true); };
}

void CMonitor1Dlg::SetDocument(fw::ModuleDocumentCore* document) {
  fw::SettingsPage::SetDocument(document);
  m_bit.SetDocument(document);
  m_word.SetDocument(document);
}

bool CMonitor1Dlg::OnInitDialog() {
  // The child pages load when their windows are made.
  return true;
}

void CMonitor1Dlg::LoadFromRecord() {
  m_bit.LoadFromRecord();
  m_word.LoadFromRecord();
  fw::SettingsPage::LoadFromRecord();
}

bool CMonitor1Dlg::OnApply() {
  m_bit.OnApply();
  m_word.OnApply();
  // Cleared last, since a notifyHost call during either child's OnApply would set it again.
  SetModified(false);
  return true;
}

bool CMonitor1Dlg::OnKillActive() {
  m_bit.OnKillActive();
  m_word.OnKillActive();
  return true;
}

// Reloads both lists first and sets their full masks afterwards, so the reload cannot undo the
// marking.
int CMonitor1Dlg::OnQuerySiblings() {
  m_bit.LoadFromRecord();
  m_word.LoadFromRecord();
  SetModified(true);
  m_bit.SetChangeMask(fw::kBitMonitor.mask);
  m_word.SetChangeMask(fw::kWordMonitor.mask);
  return 0;
}

}  // namespace gw

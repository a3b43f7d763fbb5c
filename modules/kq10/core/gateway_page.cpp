/*
 * Passes the sheet's calls on to three tab pages and combines their answers. Any tab's change
 * marks this page as modified, and the mark goes only when every tab has applied.
 */
#include "modules/kq10/core/gateway_page.h"

namespace kq10 {

CGatewayDlg::CGatewayDlg() : fw::SettingsPage(kDialogId, "Gateway") {
  m_com.notifyHost = [this] { SetModified(true); };
  // 0x4DD and 0x4DE.
  m_bit.notifyHost = [this] { SetModified(true); };
  m_word.notifyHost = [this] { SetModified(true); };
}

bool CGatewayDlg::OnKillActive() {
  m_bit.OnKillActive();
  m_word.OnKillActive();
  return true;
}

void CGatewayDlg::SetDocument(fw::ModuleDocumentCore* document) {
  fw::SettingsPage::SetDocument(document);
  for (fw::SettingsPage* tab : Tabs())
    tab->SetDocument(document);
}

bool CGatewayDlg::OnApply() {
  // A refused value keeps the sheet open with nothing written.
  bool applied = true;
  // OnApply stands left of && so that later tabs still apply after one has refused;
  // CheckBeforeApply instead stops at the first refusal.
  for (fw::SettingsPage* tab : Tabs())
    applied = tab->OnApply() && applied;
  if (applied) SetModified(false);
  return applied;
}

bool CGatewayDlg::CheckBeforeApply() {
  for (fw::SettingsPage* tab : Tabs())
    if (!tab->CheckBeforeApply()) return false;
  return true;
}

int CGatewayDlg::OnQuerySiblings() {
  for (fw::SettingsPage* tab : Tabs())
    tab->OnQuerySiblings();
  SetModified(true);
  return 0;
}

}  // namespace kq10

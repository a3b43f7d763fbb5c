/*
 * Passes the page's work on to its four tabs and gathers their results. The constructor hooks each
 * tab's notifyHost to OnSubPageChanged, so an edit in a tab marks this page too. The hooks capture
 * this, so they hold only while the page stays at its address.
 */
#include "modules/kq10/core/smart_plc_page.h"

#include "modules/kq10/core/kq10_pages.h"

namespace kq10 {

CSmartPLCDlg::CSmartPLCDlg() : fw::SettingsPage(kDialogId, "Smart PLC") {
  m_ifThen.notifyHost = [this] { OnSubPageChanged(); };
  m_counter.notifyHost = [this] { OnSubPageChanged(); };
  m_timer.notifyHost = [this] { OnSubPageChanged(); };
  m_rtc.notifyHost = [this] { OnSubPageChanged(); };
}

void CSmartPLCDlg::SetDocument(fw::ModuleDocumentCore* document) {
  fw::SettingsPage::SetDocument(document);
  for (fw::SettingsPage* tab : ApplyOrder()) tab->SetDocument(document);
}

int CSmartPLCDlg::OnSubPageChanged() {
  SetModified(true);
  return 1;
}

bool CSmartPLCDlg::OnApply() {
  bool applied = true;
  // The tab's OnApply stands left of &&, so it runs even after an earlier tab has failed.
  for (fw::SettingsPage* tab : ApplyOrder()) applied = tab->OnApply() && applied;
  // A tab whose write failed keeps its edits, and so the page stays modified.
  bool modified = false;
  for (fw::SettingsPage* tab : ApplyOrder()) modified = modified || tab->IsModified();
  SetModified(modified);
  return applied;
}

bool CSmartPLCDlg::CheckBeforeApply() {
  for (fw::SettingsPage* tab : ApplyOrder())
    if (!tab->CheckBeforeApply()) return false;
  return true;
}

int CSmartPLCDlg::OnQuerySiblings() {
  for (fw::SettingsPage* tab : ApplyOrder()) tab->OnQuerySiblings();
  SetModified(true);
  return 0;
}

}  // namespace kq10

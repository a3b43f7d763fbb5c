/*
 * Adapts two framework pages: one by setting display fields in its constructor, the other by a
 * check placed before the base class's apply step.
 */
#include "modules/kq50/core/family_page_variants.h"

#include "modules/framework/core/document/module_document_core.h"
#include "modules/kq50/core/family_document_core.h"
#include "modules/kq50/core/family_profile.h"

namespace kq50 {

CIPFilterDlg::CIPFilterDlg() {
  m_firstColumnTitle = "Begin IP Address";
  m_secondColumnTitle = "End IP Address";
  m_shownEntries = kShownEntries;
  m_note = kPlcRunningText;
}

CSecurityDlg::~CSecurityDlg() {
  if (Document()) Document()->Protocol().loginPassword.clear();
}

bool CSecurityDlg::OnApply() {
  if (CurrentNode()) {
    // Comes before the test of m_modify because, as in MFC, UpdateData(true) moves what the
    // controls show into the members.
    UpdateData(true);
    // A password change is a write of block 0: not while the controller runs.
    auto* family = dynamic_cast<FamilyDocumentCore*>(Document());
    if (m_modify && family && !family->MayWriteParameters()) return false;
  }
  return fw::CSecurityDlg::OnApply();
}

}  // namespace kq50

/*
 * Carries Apply, the modified check and the refresh to the sheet's pages, skipping those not yet
 * created. Apply makes three passes: it announces itself to the pages, checks them all, and only
 * then applies them.
 */
#include "modules/framework/core/pages/property_sheet_model.h"

#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/string_table.h"

namespace fw {

void PropertySheetModel::AddPage(std::unique_ptr<SettingsPage> page) {
  m_pages.push_back({std::move(page), false});
}

bool PropertySheetModel::Apply() {
  // Forgets an earlier refusal, so that RefusedPage is empty after a successful Apply.
  m_refusedPage.reset();
  for (Entry& entry : m_pages) {
    if (entry.created) entry.page->OnSheetApplying();
  }
  // One page that refuses its values stops the whole Apply before any
  // block goes out: no half of the user's changes reaches the device.
  for (std::size_t i = 0; i < m_pages.size(); ++i) {
    if (m_pages[i].created && !m_pages[i].page->CheckBeforeApply()) {
      m_refusedPage = i;
      return false;
    }
  }
  for (std::size_t i = 0; i < m_pages.size(); ++i) {
    // Earlier pages have already been applied and are not rolled back: if page 1 of 0 to 2
    // refuses, 0 stays applied and 2 is not reached.
    if (m_pages[i].created && !m_pages[i].page->OnApply()) {
      m_refusedPage = i;
      return false;
    }
  }
  return true;
}

bool PropertySheetModel::AnyModified() const {
  for (const Entry& entry : m_pages) {
    if (entry.created && entry.page->IsModified()) return true;
  }
  return false;
}

int PropertySheetModel::QuerySiblings() {
  for (Entry& entry : m_pages) {
    if (!entry.created) continue;
    // The first nonzero answer is returned as it is, and later pages are not asked.
    if (int answer = entry.page->OnQuerySiblings(); answer != 0) return answer;
  }
  return 0;
}

std::optional<ModuleMessage> LockedDeviceNotice(const ModuleDocumentCore* document) {
  if (!document || !document->LoginRequired()) return std::nullopt;
  return MessageFor(document->Profile(), IDS_DEVICE_LOCKED);
}

}  // namespace fw

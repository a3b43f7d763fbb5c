/*
 * Tracks which tab page is current, with titles and template ids in two parallel vectors that grow
 * together.
 */
#include "common/core/controls/tab_sheet_pages.h"

namespace qrv {

bool TabSheetPages::Add(const std::string& title, unsigned templateId) {
  if (Count() >= kMaxPages) return false;
  m_titles.push_back(title);
  m_templateIds.push_back(templateId);
  return true;
}

int TabSheetPages::SetCurSel(int index) {
  if (index < 0 || index >= Count()) return -1;
  const int previous = m_current;
  m_current = index;
  return previous;
}

std::optional<int> TabSheetPages::UserSelected(int index) {
  // Choosing the current page again counts as no change, so no page is told that it was left.
  if (index < 0 || index >= Count() || index == m_current) return std::nullopt;
  const int left = m_current;
  m_current = index;
  return left;
}

}  // namespace qrv

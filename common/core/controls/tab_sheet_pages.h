// The tab sheet's bookkeeping: up to 16 pages with their own copies of the
// titles, the current page, and which page must hear that the user left it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qrv {

// Sent to the page that a user's change of tab hides, so that it can stop
// what it does while hidden (polling a device, for one).
inline constexpr int WM_TAB_PAGE_LEAVE = 0x4E6;

class TabSheetPages {
 public:
  static constexpr int kMaxPages = 16;

  // False when the sheet is full; the title is copied.
  bool Add(const std::string& title, unsigned templateId = 0);
  int Count() const { return static_cast<int>(m_titles.size()); }
  const std::string& Title(int index) const { return m_titles.at(index); }
  unsigned TemplateId(int index) const { return m_templateIds.at(index); }
  int Current() const { return m_current; }

  // The program's own change: the previous page, or -1 for an index out of
  // range (nothing changes then). No leave notice.
  int SetCurSel(int index);

  // A change made by the user (mouse or keyboard): returns the page to tell
  // of the leave, or nothing when the tab did not change.
  std::optional<int> UserSelected(int index);

 private:
  std::vector<std::string> m_titles;
  std::vector<unsigned> m_templateIds;
  int m_current = 0;
};

}  // namespace qrv

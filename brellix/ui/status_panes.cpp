#include "brellix/ui/status_panes.h"

#include <algorithm>

namespace blxui {

namespace {
// The space a pane keeps beside its text: the text's indent on either side.
constexpr int kTextMargin = 8;
}  // namespace

FittingStatusBar::FittingStatusBar(wxWindow* parent, int id, const std::vector<int>& widths)
    : wxStatusBar(parent, id, wxSTB_DEFAULT_STYLE), m_least(widths) {
  SetFieldsCount(static_cast<int>(m_least.size()), m_least.data());
}

int FittingStatusBar::FittedWidth(int pane) const {
  const int least = m_least[static_cast<std::size_t>(pane)];
  if (least < 0) return least;
  int text = 0;
  GetTextExtent(GetStatusText(pane), &text, nullptr);
  int needed = text + 2 * (GetBorderX() + kTextMargin);
  // The size grip is drawn over the end of the last pane (while the window
  // is not maximised).
  if (pane + 1 == GetFieldsCount() && HasFlag(wxSTB_SIZEGRIP)) needed += GetSizeGripRect().width;
  return std::max(least, needed);
}

void FittingStatusBar::DoUpdateStatusText(int pane) {
  if (pane >= 0 && pane < static_cast<int>(m_least.size()) && GetStatusWidth(pane) != FittedWidth(pane)) {
    std::vector<int> widths;
    for (int i = 0; i < GetFieldsCount(); ++i) widths.push_back(i == pane ? FittedWidth(i) : GetStatusWidth(i));
    SetStatusWidths(static_cast<int>(widths.size()), widths.data());
  }
  // Until the bar has its height (a project opened as the window first
  // comes up) a pane's rectangle has no height, or a negative one, which the
  // display refuses to redraw. The text is kept; the bar paints it whole
  // once it is sized.
  wxRect field;
  if (!GetFieldRect(pane, field) || field.width <= 0 || field.height <= 0) return;
  wxStatusBar::DoUpdateStatusText(pane);
}

}  // namespace blxui

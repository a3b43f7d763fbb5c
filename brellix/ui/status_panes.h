// The main window's status bar: its fixed panes take the widths given, and
// a pane whose text needs more grows to show the whole text (the widths are
// pixels of a smaller font than the desktop's, so a link text such as
// "[Ethernet] IP:127.0.0.1 , Port:46123" would otherwise lose its end).
#pragma once

#include <wx/statusbr.h>

#include <vector>

namespace blxui {

class FittingStatusBar : public wxStatusBar {
 public:
  // widths: one per pane, as SetStatusWidths takes them (negative ones
  // stretch and are left as they are).
  FittingStatusBar(wxWindow* parent, int id, const std::vector<int>& widths);

 protected:
  void DoUpdateStatusText(int pane) override;

 private:
  // The width a pane takes to show its text, at least its given width.
  int FittedWidth(int pane) const;

  std::vector<int> m_least;
};

}  // namespace blxui

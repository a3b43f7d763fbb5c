#include "common/ui/lost_window_waits.h"

#include <wx/dialog.h>

namespace qrv {

LostWindowWaits& LostWindowWaits::Instance() {
  // Never destroyed, as the other window state: a window may go at exit
  // after this file's statics are gone.
  static LostWindowWaits* waits = new LostWindowWaits;
  return *waits;
}

bool LostWindowWaits::OwnsAModalLoop(const wxWindow& window) {
  for (const wxDialog* dialog : ModalLoopOrder::Instance().Loops())
    for (const wxWindow* up = dialog->GetParent(); up; up = up->GetParent())
      if (up == &window) return true;
  return false;
}

LostWindowWaits::LostWindowWaits() : m_watch({}, [this](wxDialog&) { OnLoopEnded(); }) {}

void LostWindowWaits::Add(wxTopLevelWindow& window, WayOut wayOut) {
  m_windows.push_back({&window, std::move(wayOut)});
}

void LostWindowWaits::OnLoopEnded() {
  std::erase_if(m_windows, [](const Waiting& waiting) {
    wxTopLevelWindow* window = waiting.window.get();
    if (!window) return true;
    if (OwnsAModalLoop(*window)) return false;
    window->CallAfter([window, wayOut = waiting.wayOut] { wayOut(*window); });
    return true;
  });
}

}  // namespace qrv

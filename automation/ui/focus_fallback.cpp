#include "automation/ui/focus_fallback.h"

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/toplevel.h>

#include "common/ui/toolkit/automation/keyboard_focus.h"
#include "common/ui/toolkit/program_display.h"
#include "common/ui/window_on_its_way_out.h"

namespace qrv {
namespace {

// The window a window manager hands the keyboard to: the hidden window's
// owner while it is up, else the main window.
wxTopLevelWindow* NextHolder(wxTopLevelWindow& hidden) {
  wxWindow* owner = hidden.GetParent() ? wxGetTopLevelParent(hidden.GetParent()) : nullptr;
  if (!owner || !owner->IsShown() || WindowOnItsWayOut(*owner))
    owner = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  auto* next = dynamic_cast<wxTopLevelWindow*>(owner);
  if (!next || next == &hidden || !next->IsShown() || WindowOnItsWayOut(*next)) return nullptr;
  return next;
}

// The window has just been hidden, its unmap still on its way to the
// server. A window given the keyboard (GDK gives it to revert to its
// parent) hands it to the root window as it goes; the keyboard left to the
// pointer, as a display starts, is no window's to hand on.
void HandOnKeyboard(wxTopLevelWindow& hidden) {
  // (Without an X display neither holds.) Asking where the keyboard is, is
  // a round trip: the unmap is done by then.
  if (toolkit::WindowManagerRuns() || !toolkit::KeyboardWithRootWindow()) return;
  wxTopLevelWindow* next = NextHolder(hidden);
  const unsigned long window = next ? toolkit::XWindowOf(next->GetHandle()) : 0;
  if (window) toolkit::GiveKeyboard(window);
}

}  // namespace

class WindowManagerFocusStandIn::Filter : public wxEventFilter {
 public:
  Filter() { wxEvtHandler::AddFilter(this); }
  ~Filter() override { wxEvtHandler::RemoveFilter(this); }

  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_SHOW && !static_cast<wxShowEvent&>(event).IsShown()) {
      if (auto* top = dynamic_cast<wxTopLevelWindow*>(event.GetEventObject())) HandOnKeyboard(*top);
    }
    return Event_Skip;
  }
};

WindowManagerFocusStandIn::WindowManagerFocusStandIn() : m_filter(std::make_unique<Filter>()) {}

WindowManagerFocusStandIn::~WindowManagerFocusStandIn() = default;

}  // namespace qrv

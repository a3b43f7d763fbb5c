#include "common/ui/lost_window_guard.h"

#include <wx/dialog.h>

#include <cstdio>

#include "common/ui/gone_window_errors.h"
#include "common/ui/lost_window_actions.h"
#include "common/ui/lost_window_waits.h"
#include "common/ui/modal_loop_order.h"
#include "common/ui/toolkit/destroyed_window_watch.h"
#include "common/ui/toolkit/destroyed_windows.h"
#include "common/ui/toolkit/lost_widgets.h"

namespace qrv {
namespace {

wxTopLevelWindow* WxWindowOf(GtkWidget* widget) {
  for (wxWindow* top : wxTopLevelWindows)
    if (top->GetHandle() == widget) return dynamic_cast<wxTopLevelWindow*>(top);
  return nullptr;
}

// The window's own way out, as if the user had closed it; its widgets are
// off the display already.
void TakeTheWayOut(wxTopLevelWindow& window) {
  if (LostWindowActions::Instance().Run(window)) return;
  // A box or dialog it owns is up: the window goes once that has ended.
  if (LostWindowWaits::OwnsAModalLoop(window))
    return LostWindowWaits::Instance().Add(window, [](wxTopLevelWindow& free) { TakeTheWayOut(free); });
  if (auto* dialog = dynamic_cast<wxDialog*>(&window)) {
    if (dialog->IsModal()) {
      // Under a dialog it opened (a sub-editor), its end waits for that one's.
      ModalLoopOrder::Instance().WhenInnermost(*dialog, [dialog] {
        dialog->Close();  // its Cancel, as the title bar's close button gives it
        if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
      });
      return;
    }
    // Its loop ended (the user's Cancel or close came before the loss did)
    // and hid it: it has no way out left, and its close would end the
    // ended loop again.
    if (!dialog->IsShown()) return;
  }
  if (!window.Close() && window.IsShown()) window.Hide();
}

void SayLost(unsigned long xid) { std::fprintf(stderr, "The window 0x%lx was destroyed by another client\n", xid); }

void Lose(unsigned long xid, GtkWidget* widget) {
  SayLost(xid);
  NoteGoneWindow(xid);
  toolkit::MarkLost(widget);
  toolkit::LetGo(widget);
  SettleGoneWindows();
  // The program's way out from the event loop, not from inside GDK's
  // reading of its events: a box it opens runs its own loop.
  if (wxTopLevelWindow* window = WxWindowOf(widget)) window->CallAfter([window] { TakeTheWayOut(*window); });
}

// Seen before GDK sees it: a window of ours that GDK still holds destroyed
// is another client's doing: the window, or the top-level window it lies
// in, is lost. The server tells of the native windows inside a top-level
// window before the top-level window itself, so the loss is handled at the
// first of them, before GDK sees any go. One that GDK holds destroyed
// already was destroyed by the program, or by another client just before
// the program's own request: errors about it are left out either way.
void OnDestroyed(GdkWindow* window, unsigned long xid) {
  if (toolkit::GdkWindowGone(window)) {
    // A refused request told of the loss first; the program let the window
    // go on its own before the event came.
    if (FoundGone(xid)) SayLost(xid);
    NoteDestroyedWindow(xid);
    SettleGoneWindows();
    return;
  }
  NoteGoneWindow(xid);
  unsigned long topXid = 0;
  if (GtkWidget* widget = toolkit::GtkWindowOf(window, &topXid)) Lose(topXid, widget);
  // GDK then forgets the window it now holds destroyed.
}

}  // namespace

// The watch is the process's and keeps the first it is given: the guard is
// installed once whoever calls first, the program or a module.
void GuardTopLevelWindows() { toolkit::WatchDestroyedWindows(&OnDestroyed); }

bool WindowLost(const wxWindow& window) {
  const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(&window));
  return top && toolkit::MarkedLost(top->GetHandle());
}

OnWindowLost::OnWindowLost(wxTopLevelWindow& window, std::function<void()> action) : m_window(window) {
  LostWindowActions::Instance().Name(m_window, std::move(action));
}

OnWindowLost::~OnWindowLost() { LostWindowActions::Instance().Drop(m_window); }

}  // namespace qrv

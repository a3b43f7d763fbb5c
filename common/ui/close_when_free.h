// A main window's close that cannot be refused (the session's end, the
// program's own Exit) may come while a box or other modal work runs on the
// stack: a box's loop, a progress window pumping between device replies.
// Destroying the window there would delete the box under its own loop.
// Such a close ends the open boxes first, as Escape would, and is done
// again once the stack is back in the main loop. A close that can be
// refused is refused under a box or a context menu; asked while work pumps
// the window's events (a search or a transfer behind its progress window)
// it is asked again once that work has returned. A context menu up counts as such work: its
// loop runs on the stack of the window it was opened from, and a close
// done under it left the menu's loop waiting for ever. The boxes and dialogs
// are those of the process's one order of modal loops (modal_loop_order.h),
// the module libraries' included, whenever they began.
#pragma once

#include <wx/eventfilter.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <set>

namespace qrv {

class CloseWhenFree : public wxEventFilter {
 public:
  // What a close that cannot be refused does while the window is not free.
  enum class Unrefusable {
    EndBoxes,      // ends the open boxes and is done once the stack is back in the main loop
    LeftToWindow,  // goes on to the window's own handlers, which wait for the work themselves
  };
  // Binds the window's close ahead of the handlers bound before. With
  // LeftToWindow the window's handlers also have every close asked under a
  // box or a context menu; only a close asked during work is held here.
  explicit CloseWhenFree(wxTopLevelWindow& window, Unrefusable unrefusable = Unrefusable::EndBoxes);
  ~CloseWhenFree() override;
  CloseWhenFree(const CloseWhenFree&) = delete;
  CloseWhenFree& operator=(const CloseWhenFree&) = delete;

  // No modal dialog or context menu open, no nested loop, no yield: the window may go.
  bool Free() const;
  bool ClosePending() const { return m_pending; }
  // A modal dialog's loop is on the stack, ended or not: the windows it
  // was opened from must stay until it returns.
  bool ModalOpen() const;

 protected:
  // Keeps count of the context menus up (their open and close).
  int FilterEvent(wxEvent& event) override;

 private:
  void OnClose(wxCloseEvent& event);
  // The window manager's close request, heard even while the window is
  // disabled (a progress window's work), where wx would drop it.
  static void OnCloseRequest(void* self);
  void OnTick(wxTimerEvent& event);
  void EndLastBox();

  wxTopLevelWindow& m_window;
  const Unrefusable m_unrefusable;
  wxTimer m_timer;
  std::set<const wxMenu*> m_popups;  // context menus up, their submenus included
  bool m_pending = false;
  bool m_deferred = false;  // a close that can be refused, asked during work
  unsigned long m_closeWatch = 0;
};

}  // namespace qrv

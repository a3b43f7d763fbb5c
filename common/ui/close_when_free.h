// A main window's close that cannot be refused (the session's end, the
// program's own Exit) may come while a box or other modal work runs on the
// stack: a box's loop, a progress window pumping between device replies.
// Destroying the window there would delete the box under its own loop.
// Such a close ends the open boxes first, as Escape would, and is done
// again once the stack is back in the main loop; a close that can be
// refused is refused meanwhile.
#pragma once

#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <vector>

namespace qrv {

class CloseWhenFree : public wxModalDialogHook {
 public:
  // Binds the window's close ahead of the handlers bound before.
  explicit CloseWhenFree(wxTopLevelWindow& window);
  ~CloseWhenFree() override;
  CloseWhenFree(const CloseWhenFree&) = delete;
  CloseWhenFree& operator=(const CloseWhenFree&) = delete;

  // No modal dialog open, no nested loop, no yield: the window may go.
  bool Free() const;
  bool ClosePending() const { return m_pending; }

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

 private:
  void OnClose(wxCloseEvent& event);
  void OnTick(wxTimerEvent& event);
  void EndLastBox();

  wxTopLevelWindow& m_window;
  wxTimer m_timer;
  std::vector<wxDialog*> m_open;  // modal dialogs, the one opened last at the back
  bool m_pending = false;
};

}  // namespace qrv

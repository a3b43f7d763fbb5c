// The order of the dialogs in their modal loops: the one order of the
// process, which every watcher of the program's boxes and dialogs reads
// (the close of the main window, the lost-window guard, the explorer).
//
// The toolkit ends a wx dialog's loop by quitting the innermost loop GTK
// runs: a dialog ended while the loop of another dialog runs above it (a
// sub-editor it opened) quits that other loop instead, which goes on, and its
// own loop then waits for ever. Such an end must wait until the dialog's loop
// is the innermost.
//
// The order lives in a shared library of its own (libQrvWindowState.so
// beside the program), so that the program and every module library read
// the same one: a copy in the static library that modules link would watch
// from its own first use only, and miss the loops begun before it.
#pragma once

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <functional>
#include <map>
#include <vector>

namespace qrv {

class __attribute__((visibility("default"))) ModalLoopOrder : public wxModalDialogHook {
 public:
  // The order of the process. It watches from the load of its library on,
  // ahead of every other watcher: a start that another watcher refuses
  // never enters it.
  static ModalLoopOrder& Instance();

  // The dialogs whose modal loops are on the stack, in the order the loops
  // began (the innermost last), each once: a loop that has ended stays until
  // its ShowModal returns, the windows it was opened from still under it. A
  // dialog that is not among the program's windows is left out: one gone
  // meanwhile, and the generic box as it begins, before it is made.
  std::vector<wxDialog*> Loops() const;
  // No dialog's wx modal loop runs above dialog's.
  bool Innermost(const wxDialog& dialog) const;
  // Runs action from the event loop once dialog's loop is the innermost
  // (now, when it is); dropped when the dialog's loop ends first.
  void WhenInnermost(wxDialog& dialog, std::function<void()> action);
  // Tells of every dialog as its modal loop begins, and as it has left the
  // order again, once for each showing (the toolkit's generic box enters
  // twice for one), for as long as the watch lives.
  class __attribute__((visibility("default"))) Watch {
   public:
    explicit Watch(std::function<void(wxDialog&)> begun, std::function<void(wxDialog&)> ended = {});
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

   private:
    int m_id;
  };

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

 private:
  ModalLoopOrder() { Register(); }
  void RunWaitingNowInnermost();

  std::vector<wxDialog*> m_entered;  // in the order their loops began
  std::map<wxDialog*, std::function<void()>> m_waiting;
  struct Watcher {
    std::function<void(wxDialog&)> begun;
    std::function<void(wxDialog&)> ended;
  };
  // Each told by a copy of the list: a watcher may end its watch when told.
  void Tell(wxDialog& dialog, std::function<void(wxDialog&)> Watcher::*what);

  std::map<int, Watcher> m_watches;
  int m_nextWatch = 0;
};

}  // namespace qrv

// The lost windows whose way out waits for the boxes and dialogs they own:
// deleting such a window would take those along under their own loops. Each
// takes its way out from the event loop once the last of them has ended.
// Once per process, in libQrvWindowState.so beside the program, as the order
// of the modal loops is (modal_loop_order.h).
#pragma once

#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <functional>
#include <vector>

#include "common/ui/modal_loop_order.h"

namespace qrv {

class __attribute__((visibility("default"))) LostWindowWaits {
 public:
  using WayOut = std::function<void(wxTopLevelWindow&)>;

  static LostWindowWaits& Instance();
  // A box or dialog window owns, itself or through a window it owns, is in
  // a modal loop on the stack.
  static bool OwnsAModalLoop(const wxWindow& window);
  // wayOut runs, queued, once window owns no modal loop any more.
  void Add(wxTopLevelWindow& window, WayOut wayOut);

 private:
  LostWindowWaits();
  void OnLoopEnded();

  struct Waiting {
    wxWeakRef<wxTopLevelWindow> window;
    WayOut wayOut;
  };
  std::vector<Waiting> m_windows;
  ModalLoopOrder::Watch m_watch;
};

}  // namespace qrv

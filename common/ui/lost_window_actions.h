// The windows that name their own way out for when another X client
// destroys them (OnWindowLost in lost_window_guard.h), once per process:
// the guard the program installs reads this one table, so a window of a
// module library names its action where the guard finds it. It lives in
// libQrvWindowState.so beside the program, as the order of the modal loops
// does (modal_loop_order.h).
#pragma once

#include <wx/toplevel.h>

#include <functional>
#include <map>

namespace qrv {

class __attribute__((visibility("default"))) LostWindowActions {
 public:
  static LostWindowActions& Instance();

  void Name(const wxTopLevelWindow& window, std::function<void()> action);
  void Drop(const wxTopLevelWindow& window);
  // Runs the action window names; false when it names none.
  bool Run(const wxTopLevelWindow& window);

 private:
  LostWindowActions() = default;

  std::map<const wxTopLevelWindow*, std::function<void()>> m_actions;
};

}  // namespace qrv

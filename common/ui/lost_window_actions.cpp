#include "common/ui/lost_window_actions.h"

namespace qrv {

LostWindowActions& LostWindowActions::Instance() {
  // Never destroyed: a window may drop its action at exit after this file's
  // statics are gone.
  static LostWindowActions* actions = new LostWindowActions;
  return *actions;
}

void LostWindowActions::Name(const wxTopLevelWindow& window, std::function<void()> action) {
  m_actions[&window] = std::move(action);
}

void LostWindowActions::Drop(const wxTopLevelWindow& window) { m_actions.erase(&window); }

bool LostWindowActions::Run(const wxTopLevelWindow& window) {
  const auto at = m_actions.find(&window);
  if (at == m_actions.end()) return false;
  // A copy: the action may end the window's OnWindowLost, and its entry.
  const std::function<void()> action = at->second;
  action();
  return true;
}

}  // namespace qrv

#include "automation/ui/explore_windowless_loop.h"

#include <wx/app.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "automation/core/findings.h"
#include "automation/ui/explore_still_up.h"
#include "automation/ui/explore_toolkit_dialogs.h"
#include "common/ui/lost_window_guard.h"

namespace qrv::explore {

void WindowlessLoopCheck::Check() {
  const std::string finding =
      m_watch.Seen(ModalLoopsRunning(), AnyWindowShown(), WindowlessLoopWatch::Clock::now(), m_log.Next() - 1);
  if (finding.empty()) return;
  std::fprintf(stderr, "%s%s\n", kFindingMark, finding.c_str());
  // Nothing is left to answer or close: the walk could only wait for its end.
  std::_Exit(97);
}

bool AnyWindowShown() {
  for (wxWindow* top : wxTopLevelWindows)
    if (top->IsShown() && !top->IsBeingDeleted() && !WindowLost(*top)) return true;
  return NativeBoxUp() || ToolkitDialogUp() || PopupMenuUp();
}

}  // namespace qrv::explore

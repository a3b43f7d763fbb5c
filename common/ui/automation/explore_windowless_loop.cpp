#include "common/ui/automation/explore_windowless_loop.h"

#include <wx/app.h>
#include <wx/dialog.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/core/explore/findings.h"
#include "common/ui/automation/explore_toolkit_dialogs.h"
#include "common/ui/lost_window_guard.h"
#include "common/ui/modal_loop_order.h"

namespace qrv::explore {
namespace {

// The dialogs whose loops are on the stack, innermost first; "" for none.
std::string LoopsOnStack() {
  std::string names;
  const std::vector<wxDialog*> dialogs = ModalLoopOrder::Instance().Loops();
  for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
    if (!names.empty()) names += " under ";
    names += "dialog " + Quoted((*it)->GetTitle()) + " (id " + std::to_string((*it)->GetId()) + ")";
  }
  return names;
}

}  // namespace

void WindowlessLoopCheck::Check() {
  const std::string finding =
      m_watch.Seen(LoopsOnStack(), AnyWindowShown(), WindowlessLoopWatch::Clock::now(), m_log.Next() - 1);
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

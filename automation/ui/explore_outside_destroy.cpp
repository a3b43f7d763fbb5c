/*
 * Picks one of the program's live top-level windows by number and has its X window destroyed over
 * another connection. DestroyChosenWindow lists the candidates afresh, writes the step's line,
 * tells the oracles when the main window is chosen, and only then destroys, so both know of the
 * step before its effects arrive.
 */
#include "automation/ui/explore_outside_destroy.h"

#include <wx/app.h>
#include <wx/toplevel.h>

#include "automation/core/findings.h"
#include "automation/ui/explore_main_window.h"
#include "common/ui/toolkit/automation/other_client.h"
#include "common/ui/toolkit/program_display.h"

namespace qrv::explore {

std::vector<wxWindow*> DestroyableWindows() {
  std::vector<wxWindow*> windows;
  wxWindow* main = MainWindow();
  const bool mainOnly = Avoided("outside-destroy-besides-main");
  for (wxWindow* top : wxTopLevelWindows) {
    if (mainOnly && top != main) continue;
    if (!top->IsShown() || top->IsBeingDeleted() || wxTheApp->IsScheduledForDestruction(top) ||
        !toolkit::XWindowOf(top->GetHandle()))
      continue;
    if (top == main) windows.insert(windows.begin(), top);
    else windows.push_back(top);
  }
  return windows;
}

bool DestroyFromOutside(wxWindow& window) {
  const unsigned long id = toolkit::XWindowOf(window.GetHandle());
  return id && toolkit::DestroyFromOtherClient(id);
}

void DestroyChosenWindow(int target, const std::string& where, StepLog& log, Oracles* oracles) {
  const std::vector<wxWindow*> windows = DestroyableWindows();
  if (windows.empty()) return log.Write(where + " (none)");
  // The remainder brings target into the list: with three windows, target 7 takes windows[1]. The
  // empty list has returned above, so the divisor is not zero.
  wxWindow* window = windows[static_cast<std::size_t>(target) % windows.size()];
  const bool main = window == MainWindow();
  auto* top = dynamic_cast<wxTopLevelWindow*>(window);
  log.Write(where + " " + (main ? std::string("main") : Quoted(top ? top->GetTitle() : window->GetLabel())));
  if (main && oracles) oracles->EndAsked();
  DestroyFromOutside(*window);
}

}  // namespace qrv::explore

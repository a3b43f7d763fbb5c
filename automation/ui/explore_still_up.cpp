/*
 * Builds one line on what is still shown and which loops still run. StillUp goes through the
 * top-level windows, then adds toolkit dialogs and context menus to the dialogs from
 * ModalLoopsRunning, which reads the shared modal loop order.
 */
#include "automation/ui/explore_still_up.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/toplevel.h>

#include "automation/ui/explore_step_log.h"
#include "automation/ui/explore_toolkit_dialogs.h"
#include "common/ui/lost_window_guard.h"
#include "common/ui/modal_loop_order.h"
#include "common/ui/toolkit/automation/toolkit_dialogs.h"
#include "common/ui/window_on_its_way_out.h"

namespace qrv::explore {
namespace {

std::string KindOf(const wxWindow& window) {
  // Asked before wxDialog, since a message box can be a dialog too and would then be called
  // "dialog".
  if (IsMessageBox(const_cast<wxWindow*>(&window))) return "box";
  if (dynamic_cast<const wxDialog*>(&window)) return "dialog";
  if (dynamic_cast<const wxFrame*>(&window)) return "frame";
  return "window";
}

void Append(std::string& list, const std::string& item) { list += (list.empty() ? "" : ", ") + item; }

}  // namespace

std::string ModalLoopsRunning() {
  std::string names;
  const std::vector<wxDialog*> dialogs = ModalLoopOrder::Instance().Loops();
  // The order holds the outermost loop first, so it is read backwards: with A opened before B, the
  // text is "dialog 'B' ... under dialog 'A' ...".
  for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
    if (!names.empty()) names += " under ";
    names += "dialog " + Quoted((*it)->GetTitle()) + " (id " + std::to_string((*it)->GetId()) + ")";
  }
  return names;
}

std::string StillUp() {
  std::string shown;
  for (wxWindow* top : wxTopLevelWindows) {
    if (!top->IsShown()) continue;
    auto* window = dynamic_cast<wxTopLevelWindow*>(top);
    std::string item = KindOf(*top) + " " + Quoted(window ? window->GetTitle() : top->GetName());
    if (WindowOnItsWayOut(*top)) item += " (on its way out)";
    if (WindowLost(*top)) item += " (lost to another client)";
    Append(shown, item);
  }
  std::string loops = ModalLoopsRunning();
  // These loops are asked for separately, as the list of wxDialog loops does not tell of them.
  if (ToolkitDialogUp()) Append(loops, "a toolkit dialog's");
  if (PopupMenuUp()) Append(loops, "a context menu's");
  const wxEventLoopBase* active = wxEventLoopBase::GetActive();
  std::string text = "windows shown: " + (shown.empty() ? std::string("none") : shown) +
                     "; loops running: " + (loops.empty() ? std::string("none besides the main loop") : loops);
  text += "; event loops nested: " + std::to_string(toolkit::MainLoopLevel());
  // GetActive() gives null when no loop runs, hence the test before IsMain().
  if (active && !active->IsMain()) text += ", the active one not the main loop";
  return text;
}

}  // namespace qrv::explore

// A library built as the device modules are (common/ui linked in as a
// static library, its symbols kept inside), which shows a box as a module
// does and tells what the order of the modal loops is from its side, and
// names a window's own way out for when it is lost, watches a window's
// close requests and the display's word of destroyed windows, installs an
// X error filter, notes a window gone, has modal dialogs raised, names the
// owner of its boxes, and adds a command for the test automation (and
// stands in for the automation library that is handed the commands).
#include <cstddef>
#include <string>

#include "common/ui/box_owner.h"
#include "common/ui/gone_window_errors.h"
#include "common/ui/lost_window_guard.h"
#include "common/ui/modal_loop_order.h"
#include "common/ui/named_box_owner.h"
#include "common/ui/script_hook.h"
#include "common/ui/toolkit/close_request.h"
#include "common/ui/toolkit/destroyed_window_watch.h"
#include "common/ui/toolkit/x_error_filter.h"

extern "C" {

__attribute__((visibility("default"))) const void* ProbeModalLoopOrder() { return &qrv::ModalLoopOrder::Instance(); }

__attribute__((visibility("default"))) std::size_t ProbeLoopCount() {
  return qrv::ModalLoopOrder::Instance().Loops().size();
}

__attribute__((visibility("default"))) const void* ProbeInnermostLoop() {
  const auto loops = qrv::ModalLoopOrder::Instance().Loops();
  return loops.empty() ? nullptr : loops.back();
}

// The module's box, as a module says that no device answered.
__attribute__((visibility("default"))) int ProbeShowBox(const char* text) {
  // Asked first from here, as a module asks before any box of its own.
  ProbeModalLoopOrder();
  return qrv::ShowMessageBox(text, "KQ-40", wxOK | wxICON_EXCLAMATION);
}

// A window of the module's whose loss does the module's own action, which
// counts itself in taken; for as long as the returned handle lives.
__attribute__((visibility("default"))) void* ProbeNameOwnWayOut(wxTopLevelWindow* window, int* taken) {
  return new qrv::OnWindowLost(*window, [taken] { ++*taken; });
}

__attribute__((visibility("default"))) void ProbeDropOwnWayOut(void* handle) {
  delete static_cast<qrv::OnWindowLost*>(handle);
}

// A watch of the close requests of widget's window from the module's side:
// its id.
__attribute__((visibility("default"))) unsigned long ProbeWatchCloseRequests(GtkWidget* widget,
                                                                             void (*heard)(void*), void* data) {
  return qrv::toolkit::WatchCloseRequests(widget, heard, data);
}

__attribute__((visibility("default"))) void ProbeStopWatchingCloseRequests(unsigned long watch) {
  qrv::toolkit::StopWatchingCloseRequests(watch);
}

// A watch of the display's word that a window of the program's own is
// destroyed, from the module's side.
__attribute__((visibility("default"))) void ProbeWatchDestroyedWindows(qrv::toolkit::DestroyedWindowSeen seen) {
  qrv::toolkit::WatchDestroyedWindows(seen);
}

// An X error filter installed from the module's side.
__attribute__((visibility("default"))) void ProbeInstallXErrorFilter(qrv::toolkit::XErrorLeftOut leftOut) {
  qrv::toolkit::InstallXErrorFilter(leftOut);
}

// The X window noted gone from the module's side, as a module would on
// learning of its window's loss.
__attribute__((visibility("default"))) void ProbeNoteGoneWindow(unsigned long xid) { qrv::NoteGoneWindow(xid); }

__attribute__((visibility("default"))) void ProbeRaiseModalDialogsWhenShown() { qrv::RaiseModalDialogsWhenShown(); }

// The owner of the boxes named from the module's side, for as long as the
// returned handle lives.
__attribute__((visibility("default"))) void* ProbeNameBoxOwner(wxWindow* owner) {
  return new qrv::NamedBoxOwner(owner);
}

__attribute__((visibility("default"))) void ProbeEndBoxOwnerName(void* handle) {
  delete static_cast<qrv::NamedBoxOwner*>(handle);
}

// A command for the test automation, added from the module's side.
__attribute__((visibility("default"))) void ProbeAddScriptCommand(const char* name) {
  qrv::ScriptHook::Add(name, [](const std::string&) {});
}

// The automation library's entry: it keeps the names of the commands the
// program handed it.
std::string g_handedCommands;

__attribute__((visibility("default"))) void qrv_automation_start(qrv::ScriptStart& start) {
  g_handedCommands.clear();
  for (const auto& [name, command] : *start.commands) g_handedCommands += name + ";";
}

__attribute__((visibility("default"))) const char* ProbeHandedCommands() { return g_handedCommands.c_str(); }

}  // extern "C"

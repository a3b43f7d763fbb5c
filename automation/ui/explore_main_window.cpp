/*
 * Keeps the walk's main window in one weak reference, which turns null when the window is
 * destroyed.
 */
#include "automation/ui/explore_main_window.h"

#include <wx/app.h>
#include <wx/weakref.h>

namespace qrv::explore {
namespace {

wxWeakRef<wxWindow>& Remembered() {
  static wxWeakRef<wxWindow> main;
  return main;
}

}  // namespace

void RememberMainWindow(wxWindow* main) { Remembered() = main; }

wxWindow* MainWindow() {
  wxWindow* main = Remembered().get();
  // A closed window can live on until its deferred deletion, with the reference still set.
  if (!main || main->IsBeingDeleted() || wxTheApp->IsScheduledForDestruction(main)) return nullptr;
  return main;
}

}  // namespace qrv::explore

// The raiser of the modal dialogs, once per process (libQrvWindowState.so):
// wx asks every hook registered, so a second raiser would raise each dialog
// twice.
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include "common/ui/box_owner.h"

namespace qrv {
namespace {

class ModalRaiser : public wxModalDialogHook {
 protected:
  int Enter(wxDialog* dialog) override {
    // Queued: it runs in the dialog's own loop, once the dialog is shown.
    dialog->CallAfter([dialog] {
      if (dialog->IsShown()) dialog->Raise();
    });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}
};

}  // namespace

void RaiseModalDialogsWhenShown() {
  static ModalRaiser raiser;
  static const bool registered = (raiser.Register(), true);
  (void)registered;
}

}  // namespace qrv

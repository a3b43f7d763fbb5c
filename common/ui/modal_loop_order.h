// The order of the dialogs in their modal loops. The toolkit ends a wx
// dialog's loop by quitting the innermost loop GTK runs: a dialog ended
// while the loop of another dialog runs above it (a sub-editor it opened)
// quits that other loop instead, which goes on, and its own loop then waits
// for ever. Such an end must wait until the dialog's loop is the innermost.
#pragma once

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <functional>
#include <map>
#include <vector>

namespace qrv {

class ModalLoopOrder : public wxModalDialogHook {
 public:
  // The order of the process, watching from the first call on.
  static ModalLoopOrder& Instance();

  // No dialog's wx modal loop runs above dialog's.
  bool Innermost(const wxDialog& dialog) const;
  // Runs action from the event loop once dialog's loop is the innermost
  // (now, when it is); dropped when the dialog's loop ends first.
  void WhenInnermost(wxDialog& dialog, std::function<void()> action);
  // The dialogs whose ShowModal has not returned yet (their loops on the
  // stack, ended or not), the one entered first at the front.
  std::vector<const wxDialog*> OnStack() const;

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

 private:
  ModalLoopOrder() { Register(); }
  void RunWaitingNowInnermost();

  std::vector<wxDialog*> m_entered;  // in the order their loops began
  std::map<wxDialog*, std::function<void()>> m_waiting;
};

}  // namespace qrv

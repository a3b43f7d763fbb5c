/*
 * Turns a text fault into its message and hands it to exactly one place: the observer if one is
 * set, else stderr in an unattended run, else a box over the parent.
 */
#include "brellix/ui/text_refusal.h"

#include <wx/msgdlg.h>  // the style flags

#include <cstdio>

#include "common/core/app/unattended_run.h"
#include "common/ui/box_owner.h"

namespace blxui {

// Returned by reference: assigning sets the observer, and assigning an empty function brings the
// boxes back.
std::function<void(const std::string&)>& TextRefusalObserver() {
  static std::function<void(const std::string&)> observer;
  return observer;
}

void ShowTextRefusal(wxWindow* parent, qrv::TextFault fault, const std::string& field,
                     std::size_t maxBytes) {
  const std::string text = qrv::TextFaultMessage(fault, field, maxBytes);
  if (TextRefusalObserver()) {
    TextRefusalObserver()(text);
    return;
  }
  if (qrv::UnattendedRun()) {
    std::fprintf(stderr, "box: %s\n", text.c_str());
    return;
  }
  qrv::ShowMessageBox(text, "Brellix", wxOK | wxICON_EXCLAMATION, parent);
}

}  // namespace blxui

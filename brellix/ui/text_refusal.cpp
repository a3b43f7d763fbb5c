#include "brellix/ui/text_refusal.h"

#include <wx/msgdlg.h>

#include <cstdio>

#include "common/core/app/unattended_run.h"

namespace blxui {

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
  wxMessageBox(wxString::FromUTF8(text), "Brellix", wxOK | wxICON_EXCLAMATION, parent);
}

}  // namespace blxui

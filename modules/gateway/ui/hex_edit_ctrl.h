// The gateway family's hexadecimal-digit edit: a plain edit that drops
// every typed character but backspace and 0-9, A-F, a-f, and a paste that
// holds any other. Not the byte view of the same name in common/ui: this
// one lives in the gateway's namespace.
#pragma once

#include <wx/textctrl.h>

namespace gw::ui {

class CHexEditCtrl : public wxTextCtrl {
 public:
  CHexEditCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = 0);
};

}  // namespace gw::ui

// Keys typed with the display's real key events over a field's whole text,
// selected as a user's triple click leaves it.
#pragma once

#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "wx_test_app.h"

namespace qrv::test {

inline void TypeOverSelectedText(wxTextCtrl& field, const char* keys) {
  field.SetFocus();
  Pump(100);
  field.SelectAll();
  wxUIActionSimulator typing;
  typing.Text(keys);
  Pump(200);
}

}  // namespace qrv::test

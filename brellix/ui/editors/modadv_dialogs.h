// "Parameter Edit" (115), "Conversion Format" (147) and "Communication
// Status" (148) on the screen.
#pragma once

#include "brellix/core/editors/modadv_editors.h"
#include "brellix/ui/editors/form_dialog.h"

namespace blxui {

class CFormCOMFormatDialog : public FormDialog {
 public:
  CFormCOMFormatDialog(wxWindow* parent, blx::editors::CFormCOMFormatDlg& editor, unsigned codePage);
};

class CFormCOMStatusDialog : public FormDialog {
 public:
  CFormCOMStatusDialog(wxWindow* parent, blx::editors::CFormCOMStatusDlg& editor, unsigned codePage);
};

class CFormCOMRWDialog : public FormDialog {
 public:
  // The conversion dialog opens modally over this one.
  CFormCOMRWDialog(wxWindow* parent, blx::editors::CFormCOMRWDlg& editor, unsigned codePage);
};

}  // namespace blxui

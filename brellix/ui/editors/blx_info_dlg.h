// "BLX Module Information" (141) on the screen over its presenter: the
// firmware text, the eight error rows with their lamps and lists, and the
// Ilkara error log on an XList with Clear Log.
#pragma once

#include <wx/dialog.h>

#include "brellix/core/editors/blx_info_dlg.h"

namespace blxui {

class XList;

// The red lamp (picture 180).
wxBitmap InfoLampArt();

class BlxInfoWindow : public wxDialog {
 public:
  // The presenter has been opened (OnInitDialog returned true).
  BlxInfoWindow(wxWindow* parent, blx::CBLXInfoDlg& presenter);
  void PressClearLog();

 private:
  blx::CBLXInfoDlg& m_presenter;
  XList* m_log = nullptr;
};

// The module information of the document's series; nothing when the module
// choice is cancelled.
void ShowModuleInformation(wxWindow* parent, const blx::CBLXInfoDlg::Parts& project);

}  // namespace blxui

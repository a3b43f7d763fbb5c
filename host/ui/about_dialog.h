// The About box: version, release date and product id from
// Config/About.ini, and the maker's web address as a link.
#pragma once

#include <wx/dialog.h>

#include "host/core/about_info.h"

namespace qrv {
class CHyperLink;
}

namespace qrv::host {

class CAboutDlg : public wxDialog {
 public:
  CAboutDlg(wxWindow* parent, const AboutTexts& texts);

  // Runs the box for the program's Config/About.ini.
  static void ShowFor(wxWindow* parent);
};

}  // namespace qrv::host

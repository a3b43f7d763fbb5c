// The About box (dialog 109): version, copyright and product id from
// Config/Brellix.ini [AboutDlg], and the web address as a link.
#pragma once

#include <wx/dialog.h>

#include <string>

namespace blxui {

constexpr const char* kWebAddress = "https://www.brellix.example/";

class CAboutDlg : public wxDialog {
 public:
  CAboutDlg(wxWindow* parent, const std::string& configFolder);
};

}  // namespace blxui

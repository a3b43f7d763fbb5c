/*
 * Lays out the About box from top to bottom, reading three of its texts from an ini file in the
 * given folder. The language pass may relabel controls by id, so those three texts are written a
 * second time after it and before the final fit.
 */
#include "brellix/ui/shell/about_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "brellix/ui/language.h"
#include "common/core/ini/ini.h"
#include "common/ui/hyperlink.h"
#include "platform/file_util.h"

namespace blxui {

CAboutDlg::CAboutDlg(wxWindow* parent, const std::string& configFolder)
    : wxDialog(parent, 109, "About Brellix") {
  CIni ini(platform::JoinPath(configFolder, "Brellix.ini"));
  // Looks the key up on each call and holds ini by reference, so it may be used only inside this
  // constructor.
  auto value = [&](const char* key) { return wxString::FromUTF8(ini.GetString("AboutDlg", key)); };
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(new wxStaticText(this, wxID_ANY, "Brellix"), 0, wxRIGHT, 8);
  top->Add(new wxStaticText(this, 2500, value("Version")));
  sizer->Add(top, 0, wxALL, 10);
  sizer->Add(new wxStaticText(this, 2501, value("Copyright")), 0, wxLEFT | wxRIGHT, 10);
  auto* web = new wxBoxSizer(wxHORIZONTAL);
  web->Add(new wxStaticText(this, wxID_ANY, "Website:"), 0, wxRIGHT, 6);
  auto* link = new qrv::CHyperLink(this, 2502, kWebAddress);
  link->SetURL(kWebAddress);
  link->SetUnderline(false);
  web->Add(link);
  sizer->Add(web, 0, wxALL, 10);
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "");
  box->Add(new wxStaticText(box->GetStaticBox(), 2503, value("ProductID")), 0, wxALL, 6);
  sizer->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  sizer->Add(ok, 0, wxALIGN_RIGHT | wxALL, 10);
  ApplyDialogLanguage(*this, 109);
  // The installed texts stay whatever the language bundle has for their controls.
  for (auto [id, key] : {std::pair{2500, "Version"}, std::pair{2501, "Copyright"}, std::pair{2503, "ProductID"}})
    FindWindow(id)->SetLabel(value(key));
  SetSizerAndFit(sizer);
}

}  // namespace blxui

#include "host/ui/about_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "common/ui/centre_on_owner.h"
#include "common/ui/hyperlink.h"
#include "host/core/host_paths.h"
#include "host/ui/language_menu.h"
#include "host/ui/main_frame.h"
#include "host/ui/main_frame_hooks.h"

namespace qrv::host {

CAboutDlg::CAboutDlg(wxWindow* parent, const AboutTexts& texts)
    : wxDialog(parent, IDD_ABOUTBOX, "About Quorvin") {
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto addText = [&](int id) {
    auto* text = new wxStaticText(this, id, wxString());
    column->Add(text, 0, wxALL | wxEXPAND, 8);
    return text;
  };
  wxStaticText* version = addText(IDC_ABOUT_VERSION);
  wxStaticText* copyright = addText(IDC_ABOUT_COPYRIGHT);
  auto* link = new CHyperLink(this, IDC_ABOUT_LINK, kMakerWebAddress);
  link->SetURL(kMakerWebAddress);
  link->SetUnderline(false);
  column->Add(link, 0, wxALL, 8);
  wxStaticText* productId = addText(IDC_ABOUT_PRODUCT_ID);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  column->Add(ok, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 8);
  SetSizer(column);
  // The language bundle translates the box, but the installed texts replace
  // its three version texts whole, whatever language is in use.
  ApplyDialogTexts(*this, IDD_ABOUTBOX);
  version->SetLabel(wxString::FromUTF8(texts.version));
  copyright->SetLabel(wxString::FromUTF8(texts.copyright));
  productId->SetLabel(wxString::FromUTF8(texts.productId));
  // The box is as large as its texts: a fixed size of its own left most
  // of it empty below them.
  Fit();
  qrv::CentreOnOwner(*this);
}

void CAboutDlg::ShowFor(wxWindow* parent) {
  CAboutDlg dialog(parent, ReadAboutTexts(AboutIniPath()));
  dialog.ShowModal();
}

void AddAboutHook(MainFrameHooks& hooks) {
  hooks.about = [](CMainFrame& frame) { CAboutDlg::ShowFor(&frame); };
}

}  // namespace qrv::host

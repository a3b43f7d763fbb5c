/*
 * Builds a dialog around one byte view and passes it the settings held by four check boxes and a
 * slider. The controls stay hidden but remain the source of the view's options: ApplyOptions reads
 * them once at the end of construction and again on each of their events.
 */
#include "common/ui/byte_view_dlg.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/slider.h>

#include "common/ui/byte_view_ctrl.h"

namespace qrv {

CHexEditDlg::CHexEditDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "History Data", wxDefaultPosition, wxSize(640, 400),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  auto* options = new wxBoxSizer(wxHORIZONTAL);
  auto addBox = [&](int id, const char* label, bool value) {
    auto* box = new wxCheckBox(this, id, label);
    box->SetValue(value);
    // Hidden, the box still keeps its value for ApplyOptions, and the sizer gives it no room.
    box->Hide();
    box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ApplyOptions(); });
    options->Add(box, 0, wxALL, 4);
    return box;
  };
  m_showAddress = addBox(kShowAddressId, "Show Address", true);
  m_showHex = addBox(kShowHexId, "Show Hex Code", true);
  m_showAscii = addBox(kShowAsciiId, "Show ASCII", true);
  m_address8 = addBox(kAddress8Id, "Address 4/8", false);
  m_slider = new wxSlider(this, kSliderId, 16, 1, 16);
  m_slider->Hide();
  m_slider->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { ApplyOptions(); });
  options->Add(m_slider, 1, wxALL, 4);

  m_view = new CHexEditCtrl(this, kViewId);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(options, 0, wxEXPAND);
  top->Add(m_view, 1, wxEXPAND | wxALL, 6);
  top->Add(CreateButtonSizer(wxOK), 0, wxALIGN_RIGHT | wxALL, 6);
  SetSizer(top);
  // Must follow the creation of the view and of all the controls, since it uses every one of them.
  ApplyOptions();
}

void CHexEditDlg::ApplyOptions() {
  m_view->SetOptions(m_showAddress->GetValue(), m_showHex->GetValue(), m_showAscii->GetValue(),
                     m_address8->GetValue());
  m_view->SetBytesPerRow(m_slider->GetValue());
}

}  // namespace qrv

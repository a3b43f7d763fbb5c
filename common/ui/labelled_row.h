// One row of a two-column form: a label centred beside its control.
#pragma once

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace qrv::ui {

inline wxStaticText* AddLabelledRow(wxWindow* parent, wxSizer* grid, const wxString& label, wxWindow* control,
                                    int proportion = 0, int labelId = wxID_ANY) {
  auto* text = new wxStaticText(parent, labelId, label);
  grid->Add(text, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(control, proportion, wxEXPAND);
  return text;
}

}  // namespace qrv::ui

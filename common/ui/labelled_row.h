// One row of a two-column form: a label centred beside its control.
#pragma once

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <vector>

namespace qrv::ui {

inline wxStaticText* AddLabelledRow(wxWindow* parent, wxSizer* grid, const wxString& label, wxWindow* control,
                                    int proportion = 0, int labelId = wxID_ANY) {
  auto* text = new wxStaticText(parent, labelId, label);
  grid->Add(text, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(control, proportion, wxEXPAND);
  return text;
}

// Forms in separate groups of one page line up: the label column of each
// grid is as wide as the widest label of them all.
inline void AlignLabelColumns(const std::vector<wxFlexGridSizer*>& grids) {
  int widest = 0;
  auto labels = [](wxFlexGridSizer* grid, auto&& each) {
    const int columns = std::max(grid->GetCols(), 1);
    const wxSizerItemList& items = grid->GetChildren();
    int at = 0;
    for (wxSizerItem* item : items) {
      if (at++ % columns == 0 && item->GetWindow()) each(item->GetWindow());
    }
  };
  for (wxFlexGridSizer* grid : grids)
    labels(grid, [&](wxWindow* label) { widest = std::max(widest, label->GetBestSize().x); });
  for (wxFlexGridSizer* grid : grids)
    labels(grid, [&](wxWindow* label) { label->SetMinSize(wxSize(widest, -1)); });
}

}  // namespace qrv::ui

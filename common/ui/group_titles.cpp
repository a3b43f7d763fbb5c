#include "common/ui/group_titles.h"

#include <wx/statbox.h>

#include <algorithm>

namespace qrv::ui {

namespace {
// Where the title stands in the frame, and the frame's edge, both sides.
constexpr int kTitleMargin = 24;
}  // namespace

void KeepGroupTitlesWhole(wxSizer& sizer) {
  if (auto* group = dynamic_cast<wxStaticBoxSizer*>(&sizer)) {
    wxStaticBox* box = group->GetStaticBox();
    const int title = box->GetTextExtent(box->GetLabel()).x + kTitleMargin;
    const wxSize min = group->GetMinSize();
    group->SetMinSize(wxSize(std::max(min.x, title), min.y));
  }
  for (wxSizerItem* item : sizer.GetChildren()) {
    if (wxSizer* inner = item->GetSizer()) KeepGroupTitlesWhole(*inner);
  }
}

}  // namespace qrv::ui

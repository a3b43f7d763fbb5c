#include "automation/ui/label_fit.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

namespace qrv {
namespace {

// The texts a user reads off a control: a button may be drawn narrower
// than the toolkit's default button, but never narrower than its text.
bool TextControl(wxWindow& w, bool& button) {
  button = dynamic_cast<wxButton*>(&w) || dynamic_cast<wxToggleButton*>(&w);
  return button || dynamic_cast<wxStaticText*>(&w) || dynamic_cast<wxCheckBox*>(&w) ||
         dynamic_cast<wxRadioButton*>(&w);
}

// The part of the screen where w can be seen: its rectangle cut by the
// client area of every window up to the top one.
wxRect VisibleArea(wxWindow& w, wxWindow& top) {
  wxRect area = w.GetScreenRect();
  for (wxWindow* holder = w.GetParent(); holder; holder = holder->GetParent()) {
    const wxRect client(holder->ClientToScreen(wxPoint(0, 0)), holder->GetClientSize());
    area = area.Intersect(client);
    if (holder == &top) break;
  }
  return area;
}

bool InsideScrolledArea(wxWindow& w, wxWindow& top) {
  for (wxWindow* holder = w.GetParent(); holder && holder != &top; holder = holder->GetParent()) {
    if (dynamic_cast<wxScrollHelperBase*>(holder)) return true;
  }
  return false;
}

void Collect(wxWindow& window, wxWindow& top, std::vector<std::string>& out) {
  for (wxWindow* child : window.GetChildren()) {
    if (!child->IsShown() || child->IsTopLevel()) continue;
    bool button = false;
    if (TextControl(*child, button) && !child->GetLabel().empty() && !InsideScrolledArea(*child, top)) {
      const wxString text = child->GetLabel();
      const wxSize size = child->GetSize();
      const wxSize best = child->GetBestSize();
      const wxSize extent = child->GetTextExtent(wxStripMenuCodes(text));
      const bool narrow = button ? size.x < extent.x || size.y < extent.y
                                 : size.x < best.x || size.y < best.y;
      wxString oneLine = text;
      oneLine.Replace("\n", " ");
      const std::string shown = oneLine.utf8_string();
      if (narrow) {
        out.push_back(shown + "|narrow");
      } else if (VisibleArea(*child, top) != child->GetScreenRect()) {
        out.push_back(shown + "|cut");
      }
    }
    Collect(*child, top, out);
  }
}

}  // namespace

std::vector<std::string> UnfitLabels(wxWindow& top) {
  std::vector<std::string> out;
  Collect(top, top, out);
  return out;
}

}  // namespace qrv

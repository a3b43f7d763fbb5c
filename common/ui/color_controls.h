// An edit field and a label painted in colours the program chooses, for
// instance a value in red while it lies outside its range.
#pragma once

// The port's wxStaticText before the generic one: wx/generic/stattextg.h
// includes wx/stattext.h without it, and a later include would not add it.
#include <wx/stattext.h>

#include <wx/generic/stattextg.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <utility>

namespace qrv {

// The colour handling both controls share: button-face background and
// black text until the program says otherwise; every change repaints.
template <typename Control>
class ColouredControl : public Control {
 public:
  template <typename... Args>
  explicit ColouredControl(Args&&... args)
      : Control(std::forward<Args>(args)...),
        m_background(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)),
        m_text(*wxBLACK) {
    Apply();
  }

  void SetBkColor(const wxColour& colour) {
    m_background = colour;
    Apply();
  }
  void SetTextColor(const wxColour& colour) {
    m_text = colour;
    Apply();
  }
  wxColour GetBkColor() const { return m_background; }
  wxColour GetTextColor() const { return m_text; }

 protected:
  void Apply() {
    this->SetBackgroundColour(m_background);
    this->SetForegroundColour(m_text);
    this->Refresh();
    this->Update();
  }
  wxColour m_background;
  wxColour m_text;
};

class CColorEdit : public ColouredControl<wxTextCtrl> {
 public:
  CColorEdit(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = 0)
      : ColouredControl(parent, id, value, pos, size, style) {}

  // An editable field is white; a read-only one keeps its colour.
  void SetReadOnly(bool readOnly = true);
};

// A generic label: it has a window of its own, so its background paints.
class CColorStatic : public ColouredControl<wxGenericStaticText> {
 public:
  CColorStatic(wxWindow* parent, wxWindowID id, const wxString& label,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = 0)
      : ColouredControl(parent, id, label, pos, size, style) {}
};

}  // namespace qrv

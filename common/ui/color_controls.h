// An edit field and a label painted in colours the program chooses, for
// instance a value in red while it lies outside its range.
#pragma once

#include <wx/generic/stattextg.h>
#include <wx/textctrl.h>

namespace qrv {

class CColorEdit : public wxTextCtrl {
 public:
  CColorEdit(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = 0);

  void SetBkColor(const wxColour& colour);
  void SetTextColor(const wxColour& colour);
  // An editable field is white; a read-only one keeps its colour.
  void SetReadOnly(bool readOnly = true);
  wxColour GetBkColor() const { return m_background; }
  wxColour GetTextColor() const { return m_text; }

 private:
  void Apply();
  wxColour m_background;
  wxColour m_text;
};

// A generic label: it has a window of its own, so its background paints.
class CColorStatic : public wxGenericStaticText {
 public:
  CColorStatic(wxWindow* parent, wxWindowID id, const wxString& label,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = 0);

  void SetBkColor(const wxColour& colour);
  void SetTextColor(const wxColour& colour);
  wxColour GetBkColor() const { return m_background; }
  wxColour GetTextColor() const { return m_text; }

 private:
  void Apply();
  wxColour m_background;
  wxColour m_text;
};

}  // namespace qrv

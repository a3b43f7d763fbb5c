#include "common/ui/color_controls.h"

#include <wx/settings.h>

namespace qrv {

CColorEdit::CColorEdit(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxTextCtrl(parent, id, value, pos, size, style),
      m_background(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)),
      m_text(*wxBLACK) {
  Apply();
}

void CColorEdit::Apply() {
  SetBackgroundColour(m_background);
  SetForegroundColour(m_text);
  Refresh();
  Update();
}

void CColorEdit::SetBkColor(const wxColour& colour) {
  m_background = colour;
  Apply();
}

void CColorEdit::SetTextColor(const wxColour& colour) {
  m_text = colour;
  Apply();
}

void CColorEdit::SetReadOnly(bool readOnly) {
  if (!readOnly) m_background = *wxWHITE;
  Apply();
  SetEditable(!readOnly);
}

CColorStatic::CColorStatic(wxWindow* parent, wxWindowID id, const wxString& label,
                           const wxPoint& pos, const wxSize& size, long style)
    : wxGenericStaticText(parent, id, label, pos, size, style),
      m_background(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)),
      m_text(*wxBLACK) {
  Apply();
}

void CColorStatic::Apply() {
  SetBackgroundColour(m_background);
  SetForegroundColour(m_text);
  Refresh();
  Update();
}

void CColorStatic::SetBkColor(const wxColour& colour) {
  m_background = colour;
  Apply();
}

void CColorStatic::SetTextColor(const wxColour& colour) {
  m_text = colour;
  Apply();
}

}  // namespace qrv

/*
 * Ties a label's mouse events and setters to a few state fields, with Repaint picking the text
 * colour from the hover and visited flags. A click runs from the left-button release through
 * OnClicked to GotoURL, whose result either marks the link visited or goes to ReportError.
 * PositionWindow refits the window to its label while auto-size is on, so the label and font must
 * be in place before it runs.
 */
#include "common/ui/hyperlink.h"

#include <wx/app.h>
#include <wx/msgdlg.h>  // the style flags
#include <wx/settings.h>
#include <wx/utils.h>

#include "common/ui/box_owner.h"
#include "common/ui/colour_ref.h"

namespace qrv {

CHyperLink::CHyperLink(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxGenericStaticText(parent, id, label, pos, size, style) {
  m_colours.hover = ToColourRef(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
  // The label's text is the address until the program names another, and
  // an empty label shows the address.
  m_address = GetLabel().utf8_string();
  // The font comes before PositionWindow, which measures the label with whatever font is set at
  // that moment.
  ApplyFont();
  PositionWindow();
  SetLinkCursor();
  SetToolTip(wxString::FromUTF8(m_address));
  Repaint();

  // Skip lets the base class see the event too; the flag check saves a repaint when the state is
  // already right.
  Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent& e) {
    e.Skip();
    if (!m_overLink) {
      m_overLink = true;
      Repaint();
    }
  });
  Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
    e.Skip();
    if (m_overLink) {
      m_overLink = false;
      Repaint();
    }
  });
  // A release outside the client area opens nothing, so dragging off the label cancels the click.
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
    e.Skip();
    if (GetClientRect().Contains(e.GetPosition())) OnClicked();
  });
}

void CHyperLink::SetURL(const std::string& address) {
  m_address = address;
  // A label with text of its own stays; an empty one takes the address before PositionWindow
  // measures it.
  if (GetLabel().empty()) SetLabel(wxString::FromUTF8(address));
  PositionWindow();
  SetToolTip(wxString::FromUTF8(address));
}

void CHyperLink::SetColours(ColourRef link, ColourRef visited, long hover) {
  m_colours.link = link;
  m_colours.visited = visited;
  m_colours.hover = hover == -1
                        ? ToColourRef(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT))
                        : static_cast<ColourRef>(hover);
  Repaint();
}

void CHyperLink::SetVisited(bool visited) {
  m_visited = visited;
  Repaint();
}

void CHyperLink::SetUnderline(bool underline) {
  m_underline = underline;
  ApplyFont();
  Repaint();
}

void CHyperLink::SetAutoSize(bool autoSize) {
  m_adjustToFit = autoSize;
  PositionWindow();
}

void CHyperLink::SetLinkCursor(const wxCursor& cursor) {
  // An invalid cursor, such as the default wxNullCursor, gives the hand.
  m_linkCursor = cursor.IsOk() ? cursor : wxCursor(wxCURSOR_HAND);
  SetCursor(m_linkCursor);
}

void CHyperLink::ApplyFont() {
  wxFont font = GetFont();
  font.SetUnderlined(m_underline);
  SetFont(font);
}

void CHyperLink::Repaint() {
  SetForegroundColour(ToWxColour(LinkTextColour(m_colours, m_overLink, m_visited)));
  Refresh();
}

void CHyperLink::PositionWindow() {
  if (!m_adjustToFit || !GetParent()) return;
  const wxSize text = GetTextExtent(GetLabel());
  const wxRect r = GetRect();
  const long style = GetWindowStyle();
  // Left alignment has no style bit of its own, so it is what remains when neither other flag is
  // set.
  const LinkAlign align = (style & wxALIGN_CENTRE_HORIZONTAL) ? LinkAlign::Centre
                          : (style & wxALIGN_RIGHT)           ? LinkAlign::Right
                                                              : LinkAlign::Left;
  const LinkRect fitted = FitLinkRect({r.x, r.y, r.width, r.height}, text.x, text.y, align,
                                      (style & wxALIGN_CENTRE_VERTICAL) != 0);
  SetSize(fitted.x, fitted.y, fitted.width, fitted.height);
  // The minimum size follows the fitted one, so a sizer's later layout does not squeeze the text.
  SetMinSize(wxSize(fitted.width, fitted.height));
}

int CHyperLink::GotoURL(const std::string& address) { return OpenHyperlink(address); }

void CHyperLink::OnClicked() {
  const int result = GotoURL(m_address);
  if (result > 32) {
    SetVisited(true);
  } else {
    wxBell();
    ReportError(result);
  }
}

void CHyperLink::ReportError(int code) {
  ShowMessageBox(HyperlinkErrorText(code), wxTheApp->GetAppDisplayName().utf8_string(), wxOK | wxICON_WARNING,
                 this);
}

}  // namespace qrv

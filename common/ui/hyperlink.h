// A label that opens a web address or file with the desktop's opener when
// clicked: link, visited and hover colours, underlined, a hand cursor and a
// tooltip with the address. Without an address of its own it opens its text.
#pragma once

// The port's wxStaticText before the generic one: wx/generic/stattextg.h
// includes wx/stattext.h without it, and a later include would not add it.
#include <wx/stattext.h>

#include <wx/cursor.h>
#include <wx/generic/stattextg.h>

#include <string>

#include "common/core/controls/hyperlink_link.h"

namespace qrv {

class CHyperLink : public wxGenericStaticText {
 public:
  CHyperLink(wxWindow* parent, wxWindowID id, const wxString& label,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = 0);

  void SetURL(const std::string& address);
  std::string GetURL() const { return m_address; }
  // -1 as the hover colour takes the system's highlight colour.
  void SetColours(ColourRef link, ColourRef visited, long hover = -1);
  ColourRef GetLinkColour() const { return m_colours.link; }
  ColourRef GetVisitedColour() const { return m_colours.visited; }
  ColourRef GetHoverColour() const { return m_colours.hover; }
  void SetVisited(bool visited = true);
  bool GetVisited() const { return m_visited; }
  void SetUnderline(bool underline = true);
  bool GetUnderline() const { return m_underline; }
  void SetAutoSize(bool autoSize = true);
  bool GetAutoSize() const { return m_adjustToFit; }
  void SetLinkCursor(const wxCursor& cursor = wxNullCursor);
  wxCursor GetLinkCursor() const { return m_linkCursor; }

  // Returns the opener's result: above 32 is success.
  int GotoURL(const std::string& address);
  // The click: opens the address, marks the link visited or reports why not.
  void OnClicked();
  bool IsOverLink() const { return m_overLink; }

 protected:
  // The warning shown when a click fails; tests replace it.
  virtual void ReportError(int code);

 private:
  void PositionWindow();
  void ApplyFont();
  void Repaint();

  LinkColours m_colours;
  bool m_overLink = false;
  bool m_visited = false;
  bool m_underline = true;
  bool m_adjustToFit = true;
  std::string m_address;
  wxCursor m_linkCursor;
};

}  // namespace qrv

/*
 * Draws a block of bytes as a hex dump and turns mouse, scroll, key and menu events into calls on
 * m_model, which holds the bytes, options, caret, selection and top offset. The window itself
 * keeps the pixel size of one character cell, and dividing by it leads from a mouse point to a
 * cell and on to a byte. Whatever may alter the layout ends in Changed(), which measures, sets the
 * scrollbars and repaints; a new selection alone needs only a repaint.
 */
#include "common/ui/byte_view_ctrl.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>
#include <span>

#include "common/ui/byte_view_wx_clipboard.h"

namespace qrv {

// m_clipboard borrows the object that m_screenClipboard owns, so m_screenClipboard must stay
// declared before it in the class.
CHexEditCtrl::CHexEditCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size)
    : wxWindow(parent, id, pos, size,
               wxVSCROLL | wxHSCROLL | wxWANTS_CHARS | wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE),
      m_screenClipboard(std::make_unique<WxByteClipboard>()),
      m_clipboard(m_screenClipboard.get()),
      m_font(wxFontInfo(wxSize(0, 12)).Family(wxFONTFAMILY_TELETYPE)) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);  // the paint covers the whole area
  SetFont(m_font);
  Measure();
  Bind(wxEVT_PAINT, &CHexEditCtrl::OnPaint, this);
  Bind(wxEVT_SIZE, &CHexEditCtrl::OnSize, this);
  for (auto type : {wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP,
                    wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK,
                    wxEVT_SCROLLWIN_THUMBRELEASE, wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM})
    Bind(type, &CHexEditCtrl::OnScroll, this);
  Bind(wxEVT_LEFT_DOWN, &CHexEditCtrl::OnMouseDown, this);
  Bind(wxEVT_MOTION, &CHexEditCtrl::OnMouseMove, this);
  Bind(wxEVT_LEFT_UP, &CHexEditCtrl::OnMouseUp, this);
  Bind(wxEVT_LEFT_DCLICK, [](wxMouseEvent&) {});
  // Taken without Skip, so the request does not travel on to the parent window.
  Bind(wxEVT_CONTEXT_MENU, [](wxContextMenuEvent&) {});
  Bind(wxEVT_CHAR, &CHexEditCtrl::OnChar, this);
  // The capture is already gone here, so only the model's drag is ended and ReleaseMouse is not
  // called.
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_model.MouseUp(); });
  // The caret is painted only with the focus, so gaining and losing it both need a repaint.
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) { Refresh(); e.Skip(); });
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) { Refresh(); e.Skip(); });
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Delete(); }, wxID_CLEAR);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Copy(); }, wxID_COPY);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Cut(); }, wxID_CUT);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Paste(); }, wxID_PASTE);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { SelectAll(); }, wxID_SELECTALL);
}

// At least 1 pixel each way, because both sizes are used as divisors. Only whole rows count: 200
// pixels at 12 a line give 16 rows.
void CHexEditCtrl::Measure() {
  wxClientDC dc(this);
  dc.SetFont(m_font);
  const wxSize digit = dc.GetTextExtent("0");
  m_charWidth = std::max(digit.x, 1);
  m_lineHeight = std::max(digit.y, 1);
  m_model.SetClientRows(GetClientSize().y / m_lineHeight);
}

// Measure comes first: it gives the model the row count before the scrollbar values are read from
// it.
void CHexEditCtrl::Changed() {
  Measure();
  UpdateScrollbars();
  Refresh();
}

// A null pointer or a count of zero or less empties the view.
void CHexEditCtrl::SetData(const std::uint8_t* bytes, int count) {
  m_model.SetData(bytes && count > 0 ? std::span<const std::uint8_t>(bytes, count)
                                     : std::span<const std::uint8_t>());
  Changed();
}

int CHexEditCtrl::GetData(std::uint8_t* buffer, int size) const {
  return static_cast<int>(m_model.GetData(buffer, size > 0 ? size : 0));
}

void CHexEditCtrl::SetSel(int start, int end) {
  m_model.SetSel(start, end);
  Refresh();
}

void CHexEditCtrl::SetBytesPerRow(int n) {
  m_model.SetBytesPerRow(n);
  Changed();
}

void CHexEditCtrl::SetOptions(bool showAddress, bool showHex, bool showChars, bool address8) {
  m_model.SetOptions(showAddress, showHex, showChars, address8);
  Changed();
}

void CHexEditCtrl::UpdateScrollbars() {
  const ByteScrollInfo v = m_model.Scrollbar();
  // wx takes a range, not a last position: a maximum of 9 goes in as 10.
  SetScrollbar(wxVERTICAL, v.position, v.page, v.maximum + 1);
  const int width = RowCells(m_model.Options()) * m_charWidth;
  SetScrollbar(wxHORIZONTAL, 0, 1, width);
}

// The caller keeps ownership, and the clipboard given must outlive its use here; null goes back to
// the screen's.
void CHexEditCtrl::SetClipboard(ByteClipboard* clipboard) {
  m_clipboard = clipboard ? clipboard : m_screenClipboard.get();
}

void CHexEditCtrl::Copy() { m_model.Copy(*m_clipboard); }

// When the model reports false, nothing is measured or repainted; Paste and Delete follow the same
// rule.
void CHexEditCtrl::Cut() {
  if (m_model.Cut(*m_clipboard)) Changed();
}

void CHexEditCtrl::Paste() {
  if (m_model.Paste(*m_clipboard)) Changed();
}

void CHexEditCtrl::Delete() {
  if (m_model.Delete()) Changed();
}

void CHexEditCtrl::SelectAll() {
  if (!m_model.HasData()) return;
  m_model.SelectAll();
  Refresh();
}

// The middle of the cell, with row counted from the first visible one. At 8 by 12 pixels, cell 3
// in row 2 gives (28, 30), which HitTestPoint divides back to 3 and 2.
wxPoint CHexEditCtrl::CellPoint(int cell, int row) const {
  return wxPoint(cell * m_charWidth + m_charWidth / 2, row * m_lineHeight + m_lineHeight / 2);
}

std::optional<ByteHit> CHexEditCtrl::HitTestPoint(wxPoint point) const {
  // Integer division rounds toward zero, so without this test a point at x = -3 would count as
  // cell 0.
  if (point.x < 0 || point.y < 0) return std::nullopt;
  return qrv::HitTest(m_model.Options(), m_model.Data().size(), m_model.Top(), m_model.VisibleRows(),
                 point.x / m_charWidth, point.y / m_lineHeight);
}

void CHexEditCtrl::OnSize(wxSizeEvent& event) {
  event.Skip();
  Changed();
}

void CHexEditCtrl::OnScroll(wxScrollWinEvent& event) {
  if (event.GetOrientation() != wxVERTICAL) return;
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_SCROLLWIN_LINEUP) m_model.Scroll(ByteScroll::LineUp);
  else if (type == wxEVT_SCROLLWIN_LINEDOWN) m_model.Scroll(ByteScroll::LineDown);
  else if (type == wxEVT_SCROLLWIN_PAGEUP) m_model.Scroll(ByteScroll::PageUp);
  else if (type == wxEVT_SCROLLWIN_PAGEDOWN) m_model.Scroll(ByteScroll::PageDown);
  else if (type == wxEVT_SCROLLWIN_TOP) m_model.Scroll(ByteScroll::Thumb, 0);
  else if (type == wxEVT_SCROLLWIN_BOTTOM) m_model.Scroll(ByteScroll::Thumb, 1 << 30);
  else m_model.Scroll(ByteScroll::Thumb, event.GetPosition());
  // Scrolling changes neither the font nor the client size, so the measuring in Changed() is not
  // needed.
  UpdateScrollbars();
  Refresh();
}

void CHexEditCtrl::OnMouseDown(wxMouseEvent& event) {
  SetFocus();
  if (!m_model.HasData()) return;
  const auto hit = HitTestPoint(event.GetPosition());
  // A press starts a selection that a drag extends; a plain click clears it
  // again on release when the mouse did not move off the byte.
  m_model.MouseDown(hit, event.ShiftDown(), !event.ShiftDown());
  // With the capture, motion and the release still arrive when the pointer leaves the window. The
  // mouse must not be captured a second time by the same window.
  if (m_model.Dragging() && !HasCapture()) CaptureMouse();
  Refresh();
}

void CHexEditCtrl::OnMouseMove(wxMouseEvent& event) {
  if (!event.LeftIsDown() || !m_model.Dragging()) return;
  wxPoint p = event.GetPosition();
  const wxSize client = GetClientSize();
  // Above or below the window each motion event scrolls one line; no timer runs, so a pointer held
  // still scrolls no further. The keep-caret flag is set for this one scroll only.
  if (p.y < 0) {
    m_model.SetKeepCaret(true);
    m_model.Scroll(ByteScroll::LineUp);
    m_model.SetKeepCaret(false);
  } else if (p.y >= client.y) {
    m_model.SetKeepCaret(true);
    m_model.Scroll(ByteScroll::LineDown);
    m_model.SetKeepCaret(false);
  }
  // Clamped after the scroll, so the drag reaches the byte now at the edge: y = 250 in a client
  // height of 200 becomes 199. The inner max keeps the upper bound from falling below 0 in an
  // empty client area, which std::clamp does not allow.
  p.x = std::clamp(p.x, 0, std::max(client.x - 1, 0));
  p.y = std::clamp(p.y, 0, std::max(client.y - 1, 0));
  m_model.MouseDrag(HitTestPoint(p));
  UpdateScrollbars();
  Refresh();
}

void CHexEditCtrl::OnMouseUp(wxMouseEvent&) {
  if (HasCapture()) ReleaseMouse();
  // Dragging() has to be asked before MouseUp() tells the model that the press is over.
  if (m_model.Dragging() && !m_model.HasSelection()) m_model.SetSel(-1, -1);
  m_model.MouseUp();
  Refresh();
}

void CHexEditCtrl::OnChar(wxKeyEvent& event) {
  if (!m_model.HasData()) return;
  if (!event.ControlDown()) return;  // bytes are not typed in
  // A char event with Ctrl can carry the control code, the letter's place in the alphabet (C is 3,
  // V 22, X 24), or the letter itself, so both forms are listed.
  switch (event.GetKeyCode()) {
    case 3: case 'C': case 'c': Copy(); break;
    case 22: case 'V': case 'v': Paste(); break;
    case 24: case 'X': case 'x': Cut(); break;
    default: break;
  }
}

void CHexEditCtrl::PaintRow(wxDC& dc, int row) {
  const ByteViewOptions& o = m_model.Options();
  const auto& data = m_model.Data();
  // Top is a byte offset, not a row number. With Top 32 and 16 bytes a row, row 2 starts at byte
  // 64; of 70 bytes it then shows the last 6.
  const int first = m_model.Top() + row * o.bytesPerRow;
  if (first >= static_cast<int>(data.size())) return;
  const int count = std::min<int>(o.bytesPerRow, static_cast<int>(data.size()) - first);
  const std::span<const std::uint8_t> bytes(data.data() + first, count);
  const int y = row * m_lineHeight;

  const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
  const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  const wxColour highlightText = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
  const auto [selA, selB] = m_model.OrderedSelection();
  const bool caretInChars = m_model.CaretColumn() == ByteColumn::Chars;

  dc.SetTextForeground(text);
  if (o.showAddress) dc.DrawText(AddressText(first, o.address8), 0, y);

  // A selection shows only in the column that holds the caret.
  auto drawCells = [&](int cellX, const std::string& cells, int width, bool selectable) {
    for (int j = 0; j < count; ++j) {
      // The selection is half open: selA 4 and selB 6 mark bytes 4 and 5.
      const bool selected = selectable && first + j >= selA && first + j < selB;
      const int x = (cellX + j * width) * m_charWidth;
      if (selected) {
        dc.SetBrush(wxBrush(highlight));
        dc.SetPen(*wxTRANSPARENT_PEN);
        // The whole width is filled, in the hex column the blank after the two digits too, so
        // neighbouring selected bytes form one bar.
        dc.DrawRectangle(x, y, width * m_charWidth, m_lineHeight);
      }
      dc.SetTextForeground(selected ? highlightText : text);
      // cells must reach to j * width at least, since substr throws for a start beyond the end.
      dc.DrawText(cells.substr(j * width, width), x, y);
    }
  };
  if (o.showHex) drawCells(HexColumnCell(o), HexRowText(bytes, o.bytesPerRow), 3, !caretInChars);
  if (o.showChars) drawCells(CharColumnCell(o), CharRowText(bytes), 1, caretInChars);
}

void CHexEditCtrl::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  // Returns only after the DC is made and cleared: a paint handler must create its paint DC, and
  // an emptied view must lose its old rows.
  if (!m_model.HasData()) return;
  dc.SetFont(m_font);
  const int rows = m_model.VisibleRows();
  for (int row = 0; row < rows; ++row) PaintRow(dc, row);

  // The caret: a bar before the caret's digit, as wide as the address in
  // the address column; hidden while a selection exists.
  if (HasFocus() && !m_model.HasSelection()) {
    const ByteViewOptions& o = m_model.Options();
    // Caret 37 with Top 16 and 16 bytes a row gives rel 21, so row 1, byte 5; its low digit is 16
    // cells into the hex column.
    const int rel = m_model.Caret() - m_model.Top();
    const int row = rel / o.bytesPerRow;
    const int j = rel % o.bytesPerRow;
    // A caret slightly above the top gives a negative rel that still divides to row 0, so the row
    // alone would not rule it out.
    if (rel >= 0 && row < rows) {
      int cell = 0, width = 1;
      switch (m_model.CaretColumn()) {
        case ByteColumn::Address: width = AddressDigits(o); break;
        case ByteColumn::Chars: cell = CharColumnCell(o) + j; break;
        case ByteColumn::HexHigh: cell = HexColumnCell(o) + 3 * j; break;
        case ByteColumn::HexLow: cell = HexColumnCell(o) + 3 * j + 1; break;
      }
      dc.SetPen(*wxBLACK_PEN);
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.DrawRectangle(cell * m_charWidth, row * m_lineHeight, std::max(width, 1) * m_charWidth,
                       m_lineHeight);
    }
  }
}

}  // namespace qrv

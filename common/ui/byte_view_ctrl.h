// A hex dump of a block of bytes: per row the address, the bytes in hex and
// as characters. The user selects with the mouse and copies, cuts, pastes
// and deletes bytes; bytes are not typed in.
#pragma once

#include <wx/window.h>

#include <cstdint>
#include <memory>
#include <utility>

#include "common/core/byte_view/byte_view_model.h"

namespace qrv {

class CHexEditCtrl : public wxWindow {
 public:
  CHexEditCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize);

  void SetData(const std::uint8_t* bytes, int count);
  int GetData(std::uint8_t* buffer, int size) const;
  std::pair<int, int> GetSel() const { return m_model.GetSel(); }
  void SetSel(int start, int end);
  void SetBytesPerRow(int n);
  void SetOptions(bool showAddress, bool showHex, bool showChars, bool address8);
  void UpdateScrollbars();

  void Copy();
  void Cut();
  void Paste();
  void Delete();
  void SelectAll();

  // The screen's clipboard unless another is given (tests, headless use).
  void SetClipboard(ByteClipboard* clipboard);
  const ByteViewModel& Model() const { return m_model; }
  ByteViewModel& Model() { return m_model; }
  // A point in client pixels as a byte, for the mouse and for tests.
  std::optional<ByteHit> HitTestPoint(wxPoint point) const;
  wxPoint CellPoint(int cell, int row) const;

 private:
  void Measure();
  void Changed();
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void OnMouseDown(wxMouseEvent& event);
  void OnMouseMove(wxMouseEvent& event);
  void OnMouseUp(wxMouseEvent& event);
  void OnChar(wxKeyEvent& event);
  void PaintRow(wxDC& dc, int row);

  ByteViewModel m_model;
  std::unique_ptr<ByteClipboard> m_screenClipboard;
  ByteClipboard* m_clipboard;
  wxFont m_font;
  int m_charWidth = 8;
  int m_lineHeight = 12;
};

}  // namespace qrv

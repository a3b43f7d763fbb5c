/*
 * Draws the views' 16x16 icons in code instead of loading them, from a table that gives each icon
 * id its colour and mark.
 */
#include "brellix/ui/views/view_art.h"

#include <wx/dcmemory.h>

namespace blxui {

// A 16x16 sheet with lines in a colour and a corner mark: one per record kind.
wxBitmap ViewIcon(int iconId) {
  static const struct {
    int id;
    unsigned rgb;
    const char* mark;
  } kIcons[] = {{226, 0x3F5F9F, "L"}, {227, 0x5F4F9F, "C"}, {228, 0x2F6FDF, "T"},   {229, 0xDF2F4F, "R"},
                {230, 0x5F7F2F, "S"}, {231, 0x6F3F8F, "Q"}, {232, 0x7F4F9F, "q"},   {233, 0x9F5F1F, "A"},
                {234, 0x7F6F4F, "1"}, {235, 0x7F6F4F, "2"},
                {kIconHistoryTx, 0x1F3FDF, "\u2192"},      {kIconHistoryRx, 0xDF1F1F, "\u2190"}};
  // An id outside the table gets a grey sheet without a mark.
  unsigned rgb = 0x808080;
  const char* mark = "";
  for (const auto& icon : kIcons)
    if (icon.id == iconId) rgb = icon.rgb, mark = icon.mark;
  // 0x3F5F9F, for example, splits into red 0x3F, green 0x5F and blue 0x9F.
  const wxColour colour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  wxBitmap bitmap(16, 16, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(colour.ChangeLightness(60)));
    dc.SetBrush(wxBrush(colour.ChangeLightness(170)));
    dc.DrawRectangle(1, 1, 14, 14);
    dc.SetTextForeground(colour.ChangeLightness(50));
    dc.SetFont(wxFontInfo(7).Bold());
    const wxString text = wxString::FromUTF8(mark);
    const wxSize extent = dc.GetTextExtent(text);
    dc.DrawText(text, (16 - extent.x) / 2, (16 - extent.y) / 2);
  }
  // White becomes transparent, which clears the one-pixel rim around the sheet. The block above
  // has ended by now, because wx wants the bitmap released from the memory DC before a mask is
  // set.
  bitmap.SetMask(new wxMask(bitmap, *wxWHITE));
  return bitmap;
}

}  // namespace blxui

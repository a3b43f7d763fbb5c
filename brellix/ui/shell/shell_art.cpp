/*
 * Paints 16x16 pictures in memory instead of loading image files. The two public functions look up
 * a colour and a glyph in their own constant tables, then hand both to one shared painter. Nothing
 * is cached, so each call returns a newly painted bitmap.
 */
#include "brellix/ui/shell/shell_art.h"

#include <wx/dcmemory.h>

namespace blxui {
namespace {

// A 16x16 picture: a rounded tile in a colour with a short glyph on it.
wxBitmap Tile(const wxColour& colour, const wxString& glyph) {
  wxBitmap bitmap(16, 16, 24);
  {
    // The inner block ends the DC before SetMask runs, because a bitmap must not be used elsewhere
    // while a wxMemoryDC holds it.
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetBrush(wxBrush(colour));
    dc.SetPen(wxPen(colour.ChangeLightness(60)));
    dc.DrawRoundedRectangle(0, 1, 16, 14, 3);
    dc.SetTextForeground(*wxWHITE);
    dc.SetFont(wxFontInfo(7).Bold());
    wxSize extent = dc.GetTextExtent(glyph);
    dc.DrawText(glyph, (16 - extent.x) / 2, (16 - extent.y) / 2);
  }
  // The mask goes by colour, so pure white glyph pixels turn transparent too.
  bitmap.SetMask(new wxMask(bitmap, *wxWHITE));
  return bitmap;
}

}  // namespace

wxBitmap ToolbarIcon(int index) {
  static const struct {
    unsigned rgb;
    const char* glyph;
  } kTools[12] = {{0x3C78B4, "N"},  {0xC89628, "O"},  {0x2E8B57, "S"},  {0x8B3A3A, "x"},
                  {0x505A8C, "C"},  {0x1E90A0, "\u2191"}, {0x1E6EA0, "\u2193"}, {0x6A5ACD, "\u25B2"},
                  {0x6A5ACD, "\u25BC"}, {0x48408C, "\u21C8"}, {0x48408C, "\u21CA"}, {0xB4502D, "W"}};
  // An index outside 0 to 11 takes entry 0.
  const auto& tool = kTools[index < 0 || index > 11 ? 0 : index];
  return Tile(wxColour((tool.rgb >> 16) & 0xFF, (tool.rgb >> 8) & 0xFF, tool.rgb & 0xFF),
              wxString::FromUTF8(tool.glyph));
}

wxBitmap NodeIcon(int nodeType) {
  static const char* const kGlyphs[21] = {"P", "S", "M", "1", "2", "U", "L", "l", "G", "T", "R",
                                          "",  "Q", "q", "A", "a", "r", "w", "H", "1", "2"};
  static const unsigned kColours[21] = {0x2F4F7F, 0x5F7F2F, 0x7F5F2F, 0x7F6F4F, 0x7F6F4F,
                                        0x2F6F6F, 0x3F5F9F, 0x4F6FAF, 0x5F4F9F, 0x2F8F4F,
                                        0x8F2F4F, 0x808080, 0x6F3F8F, 0x7F4F9F, 0x9F5F1F,
                                        0xAF6F2F, 0x3F7F7F, 0x7F3F3F, 0x4F4F4F, 0x2F8F4F,
                                        0x8F2F4F};
  // A type outside 0 to 20 takes entry 11: 25 gives 0x808080, split into 128, 128, 128.
  int t = nodeType < 0 || nodeType > 20 ? 11 : nodeType;
  unsigned rgb = kColours[t];
  return Tile(wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF), kGlyphs[t]);
}

}  // namespace blxui

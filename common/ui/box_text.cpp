#include "common/ui/box_text.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/tokenzr.h>

namespace qrv {
namespace {

// Appends one source line to out, broken to width.
void WrapLine(const wxDC& dc, const wxString& line, int width, wxString& out) {
  const auto TextWidth = [&dc](const wxString& text) { return dc.GetTextExtent(text).x; };
  wxString current;
  const auto flush = [&] {
    out += current + "\n";
    current.clear();
  };
  wxStringTokenizer words(line, " ", wxTOKEN_RET_EMPTY_ALL);
  bool first = true;
  while (words.HasMoreTokens()) {
    wxString word = words.GetNextToken();
    const wxString joined = first ? word : current + " " + word;
    first = false;
    if (TextWidth(joined) <= width) {
      current = joined;
      continue;
    }
    if (!current.empty()) flush();
    // A word wider than a line (a long path) goes on in pieces that fit.
    while (word.length() > 1 && TextWidth(word) > width) {
      std::size_t fits = 1;
      while (fits + 1 < word.length() && TextWidth(word.Left(fits + 1)) <= width) ++fits;
      current = word.Left(fits);
      flush();
      word = word.Mid(fits);
    }
    current = word;
  }
  out += current;
}

}  // namespace

int BoxTextWidth(const wxWindow* window) {
  const int index = window ? wxDisplay::GetFromWindow(window) : wxNOT_FOUND;
  const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
  return area.width * 5 / 8;
}

wxString WrapBoxText(const wxFont& font, const wxString& text, int width) {
  // Measured without a window: a box has none until it is shown.
  wxBitmap pixel(1, 1);
  wxMemoryDC dc(pixel);
  dc.SetFont(font);
  wxString out;
  wxStringTokenizer lines(text, "\n", wxTOKEN_RET_EMPTY_ALL);
  bool first = true;
  while (lines.HasMoreTokens()) {
    if (!first) out += "\n";
    first = false;
    WrapLine(dc, lines.GetNextToken(), width, out);
  }
  return out;
}

}  // namespace qrv

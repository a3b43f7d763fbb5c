/*
 * Measures and wraps heading texts for both the heading row's height and the painting, so the two
 * agree. FitHeading wraps through WrapHeading and leaves its final font in the dc. LinesHeight
 * must therefore run before the caller restores the font.
 */
#include "common/ui/grid_heading_layout.h"

#include <wx/tokenzr.h>

#include <algorithm>

namespace qrv::grid {

HeadingSpan HeadingSpanOf(const GridModel& model, int column) {
  int first = column;
  while (first > 0 && model.HeadingJoined(first)) --first;
  // The span is cut to the columns that exist. With span 2 at column 1 and columns 2 and 3 joined,
  // column 2 gives {1, 2}, but column 3 gives {3, 1}.
  const int count = std::clamp(model.Heading(first).span, 1, model.Columns() - first);
  // A column past the joined heading's reach stands alone.
  if (first + count <= column) return {column, 1};
  return {first, count};
}

wxArrayString WrapHeading(const wxDC& dc, const wxString& text, int width) {
  wxArrayString lines;
  wxStringTokenizer paragraphs(text, "\n", wxTOKEN_RET_EMPTY_ALL);
  while (paragraphs.HasMoreTokens()) {
    const wxString paragraph = paragraphs.GetNextToken();
    wxString line;
    wxStringTokenizer words(paragraph, " ", wxTOKEN_STRTOK);
    while (words.HasMoreTokens()) {
      const wxString word = words.GetNextToken();
      const wxString wider = line.empty() ? word : line + " " + word;
      if (!line.empty() && dc.GetTextExtent(wider).x > width) {
        lines.Add(line);
        line = word;
      } else {
        line = wider;
      }
    }
    // A blank paragraph adds an empty line too, so the text's own spacing counts in the height.
    lines.Add(line);
  }
  return lines;
}

wxArrayString FitHeading(wxDC& dc, const wxString& text, int width) {
  wxArrayString lines = WrapHeading(dc, text, width);
  const auto widest = [&] {
    int most = 0;
    for (const wxString& line : lines) most = std::max(most, dc.GetTextExtent(line).x);
    return most;
  };
  wxFont font = dc.GetFont();
  while (widest() > width && font.GetPointSize() > 6) {
    font.SetPointSize(font.GetPointSize() - 1);
    dc.SetFont(font);
    lines = WrapHeading(dc, text, width);
  }
  return lines;
}

int LinesHeight(const wxDC& dc, const wxArrayString& lines) {
  return static_cast<int>(lines.size()) * dc.GetCharHeight();
}

}  // namespace qrv::grid

// Where a grid model's heading texts go on screen: the columns a joined
// heading covers, its lines wrapped to the width it has, and the height the
// heading row needs so that no line is cut off.
#pragma once

#include <wx/arrstr.h>
#include <wx/dc.h>

#include <algorithm>

#include "common/core/grid/grid_model.h"

namespace qrv::grid {

// The heading cell a column belongs to: its first column and how many
// columns it covers (a joined column belongs to the heading on its left).
struct HeadingSpan {
  int first = 0;
  int count = 1;
};
HeadingSpan HeadingSpanOf(const GridModel& model, int column);

// The text's own line ends kept; a line wider than width is broken between
// words (a single word wider than that stays whole).
wxArrayString WrapHeading(const wxDC& dc, const wxString& text, int width);

// The model's heading height, or more when a heading's wrapped lines need it.
// widthOf gives a column's width on screen.
template <typename WidthOf>
int HeadingRowHeight(wxDC& dc, const GridModel& model, WidthOf widthOf);

int LinesHeight(const wxDC& dc, const wxArrayString& lines);

// Wraps the text in the dc's font; when a single word is still wider than
// width, the font shrinks (to no less than 6 points) until it fits. The dc
// keeps the font the lines were made for.
wxArrayString FitHeading(wxDC& dc, const wxString& text, int width);

template <typename WidthOf>
int HeadingRowHeight(wxDC& dc, const GridModel& model, WidthOf widthOf) {
  const wxFont font = dc.GetFont();
  int height = model.headingHeight;
  for (int c = 0; c < model.Columns(); ++c) {
    if (model.HeadingJoined(c)) continue;
    const HeadingSpan span = HeadingSpanOf(model, c);
    int width = 0;
    for (int k = 0; k < span.count; ++k) width += widthOf(span.first + k);
    // The same lines the renderers draw, in a cell deflated by 2 and 1.
    const wxArrayString lines =
        FitHeading(dc, wxString::FromUTF8(model.Heading(c).text), width - 4);
    height = std::max(height, LinesHeight(dc, lines) + 4);
    dc.SetFont(font);
  }
  return height;
}

}  // namespace qrv::grid

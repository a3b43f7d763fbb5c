/*
 * Paints a grid's column, side and corner headings as raised cells, reading the model at each
 * paint. Resize makes one renderer for each column and row, and the getters hand them to wx by
 * index. A joined heading has no single painter: each of its columns paints the whole cell,
 * clipped to its own rectangle, and the pieces meet as one.
 */
#include "common/ui/grid_heading_renderers.h"

#include <wx/dc.h>
#include <wx/settings.h>

#include "common/ui/grid_colours.h"
#include "common/ui/grid_heading_layout.h"

namespace qrv::grid {

namespace {

// A raised cell: light top and left edges, shadowed bottom and right ones.
void PaintRaised(wxDC& dc, const wxRect& cell, const wxColour& face) {
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(face));
  dc.DrawRectangle(cell);
  const int l = cell.GetLeft(), t = cell.GetTop(), r = cell.GetRight(), b = cell.GetBottom();
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DHIGHLIGHT)));
  dc.DrawLine(l, t, r, t);
  dc.DrawLine(l, t, l, b);
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW)));
  // DrawLine leaves out its end point, so r + 1 brings the shadow into the bottom right corner.
  dc.DrawLine(l, b, r + 1, b);
  dc.DrawLine(r, t, r, b);
}

void PaintText(const wxGrid& grid, wxDC& dc, const wxRect& cell, const wxString& text) {
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(grid.GetLabelTextColour());
  // Set afresh for each heading, since FitHeading may have left a smaller font in the dc.
  dc.SetFont(grid.GetLabelFont());
  wxRect inner = cell;
  // Takes 4 off the width in all, the same as HeadingRowHeight does; change both together, or the
  // lines drawn may need more height than the row was given.
  inner.Deflate(2, 1);
  grid.DrawTextRectangle(dc, FitHeading(dc, text, inner.width), inner, wxALIGN_CENTRE,
                         wxALIGN_CENTRE);
}

}  // namespace

// One column's part of its heading cell.
class GridHeadingRenderers::Column : public wxGridColumnHeaderRenderer {
 public:
  Column(const GridModel& model, int column) : m_model(model), m_column(column) {}

  void DrawBorder(const wxGrid& grid, wxDC& dc, wxRect& rect) const override {
    // Without the clip, this column would paint the joined cell over its neighbours.
    wxDCClipper clip(dc, rect);
    PaintRaised(dc, Whole(grid, rect), grid.GetLabelBackgroundColour());
  }
  void DrawLabel(const wxGrid& grid, wxDC& dc, const wxString&, const wxRect& rect, int, int,
                 int) const override {
    wxDCClipper clip(dc, rect);
    // The text comes from the span's first column, not from the label value passed in, which is
    // empty for joined columns.
    const HeadingSpan span = HeadingSpanOf(m_model, m_column);
    PaintText(grid, dc, Whole(grid, rect), wxString::FromUTF8(m_model.Heading(span.first).text));
  }

 private:
  // The joined cell around this column's rectangle.
  wxRect Whole(const wxGrid& grid, const wxRect& own) const {
    const HeadingSpan span = HeadingSpanOf(m_model, m_column);
    wxRect whole = own;
    // With columns 1 to 3 joined, 50, 60 and 70 wide, column 3 drawn at x 200 gives a whole cell
    // at x 90, 180 wide.
    for (int c = span.first; c < m_column; ++c) whole.x -= grid.GetColSize(c);
    whole.width = 0;
    for (int c = span.first; c < span.first + span.count; ++c) whole.width += grid.GetColSize(c);
    return whole;
  }

  const GridModel& m_model;
  int m_column;
};

// A side heading in the model's colour for its row.
class GridHeadingRenderers::Side : public wxGridRowHeaderRenderer {
 public:
  Side(const GridModel& model, int row) : m_model(model), m_row(row) {}

  void DrawBorder(const wxGrid& grid, wxDC& dc, wxRect& rect) const override {
    const std::optional<Rgb> colour = m_model.SideColour(m_row);
    PaintRaised(dc, rect,
                colour ? ToWxColour(*colour)
                       : grid.GetLabelBackgroundColour());
  }
  void DrawLabel(const wxGrid& grid, wxDC& dc, const wxString& value, const wxRect& rect, int,
                 int, int) const override {
    wxDCClipper clip(dc, rect);
    PaintText(grid, dc, rect, value);
  }

 private:
  const GridModel& m_model;
  int m_row;
};

class GridHeadingRenderers::Corner : public wxGridCornerHeaderRenderer {
 public:
  void DrawBorder(const wxGrid& grid, wxDC& dc, wxRect& rect) const override {
    PaintRaised(dc, rect, grid.GetLabelBackgroundColour());
  }
};

GridHeadingRenderers::GridHeadingRenderers(const GridModel& model)
    : m_model(model), m_corner(std::make_unique<Corner>()) {}

// Defined here, where the nested renderer classes are complete, as deleting them through their
// owning pointers needs.
GridHeadingRenderers::~GridHeadingRenderers() = default;

// Needed again whenever the model's number of rows or columns changes; references handed out
// earlier end here.
void GridHeadingRenderers::Resize() {
  m_columns.clear();
  m_sides.clear();
  for (int c = 0; c < m_model.Columns(); ++c) m_columns.push_back(std::make_unique<Column>(m_model, c));
  for (int r = 0; r < m_model.Rows(); ++r) m_sides.push_back(std::make_unique<Side>(m_model, r));
}

const wxGridColumnHeaderRenderer& GridHeadingRenderers::GetColumnHeaderRenderer(int col) {
  // A column past the last Resize gets wx's own renderer instead of an index out of range.
  if (col < 0 || col >= static_cast<int>(m_columns.size())) {
    return wxGridCellAttrProvider::GetColumnHeaderRenderer(col);
  }
  return *m_columns[col];
}

const wxGridRowHeaderRenderer& GridHeadingRenderers::GetRowHeaderRenderer(int row) {
  if (row < 0 || row >= static_cast<int>(m_sides.size())) {
    return wxGridCellAttrProvider::GetRowHeaderRenderer(row);
  }
  return *m_sides[row];
}

const wxGridCornerHeaderRenderer& GridHeadingRenderers::GetCornerRenderer() { return *m_corner; }

}  // namespace qrv::grid

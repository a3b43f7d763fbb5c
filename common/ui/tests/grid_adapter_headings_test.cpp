// The grid window's drawing of a small model: a heading joined over two
// columns paints across both without a seam, side headings take the
// model's colour for the current row, the model's borders become the grid
// lines' pens, a two-line heading makes the heading row taller, and a word
// too wide for its column shrinks rather than being cut. Keeps a screenshot.
// The model's current cell, and so the grey side heading, follows the
// cursor the arrow keys move, while the model's own moves (a Tab that wraps
// to the next row) still move the cursor, without either sending the other
// back.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <string>

#include "common/ui/grid_adapter.h"
#include "common/ui/grid_heading_layout.h"
#include "support/wx_test_app.h"

namespace {

constexpr int kWidths[] = {50, 60, 60, 40};

class SmallGrid : public qrv::grid::GridModel {
 public:
  SmallGrid() {
    SetGridSize(4, 3);
    headingHeight = 20;
    sideWidth = 23;
    for (int c = 0; c < 4; ++c) SetColumnWidth(c, kWidths[c]);
    SetHeading(0, {"No."});
    SetHeading(1, {"MMMMMMMM\n(two lines)", 2});
    SetHeading(3, {"Mapping"});  // wider than its 40 pixels
    for (int r = 0; r < 3; ++r) SetSideText(r, std::to_string(r + 1));
    Cell(2, 1).text = "x";
    Cell(2, 1).backColour = qrv::grid::kRgbYellow;
  }
  std::optional<qrv::grid::Rgb> SideColour(int row) const override {
    if (row == CurrentRow()) return qrv::grid::kRgbSideHighlight;
    return std::nullopt;
  }
  qrv::grid::GridLine ColumnLine(int column) const override {
    return column == 1 ? qrv::grid::GridLine::Normal : qrv::grid::GridLine::Thin;
  }
  qrv::grid::GridLine RowLine(int row) const override {
    return row == 1 ? qrv::grid::GridLine::Medium : qrv::grid::GridLine::Normal;
  }
};

wxColour Pixel(const wxImage& image, int x, int y) {
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

bool HasDarkPixel(const wxImage& image, int left, int right, int top, int bottom) {
  for (int x = left; x < right; ++x) {
    for (int y = top; y < bottom; ++y) {
      const wxColour c = Pixel(image, x, y);
      if (c.Red() + c.Green() + c.Blue() < 3 * 100) return true;
    }
  }
  return false;
}

int LeftOf(int column) {
  int x = 0;
  for (int c = 0; c < column; ++c) x += kWidths[c];
  return x;
}

// The heading row as the column renderers draw it, into a bitmap.
wxImage DrawHeadingRow(wxGrid& grid) {
  const int height = grid.GetColLabelSize();
  wxBitmap bitmap(LeftOf(4), height);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxRED_BRUSH);  // anything left unpainted shows
  dc.Clear();
  wxGridCellAttrProvider* provider = grid.GetTable()->GetAttrProvider();
  for (int c = 0; c < 4; ++c) {
    wxRect rect(LeftOf(c), 0, kWidths[c], height);
    const wxGridColumnHeaderRenderer& renderer = provider->GetColumnHeaderRenderer(c);
    renderer.DrawBorder(grid, dc, rect);
    renderer.DrawLabel(grid, dc, grid.GetColLabelValue(c), wxRect(LeftOf(c), 0, kWidths[c], height),
                       wxALIGN_CENTRE, wxALIGN_CENTRE, wxHORIZONTAL);
  }
  dc.SelectObject(wxNullBitmap);
  return bitmap.ConvertToImage();
}

wxColour SideFace(wxGrid& grid, int row) {
  wxBitmap bitmap(grid.GetRowLabelSize(), 20);
  wxMemoryDC dc(bitmap);
  wxRect rect(0, 0, grid.GetRowLabelSize(), 20);
  grid.GetTable()->GetAttrProvider()->GetRowHeaderRenderer(row).DrawBorder(grid, dc, rect);
  dc.SelectObject(wxNullBitmap);
  return Pixel(bitmap.ConvertToImage(), 3, 10);
}

TEST(GridAdapterHeadings, DrawsJoinedHeadingsSideColoursAndBorders) {
  qrv::test::EnsureWxApp();
  SmallGrid model;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Grid headings", wxDefaultPosition, wxSize(320, 200));
  auto* grid = new qrv::grid::GridAdapter(frame, wxID_ANY, model, [](int, const std::string&) {});
  model.GotoCell(0, 1);  // the first redraw builds the grid
  frame->Show();
  qrv::test::Pump(100);

  // Documented widths stay; the two-line heading makes the row taller.
  for (int c = 0; c < 4; ++c) EXPECT_EQ(grid->GetColSize(c), kWidths[c]) << c;
  EXPECT_GE(grid->GetColLabelSize(), 2 * grid->GetCharHeight());
  EXPECT_EQ(grid->GetColLabelValue(1), "MMMMMMMM\n(two lines)");
  EXPECT_EQ(grid->GetColLabelValue(2), "");
  EXPECT_EQ(grid->GetCellBackgroundColour(1, 2), wxColour(255, 255, 0));
  EXPECT_EQ(grid->GetGridCursorRow(), 1);

  const wxImage headings = DrawHeadingRow(*grid);
  const int height = headings.GetHeight();
  const wxColour face = grid->GetLabelBackgroundColour();
  const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW);
  // The joined text reaches into both of its columns.
  EXPECT_TRUE(HasDarkPixel(headings, LeftOf(1), LeftOf(2), 2, height - 2));
  EXPECT_TRUE(HasDarkPixel(headings, LeftOf(2), LeftOf(3), 2, height - 2));
  struct Edge {
    const char* what;
    int x;
    wxColour expected;
  } edges[] = {
      {"right edge of a single heading", LeftOf(1) - 1, shadow},
      {"no seam inside the joined heading", LeftOf(2) - 1, face},
      {"right edge of the joined heading", LeftOf(3) - 1, shadow},
  };
  for (const Edge& edge : edges) {
    EXPECT_EQ(Pixel(headings, edge.x, 2), edge.expected) << edge.what;
  }
  EXPECT_NE(Pixel(headings, LeftOf(4) - 10, height / 2), *wxRED) << "unpainted heading";

  // The narrow column's word is drawn whole in a font that fits.
  {
    wxMemoryDC dc;
    wxBitmap scratch(10, 10);
    dc.SelectObject(scratch);
    dc.SetFont(grid->GetLabelFont());
    const wxArrayString lines = qrv::grid::FitHeading(dc, "Mapping", kWidths[3] - 4);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LE(dc.GetTextExtent(lines[0]).x, kWidths[3] - 4);
  }

  // Side headings: grey for the current row, and it follows the model.
  const wxColour grey(192, 192, 192);
  EXPECT_EQ(SideFace(*grid, 1), grey);
  EXPECT_EQ(SideFace(*grid, 0), face);
  model.GotoCell(3, 2);
  EXPECT_EQ(SideFace(*grid, 2), grey);
  EXPECT_EQ(SideFace(*grid, 1), face);

  // Borders: thin black, medium black or the grid's own light line.
  const wxPen normal = grid->GetDefaultGridLinePen();
  struct Line {
    bool column;
    int index;
    wxColour colour;
    int width;
  } lines[] = {
      {true, 0, *wxBLACK, 1},
      {true, 1, normal.GetColour(), normal.GetWidth()},
      {true, 3, *wxBLACK, 1},
      {false, 0, normal.GetColour(), normal.GetWidth()},
      {false, 1, *wxBLACK, 2},
  };
  for (const Line& line : lines) {
    const wxPen pen =
        line.column ? grid->GetColGridLinePen(line.index) : grid->GetRowGridLinePen(line.index);
    EXPECT_EQ(pen.GetColour(), line.colour) << line.column << " " << line.index;
    EXPECT_EQ(pen.GetWidth(), line.width) << line.column << " " << line.index;
  }

  grid->Refresh();
  qrv::test::Pump(100);
  qrv::test::SaveScreenshot(frame, "grid_adapter_headings");
  frame->Destroy();
  qrv::test::Pump(30);
}


// A grid whose Tab goes to the next cell and wraps to the next row's first,
// as the pages' grids do, through the model's own GotoCell.
class TabWrapGrid : public SmallGrid {
 public:
  int redraws = 0;

 protected:
  void OnKeyDown(int& key) override {
    if (key != qrv::grid::kKeyTab) return;
    const bool last = CurrentColumn() == Columns() - 1;
    GotoCell(last ? 0 : CurrentColumn() + 1, last ? (CurrentRow() + 1) % Rows() : CurrentRow());
    key = 0;
  }
};

// Counts the model's redraws through the window, so a move that keeps
// sending the cursor back and forth shows as more than one.
class CountingAdapter : public qrv::grid::GridAdapter {
 public:
  CountingAdapter(wxWindow* parent, TabWrapGrid& model)
      : GridAdapter(parent, wxID_ANY, model, [](int, const std::string&) {}), m_model(model) {}
  void Redraw() override {
    ++m_model.redraws;
    GridAdapter::Redraw();
  }

 private:
  TabWrapGrid& m_model;
};

// A key pressed on the grid's cell window, as the keyboard delivers it.
void PressKey(wxGrid& grid, int code) {
  wxKeyEvent event(wxEVT_KEY_DOWN);
  event.m_keyCode = code;
  event.SetEventObject(grid.GetGridWindow());
  grid.GetGridWindow()->GetEventHandler()->ProcessEvent(event);
  qrv::test::Pump(10);
}

TEST(GridAdapterHeadings, CurrentCellAndSideHeadingFollowArrowKeys) {
  qrv::test::EnsureWxApp();
  TabWrapGrid model;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Grid keys", wxDefaultPosition, wxSize(320, 200));
  auto* grid = new CountingAdapter(frame, model);
  model.GotoCell(0, 0);
  frame->Show();
  grid->SetFocus();
  qrv::test::Pump(100);
  const wxColour grey(192, 192, 192);
  const wxColour face = grid->GetLabelBackgroundColour();

  auto expectAt = [&](int column, int row, const std::string& after) {
    EXPECT_EQ(model.CurrentColumn(), column) << after;
    EXPECT_EQ(model.CurrentRow(), row) << after;
    EXPECT_EQ(grid->GetGridCursorCol(), column) << after;
    EXPECT_EQ(grid->GetGridCursorRow(), row) << after;
    for (int r = 0; r < model.Rows(); ++r) {
      EXPECT_EQ(SideFace(*grid, r), r == row ? grey : face) << after << ", side heading " << r;
    }
  };

  struct Step {
    int key;
    const char* name;
    int column, row;
  } steps[] = {
      {WXK_DOWN, "Down", 0, 1},   {WXK_RIGHT, "Right", 1, 1}, {WXK_DOWN, "Down", 1, 2},
      {WXK_DOWN, "Down at the last row", 1, 2},               {WXK_RIGHT, "Right", 2, 2},
      {WXK_UP, "Up", 2, 1},       {WXK_LEFT, "Left", 1, 1},
  };
  for (const Step& step : steps) {
    model.redraws = 0;
    PressKey(*grid, step.key);
    expectAt(step.column, step.row, step.name);
    // One redraw for a move, none where the cursor stays: nothing bounces.
    EXPECT_LE(model.redraws, 1) << step.name;
  }

  // The model's own moves still move the cursor: Tab wraps at the row's end.
  model.GotoCell(3, 0);
  expectAt(3, 0, "the model's move");
  model.redraws = 0;
  PressKey(*grid, WXK_TAB);
  expectAt(0, 1, "Tab at the row's end");
  EXPECT_EQ(model.redraws, 1);
  PressKey(*grid, WXK_TAB);
  expectAt(1, 1, "Tab");
  PressKey(*grid, WXK_DOWN);
  expectAt(1, 2, "Down after Tab");

  frame->Destroy();
  qrv::test::Pump(30);
}

}  // namespace

// Every grid whose value column shows a word in a form the user picks
// (Hex, Dec, Bin): each form's text, as the grid's font draws it, fits
// inside its column, so no value is shown cut. A text that still does not
// fit shows its start with an ellipsis and the whole text as a tooltip.
// Keeps a screenshot of KQ-20's value grid in Bin.
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/ui/grid_adapter.h"
#include "modules/framework/core/grids/device_monitor_block.h"
#include "modules/framework/core/grids/device_monitor_value_grid.h"
#include "modules/kq10/core/extension_grid.h"
#include "modules/kq10/core/extension_modules.h"
#include "modules/kq10/core/io_monitor_grid.h"
#include "modules/kq20/core/monitor_grids.h"
#include "support/wx_test_app.h"

namespace {

namespace test = qrv::test;

struct Case {
  const char* grid;
  std::function<std::unique_ptr<qrv::grid::GridModel>()> make;
  int column;  // the value column
  // The texts of the grid's own formatting, and what they must read.
  std::function<std::string(std::uint16_t, const std::string&)> text;
  std::vector<std::string> forms;
  // Dec of 0x8000 where the grid reads words unsigned (an address the drive
  // does not list).
  const char* unsignedDec = nullptr;
};

// 0x03E8 and the widest words in every form, as the pages write them out.
struct Expected {
  std::uint16_t value;
  const char* form;
  const char* text;
};
constexpr Expected kTexts[] = {
    {0x03E8, "Hex", "H03E8"},
    {0x03E8, "Dec", "K1000"},
    {0x03E8, "Bin", "B0000 0011 1110 1000"},
    {0x8000, "Dec", "K-32768"},
    {0xFFFF, "Hex", "HFFFF"},
    {0xFFFF, "Bin", "B1111 1111 1111 1111"},
    {0x0000, "Bin", "B0000 0000 0000 0000"},
};

TEST(ValueForms, EveryFormOfAValueFitsItsColumn) {
  test::EnsureWxApp();
  const Case cases[] = {
      {"kq20 monitor values", [] { return std::make_unique<kq20::MyCug3>(); }, kq20::MyCug3::kData,
       [](std::uint16_t v, const std::string& form) { return kq20::MyCug3().ValueText(0x0100, v, form); },
       {"Hex", "Dec", "Bin"}, "K32768"},
      {"word device monitor", [] { return std::make_unique<fw::MonitorValueGrid>(fw::kWordMonitor); },
       fw::MonitorValueGrid::kValue, &fw::WordText, {"Hex", "Dec", "Bin"}},
      {"kq10 analog extension",
       [] {
         auto g = std::make_unique<kq10::MyCug10>();
         g->PrepareRows(kq10::MyCug10::kRows);
         return g;
       },
       kq10::MyCug10::kValue, &kq10::FormatPresentValue, {"Hex", "Dec", "Bin"}},
      {"kq10 i/o monitor", [] { return std::make_unique<kq10::MyCug9>(); }, kq10::MyCug9::kPresentValue,
       [](std::uint16_t v, const std::string& form) { return kq10::PresentValueText(v, form == "Dec"); },
       {"Hex", "Dec"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    std::unique_ptr<qrv::grid::GridModel> model = c.make();
    auto* frame = new wxFrame(nullptr, wxID_ANY, c.grid, wxPoint(20, 20), wxSize(900, 400));
    auto* grid = new qrv::grid::GridAdapter(frame, wxID_ANY, *model, [](int, const std::string&) {});
    int row = 0;
    for (const Expected& e : kTexts) {
      if (std::find(c.forms.begin(), c.forms.end(), e.form) == c.forms.end()) continue;
      const std::string text = c.text(e.value, e.form);
      const bool unsignedDec = c.unsignedDec && e.value == 0x8000 && std::string(e.form) == "Dec";
      EXPECT_EQ(text, unsignedDec ? c.unsignedDec : e.text) << e.form;
      model->SetText(c.column, row++, text);
    }
    model->Redraw();
    frame->Show();
    test::Pump(100);
    wxClientDC dc(grid);
    for (int r = 0; r < row; ++r) {
      const wxString shown = grid->GetCellValue(r, c.column);
      dc.SetFont(grid->GetCellFont(r, c.column));
      EXPECT_LE(dc.GetTextExtent(shown).x + 2, grid->GetColSize(c.column)) << shown;
      EXPECT_TRUE(grid->TextFits(r, c.column)) << shown;
    }
    if (std::string(c.grid) == "kq20 monitor values")
      test::SaveScreenshot(frame, "grid_value_forms_kq20_monitor_bin");
    frame->Destroy();
    test::Pump(30);
  }
}

// A text wider than any form the column was made for: its start and an
// ellipsis are drawn, and the pointer over it shows the whole text.
TEST(ValueForms, ATextThatDoesNotFitShowsItsStartAndATooltip) {
  test::EnsureWxApp();
  fw::MonitorValueGrid model(fw::kWordMonitor);
  auto* frame = new wxFrame(nullptr, wxID_ANY, "overlong", wxPoint(20, 20), wxSize(900, 400));
  auto* grid = new qrv::grid::GridAdapter(frame, wxID_ANY, model, [](int, const std::string&) {});
  const std::string longText = "B0000 0011 1110 1000 0000 0011 1110 1000 0000";
  model.SetText(fw::MonitorValueGrid::kValue, 0, longText);
  model.SetText(fw::MonitorValueGrid::kValue, 1, "H03E8");
  model.Redraw();
  frame->Show();
  test::Pump(100);
  EXPECT_EQ(grid->GetCellFitMode(0, fw::MonitorValueGrid::kValue).GetEllipsizeMode(), wxELLIPSIZE_END);
  EXPECT_FALSE(grid->TextFits(0, fw::MonitorValueGrid::kValue));
  auto pointAt = [&](int row) {
    const wxRect cell = grid->CellToRect(row, fw::MonitorValueGrid::kValue);
    wxMouseEvent move(wxEVT_MOTION);
    const wxPoint at = grid->CalcScrolledPosition(cell.GetPosition() + wxSize(4, cell.height / 2));
    move.SetPosition(at);
    move.SetEventObject(grid->GetGridWindow());
    grid->GetGridWindow()->GetEventHandler()->ProcessEvent(move);
  };
  pointAt(0);
  EXPECT_EQ(grid->ToolTipText(), longText);
  pointAt(1);
  EXPECT_EQ(grid->ToolTipText(), "");
  frame->Destroy();
  test::Pump(30);
}

}  // namespace

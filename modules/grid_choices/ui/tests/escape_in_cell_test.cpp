// Escape in a grid's open cell editor, inside a dialog with OK and Cancel
// as a property sheet's page is: it ends that edit and puts the cell's text
// back, and the sheet stays with every change made before; only an Escape
// with no editor open is the sheet's Cancel. Every grid of every module
// that opens an editor on a cell, driven by real keys and clicks through
// the display's input (the fault lay in where the key went).
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>
#include <string>

#include "modules/framework/core/grids/data_exchange_grid.h"
#include "modules/framework/core/grids/device_monitor_address_grid.h"
#include "modules/framework/core/grids/device_monitor_block.h"
#include "modules/framework/core/grids/mail_grid.h"
#include "modules/framework/core/grids/rtu_mapping_grid.h"
#include "modules/gateway/core/relay_grid.h"
#include "modules/gateway/core/serial_monitor_grid.h"
#include "modules/gateway/kq32/core/ethernet_ip_grids.h"
#include "modules/kq10/core/counter_page.h"
#include "modules/kq10/core/rtc_page.h"
#include "modules/kq10/core/timer_page.h"
#include "modules/kq20/core/alarm_grid.h"
#include "modules/kq40/core/melsec_grid.h"
#include "support/grid_refusal_window.h"
#include "support/wx_test_app.h"

namespace {

namespace test = qrv::test;
using Window = test::GridRefusalWindow;

struct Cell {
  int column, row;
};

struct Case {
  const char* grid;
  std::function<std::unique_ptr<qrv::grid::GridModel>()> make;
  Cell committed;             // a value typed and taken with Return first
  std::string committedText;  // none: the grid takes no typed value
  Cell edited;              // then an edit left open, ended with Escape
  std::string typed;
};

template <class Grid>
std::function<std::unique_ptr<qrv::grid::GridModel>()> Make(std::function<void(Grid&)> setUp = {}) {
  return [setUp] {
    auto grid = std::make_unique<Grid>();
    if (setUp) setUp(*grid);
    return grid;
  };
}

std::function<std::unique_ptr<qrv::grid::GridModel>()> Monitor(const fw::MonitorKind& kind) {
  return [&kind] {
    auto grid = std::make_unique<fw::MonitorAddressGrid>(kind);
    grid->SetEditable(true);
    return grid;
  };
}

// An edit opened on the cell as the user opens it: a click, or for a grid
// that edits on typing, the typed text's first character.
void OpenEdit(Window& w, qrv::grid::GridModel& model, Cell cell, const std::string& text) {
  w.Click(cell.column, cell.row);
  if (model.Editing()) {
    if (wxTextCtrl* editor = w.Editor()) editor->SelectAll();
    Window::Type(text);
  } else {
    Window::Type(text);
  }
}

TEST(EscapeInCell, EndsTheEditAndKeepsTheSheet) {
  test::EnsureWxApp();
  const Case cases[] = {
      // The fault as found: an address taken, then a value begun.
      {"kq20 alarm", Make<kq20::MyCug1>(), {kq20::MyCug1::kColAddress, 0}, "0105",
       {kq20::MyCug1::kColValue, 0}, "42"},
      {"kq40 melsec (Data Exchange)", Make<kq40::MyCug4>([](kq40::MyCug4& g) {
         g.OnSetup();
         g.SetColumnStyle(true);
       }),
       {kq40::MyCug4::kColSlaveId, 0}, "7", {kq40::MyCug4::kColQuantity, 2}, "12"},
      {"data exchange", Make<fw::MyCug2>([](fw::MyCug2& g) {
         g.OnSetup();
         g.SetColumnStyle(true);
       }),
       {fw::MyCug2::kColSlaveId, 0}, "7", {fw::MyCug2::kColQuantity, 0}, "12"},
      {"rtu mapping", Make<fw::MyCug3>([](fw::MyCug3& g) {
         g.OnSetup();
         g.SetColumnStyle(true);
         for (int row : {0, 1}) g.LeftClick(fw::MyCug3::kColEnable, row, true);  // units in use
       }),
       {fw::MyCug3::kColSlaveId, 0}, "7", {fw::MyCug3::kColIp, 1}, "10.0.0"},
      {"mail subjects", Make<fw::MyCug>([](fw::MyCug& g) { g.SetEditable(true); }), {0, 0},
       "Pump", {0, 1}, "Fan"},
      {"mail recipients", Make<fw::MyCug1>([](fw::MyCug1& g) { g.SetEditable(true); }),
       {fw::MyCug1::kColAddress, 0}, "a@b.c", {fw::MyCug1::kColAddress, 1}, "x@y"},
      {"word device monitor", Monitor(fw::kWordMonitor),
       {0, 0}, "1", {1, 0}, "40"},
      {"bit device monitor", Monitor(fw::kBitMonitor),
       {0, 0}, "1", {1, 0}, "10"},
      {"gateway serial monitor", Make<gw::MyCug2>([](gw::MyCug2& g) { g.SetEditable(true); }),
       {gw::MyCug2::kColBitStation, 0}, "3", {gw::MyCug2::kColWordStation, 1}, "4"},
      {"gateway relay", Make<gw::MyCug3_1>([](gw::MyCug3_1& g) { g.SetEditable(true); }),
       {gw::MyCug3_1::kColStation, 0}, "3", {gw::MyCug3_1::kColIp, 0}, "10.0"},
      {"kq32 connections", Make<kq32::MyCug4>([](kq32::MyCug4& g) { g.SetEditable(true); }),
       {kq32::MyCug4::kTimeoutTick, 0}, "25", {kq32::MyCug4::kDestIp, 1}, "10.0.0"},
      {"kq32 instances", Make<kq32::MyCug4_1>([](kq32::MyCug4_1& g) { g.SetEditable(true); }),
       {kq32::MyCug4_1::kInSize, 0}, "100", {kq32::MyCug4_1::kOutSize, 0}, "20"},
      {"kq10 timers", Make<kq10::MyCug5>([](kq10::MyCug5& g) { g.SetColumnStyle(true); }),
       {kq10::MyCug5::kColBound, 0}, "100", {kq10::MyCug5::kColBound, 1}, "20"},
      {"kq10 counters", Make<kq10::MyCug4>([](kq10::MyCug4& g) { g.SetColumnStyle(true); }),
       {kq10::MyCug4::kColBound, 0}, "100", {kq10::MyCug4::kColBound, 1}, "20"},
      {"kq10 clock schedules", Make<kq10::MyCug6>([](kq10::MyCug6& g) {
         g.SetColumnStyle(true);
         g.LeftClick(kq10::MyCug6::kColEnable, 0, true);  // a schedule in use
       }),
       {kq10::MyCug6::kColHour, 0}, "12", {kq10::MyCug6::kColMinute, 0}, "30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    std::unique_ptr<qrv::grid::GridModel> model = c.make();
    Window w(*model, wxSize(900, 360), Window::Holder::Sheet);
    if (!c.committedText.empty()) {
      OpenEdit(w, *model, c.committed, c.committedText);
      Window::Press(WXK_RETURN);
      ASSERT_FALSE(model->Editing());
      ASSERT_EQ(model->ShownText(c.committed.column, c.committed.row), c.committedText)
          << (w.messages.empty() ? "" : w.messages.back());
    }
    const std::string committed = model->ShownText(c.committed.column, c.committed.row);
    const std::string before = model->ShownText(c.edited.column, c.edited.row);

    OpenEdit(w, *model, c.edited, c.typed);
    ASSERT_TRUE(model->Editing());
    ASSERT_TRUE(w.grid->IsCellEditControlShown());
    Window::Press(WXK_ESCAPE);
    // The edit is over and its cell as it was; the sheet and the change
    // taken before it are still there.
    EXPECT_TRUE(w.Shown());
    EXPECT_FALSE(model->Editing());
    EXPECT_FALSE(w.grid->IsCellEditControlShown());
    EXPECT_EQ(model->ShownText(c.edited.column, c.edited.row), before);
    EXPECT_EQ(w.grid->GetCellValue(c.edited.row, c.edited.column), wxString::FromUTF8(before));
    EXPECT_EQ(model->ShownText(c.committed.column, c.committed.row), committed);

    // With no editor open, Escape is the sheet's Cancel.
    Window::Press(WXK_ESCAPE);
    EXPECT_FALSE(w.Shown());
    EXPECT_EQ(w.Answer(), wxID_CANCEL);
  }
}

}  // namespace

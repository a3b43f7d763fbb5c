// Every grid with a drop-down column: the item a user picks in a cell's
// list is what the cell shows afterwards, and the cell keeps it while the
// grid leaves it alone; a grid that refuses the pick keeps the old text.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "modules/framework/core/grids/device_monitor_block.h"
#include "modules/framework/core/grids/device_monitor_value_grid.h"
#include "modules/kq10/core/counter_page.h"
#include "modules/kq10/core/extension_grid.h"
#include "modules/kq10/core/io_monitor_grid.h"
#include "modules/kq10/core/timer_page.h"
#include "modules/kq20/core/alarm_grid.h"
#include "modules/kq20/core/monitor_grids.h"
#include "modules/gateway/kq32/core/ethernet_ip_grids.h"
#include "modules/kq40/core/melsec_grid.h"

namespace {

// One pick in one cell. An empty `before` leaves the starting text unchecked, and an empty `after`
// stands for a refused pick, where the cell must still show what it showed at the start. The cases
// fill the fields by position, so column comes before row.
struct Case {
  const char* grid;
  std::function<std::unique_ptr<fw::GridModel>()> make;
  int column, row;
  std::string before, picked, after;
};

// Returns a factory and not a grid, so a model is built only when its case's turn comes. The
// set-up function is captured by value because the parameter is gone by the time the factory runs.
template <class Grid>
std::function<std::unique_ptr<fw::GridModel>()> Make(std::function<void(Grid&)> setUp = {}) {
  return [setUp] {
    auto grid = std::make_unique<Grid>();
    // Without a set-up this is an empty std::function, and calling one throws
    // std::bad_function_call.
    if (setUp) setUp(*grid);
    return grid;
  };
}

// Drives the models directly, with no window: the list is opened, an item selected and the cell's
// text read back.
TEST(ChoiceCells, ThePickedItemIsWhatTheCellShows) {
  const Case cases[] = {
      // KQ-20's Monitor page, "Digit Selection".
      {"kq20 monitor values", Make<kq20::MyCug3>(), kq20::MyCug3::kDigits, 0, "Hex", "Dec", "Dec"},
      {"kq20 monitor values", Make<kq20::MyCug3>(), kq20::MyCug3::kDigits, 99, "Hex", "Bin", "Bin"},
      // The word device monitor of KQ-10's Device Mapping and the gateways.
      {"word device monitor",
       [] { return std::make_unique<fw::MonitorValueGrid>(fw::kWordMonitor); },
       fw::MonitorValueGrid::kFormat, 0, "Hex", "Dec", "Dec"},
      {"word device monitor",
       [] { return std::make_unique<fw::MonitorValueGrid>(fw::kWordMonitor); },
       fw::MonitorValueGrid::kFormat, 3, "Hex", "Bin", "Bin"},
      {"kq10 i/o monitor", Make<kq10::MyCug9>(), kq10::MyCug9::kDevice, 2, "", "RCR", "RCR"},
      {"kq10 analog extension",
       Make<kq10::MyCug10>([](kq10::MyCug10& g) { g.PrepareRows(kq10::MyCug10::kRows); }),
       kq10::MyCug10::kFormat, 0, "Hex", "Dec", "Dec"},
      {"kq10 counters", Make<kq10::MyCug4>([](kq10::MyCug4& g) { g.SetColumnStyle(true); }),
       kq10::MyCug4::kColDirection, 0, "", "Count Down", "Count Down"},
      {"kq10 timers", Make<kq10::MyCug5>([](kq10::MyCug5& g) { g.SetColumnStyle(true); }),
       kq10::MyCug5::kColTick, 1, "", "1s", "1s"},
      {"kq20 alarm", Make<kq20::MyCug1>(), kq20::MyCug1::kColCondition, 1, "", "<>", "<>"},
      {"kq40 melsec",
       Make<kq40::MyCug4>([](kq40::MyCug4& g) {
         g.OnSetup();
         g.SetColumnStyle(true);
       }),
       kq40::MyCug4::kColLocalType, 4, "D", "M", "M"},
      {"kq32 connections", Make<kq32::MyCug4>([](kq32::MyCug4& g) { g.SetEditable(true); }),
       kq32::MyCug4::kTrigger, 2, "", "Change of State", "Change of State"},
      {"kq32 instances", Make<kq32::MyCug4_1>([](kq32::MyCug4_1& g) { g.SetEditable(true); }),
       kq32::MyCug4_1::kWidth, 1, "", "4 Bytes", "4 Bytes"},
      // Refused: a rule table the page keeps read-only.
      {"kq10 counters, read-only",
       Make<kq10::MyCug4>([](kq10::MyCug4& g) { g.SetColumnStyle(false); }),
       kq10::MyCug4::kColDirection, 0, "", "Count Down", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.grid) + " picks " + c.picked);
    std::unique_ptr<fw::GridModel> grid = c.make();
    // Read before the pick, because a refused pick is compared with it afterwards.
    const std::string shown = grid->Text(c.column, c.row);
    if (!c.before.empty()) {
      EXPECT_EQ(shown, c.before);
    }
    // The read-only case must pass this too, so its refusal is tested at the pick itself. A
    // failure here ends the whole test, and the cases after it do not run.
    ASSERT_EQ(grid->Cell(c.column, c.row).kind, fw::CellKind::DropList);
    grid->DropListOpened(c.column, c.row);
    grid->DropListSelected(c.column, c.row, c.picked);
    // Picking "Dec" over "Hex" must read "Dec"; for the read-only counters `after` is empty, so
    // picking "Count Down" must leave `shown`.
    EXPECT_EQ(grid->Text(c.column, c.row), c.after.empty() ? shown : c.after);
  }
}

}  // namespace

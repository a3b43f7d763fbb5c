// Every grid with a column that can refuse a typed value, in its window and
// driven as a user does: the refused value's message is ended with Return,
// the user clicks the same cell, another editable cell or a read-only one,
// types a valid value there and presses Return. The edit stays on the
// refused cell throughout, the valid value is taken, and no toolkit
// assertion is raised (the test programs fail on any).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "modules/framework/core/grids/data_exchange_grid.h"
#include "modules/gateway/kq32/core/ethernet_ip_grids.h"
#include "modules/kq20/core/alarm_grid.h"
#include "support/grid_refusal_window.h"
#include "support/wx_test_app.h"

namespace {

namespace test = qrv::test;

struct Case {
  const char* grid;
  std::function<std::unique_ptr<qrv::grid::GridModel>()> make;
  int column, row;
  std::string refused, message, valid;
  int otherColumn;     // an editable cell elsewhere
  int readOnlyColumn;  // a cell that opens no editor
};

template <class Grid>
std::function<std::unique_ptr<qrv::grid::GridModel>()> Editable() {
  return [] {
    auto grid = std::make_unique<Grid>();
    grid->SetEditable(true);
    return grid;
  };
}

TEST(RefusedValues, TheEditStaysOnItsCellAndTheRetypedValueIsTaken) {
  test::EnsureWxApp();
  const Case cases[] = {
      {"kq20 alarm value", Editable<kq20::MyCug1>(), kq20::MyCug1::kColValue, 0, "70000",
       "The entered Value(Dec) No. 1 is incorrect.\nValue range in [0 ~ 65535]", "500",
       kq20::MyCug1::kColMail, kq20::MyCug1::kColCondition},
      {"kq20 alarm address", Editable<kq20::MyCug1>(), kq20::MyCug1::kColAddress, 2, "ZZ",
       "Address (Hex) range in [0-FFFF]", "01A0", kq20::MyCug1::kColValue,
       kq20::MyCug1::kColCommand},
      {"kq32 instance in size", Editable<kq32::MyCug4_1>(), kq32::MyCug4_1::kInSize, 0, "300",
       "{In|Out} size range in [0-256]", "100", kq32::MyCug4_1::kOutSize, kq32::MyCug4_1::kWidth},
      {"kq32 connection timeout tick", Editable<kq32::MyCug4>(), kq32::MyCug4::kTimeoutTick, 1, "300",
       "Timeout tick range in [0-255]", "25", kq32::MyCug4::kOtRpi, kq32::MyCug4::kTrigger},
  };
  enum Then { kSameCell, kOtherCell, kReadOnlyCell };
  for (const Case& c : cases) {
    for (Then then : {kSameCell, kOtherCell, kReadOnlyCell}) {
      SCOPED_TRACE(std::string(c.grid) + (then == kSameCell    ? ", then the same cell"
                                          : then == kOtherCell ? ", then another cell"
                                                               : ", then a read-only cell"));
      std::unique_ptr<qrv::grid::GridModel> model = c.make();
      const std::string before = model->Text(c.column, c.row);
      test::GridRefusalWindow w(*model, wxSize(760, 300));
      w.EditByClick(c.column, c.row, c.refused);
      ASSERT_EQ(w.messages.size(), 1u);
      EXPECT_EQ(w.messages[0], c.message);
      EXPECT_EQ(model->Text(c.column, c.row), before);

      const int row = c.row + 1;  // below: where Return's move would have gone
      w.Click(then == kSameCell ? c.column : then == kOtherCell ? c.otherColumn : c.readOnlyColumn,
              then == kSameCell ? c.row : row);
      ASSERT_TRUE(model->Editing());
      EXPECT_EQ(model->EditColumn(), c.column);
      EXPECT_EQ(model->EditRow(), c.row);
      wxTextCtrl* editor = w.Editor();
      ASSERT_NE(editor, nullptr);
      editor->SelectAll();
      w.TypeAndReturn(c.valid);
      EXPECT_FALSE(model->Editing());
      EXPECT_EQ(model->Text(c.column, c.row), c.valid);
      EXPECT_EQ(w.grid->GetCellValue(c.row, c.column), wxString::FromUTF8(c.valid));
      EXPECT_EQ(w.messages.size(), 1u);
    }
  }
}

// The refused value's message ended as a user ends a box: Escape, Return
// or a click on its OK. Once the box has gone and the program has done what
// it queued, the edit is still open on its own cell with the text from
// before in its editor, and a valid value typed there is taken.
TEST(RefusedValues, TheEditStaysOpenHoweverItsMessageIsEnded) {
  test::EnsureWxApp();
  struct Refusal {
    const char* grid;
    std::function<std::unique_ptr<qrv::grid::GridModel>()> make;
    int column, row;
    std::string refused, message, valid;
  };
  const Refusal cases[] = {
      {"kq20 alarm value", Editable<kq20::MyCug1>(), kq20::MyCug1::kColValue, 0, "70000",
       "The entered Value(Dec) No. 1 is incorrect.\nValue range in [0 ~ 65535]", "500"},
      {"kq20 alarm address", Editable<kq20::MyCug1>(), kq20::MyCug1::kColAddress, 3, "ZZ",
       "Address (Hex) range in [0-FFFF]", "01A0"},
      {"data exchange station",
       [] {
         auto grid = std::make_unique<fw::MyCug2>();
         grid->OnSetup();
         grid->SetColumnStyle(true);
         return std::unique_ptr<qrv::grid::GridModel>(std::move(grid));
       }, fw::MyCug2::kColSlaveId, 0, "300",
       "Station range in [0-255]", "7"},
      {"kq32 instance in size", Editable<kq32::MyCug4_1>(), kq32::MyCug4_1::kInSize, 0, "300",
       "{In|Out} size range in [0-256]", "100"},
  };
  using BoxEnd = test::GridRefusalWindow::BoxEnd;
  const std::pair<BoxEnd, const char*> ends[] = {{BoxEnd::OwnBoxEscape, "Escape"},
                                                 {BoxEnd::OwnBoxReturn, "Return"},
                                                 {BoxEnd::OwnBoxClick, "a click on OK"}};
  for (const Refusal& c : cases) {
    for (const auto& [end, how] : ends) {
      SCOPED_TRACE(std::string(c.grid) + ", the message ended with " + how);
      std::unique_ptr<qrv::grid::GridModel> model = c.make();
      const std::string before = model->ShownText(c.column, c.row);
      test::GridRefusalWindow w(*model, wxSize(900, 360), test::GridRefusalWindow::Holder::Sheet);
      w.boxEnd = end;
      // The window, active again once the box has gone, gives the focus back
      // to the control that had it last, the grid; the window manager's word
      // comes a moment after the grid has opened the edit again.
      w.afterMessage = [&w] { w.grid->CallAfter([&w] { w.grid->CallAfter([&w] { w.grid->SetFocus(); }); }); };
      w.EditByClick(c.column, c.row, c.refused);
      test::Pump(300);
      ASSERT_EQ(w.messages.size(), 1u);
      EXPECT_EQ(w.messages[0], c.message);
      EXPECT_EQ(model->ShownText(c.column, c.row), before);
      EXPECT_TRUE(w.Shown());
      ASSERT_TRUE(model->Editing());
      EXPECT_EQ(model->EditColumn(), c.column);
      EXPECT_EQ(model->EditRow(), c.row);
      wxTextCtrl* editor = w.Editor();
      ASSERT_NE(editor, nullptr);
      EXPECT_EQ(editor->GetValue(), wxString::FromUTF8(before));
      EXPECT_EQ(w.grid->GetGridCursorRow(), c.row);
      EXPECT_EQ(w.grid->GetGridCursorCol(), c.column);

      editor->SelectAll();
      w.TypeAndReturn(c.valid);
      EXPECT_FALSE(model->Editing());
      EXPECT_EQ(model->ShownText(c.column, c.row), c.valid);
      EXPECT_EQ(w.messages.size(), 1u);
    }
  }
}

}  // namespace

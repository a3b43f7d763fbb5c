// A value the grid refuses, the message dismissed with Return, and then
// the user's next click: the edit stays on its own cell whatever was
// clicked, a valid value typed there is taken, and no toolkit assertion is
// raised on the way (the test programs fail on any). Real keys and clicks
// through the display's input, and a modal box as the pages show one.
#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <string>

#include "common/ui/grid_adapter.h"
#include "support/grid_refusal_window.h"
#include "support/size_grid.h"
#include "support/wx_test_app.h"

namespace {

namespace test = qrv::test;

using test::SizeGrid;

TEST(GridRefusal, ARefusedValueKeepsTheEditOnItsCellAndARetypedOneIsTaken) {
  test::EnsureWxApp();
  struct Case {
    const char* what;
    int row;           // of the edited cell
    bool byClick;      // the edit starts on a click, else on the value's first character
    int clickColumn;   // the click after the message; -1: none
    int clickRow;
  } cases[] = {
      {"click on the same cell", 0, true, SizeGrid::kIn, 0},
      {"click on another editable cell", 0, true, SizeGrid::kOut, 1},
      {"click on a read-only cell", 0, true, SizeGrid::kName, 2},
      {"no click, typed on", 1, false, -1, -1},
      {"last row, click on the same cell", 2, true, SizeGrid::kIn, 2},
      {"edit begun by typing, click on a read-only cell", 1, false, SizeGrid::kName, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SizeGrid model;
    qrv::test::GridRefusalWindow w(model);
    w.FocusCell(SizeGrid::kIn, c.row);
    if (c.byClick) {
      w.Click(SizeGrid::kIn, c.row);
      ASSERT_TRUE(model.Editing());
      wxTextCtrl* editor = w.Editor();
      ASSERT_NE(editor, nullptr);
      editor->SelectAll();
    }
    w.TypeAndReturn("300");
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0], "{In|Out} size range in [0-256]");
    EXPECT_EQ(model.Text(SizeGrid::kIn, c.row), "16");
    // The edit is open again on its own cell, with the text from before.
    EXPECT_TRUE(model.Editing());
    EXPECT_EQ(model.EditRow(), c.row);
    ASSERT_NE(w.Editor(), nullptr);
    EXPECT_EQ(w.Editor()->GetValue(), "16");
    EXPECT_EQ(w.grid->GetGridCursorRow(), c.row);
    EXPECT_EQ(w.grid->GetGridCursorCol(), SizeGrid::kIn);

    if (c.clickColumn >= 0) w.Click(c.clickColumn, c.clickRow);
    // Wherever the click went, the edit is still the refused cell's.
    EXPECT_TRUE(model.Editing());
    EXPECT_EQ(model.EditRow(), c.row);
    EXPECT_EQ(model.EditColumn(), SizeGrid::kIn);
    wxTextCtrl* editor = w.Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(w.grid->GetGridCursorRow(), c.row);
    EXPECT_EQ(w.grid->GetGridCursorCol(), SizeGrid::kIn);
    editor->SelectAll();
    w.TypeAndReturn("200");
    EXPECT_FALSE(model.Editing());
    EXPECT_EQ(model.Text(SizeGrid::kIn, c.row), "200");
    EXPECT_EQ(w.grid->GetCellValue(c.row, SizeGrid::kIn), "200");
    EXPECT_FALSE(w.grid->IsCellEditControlShown());
    EXPECT_EQ(w.messages.size(), 1u);
  }
}

// An edit begun by typing its first character and ended with Return at
// once: that one character is the cell's value (wx had taken the edit for
// unchanged and the character went), whether the cell was empty or not.
TEST(GridRefusal, AOneCharacterValueTypedAndReturnedIsTaken) {
  test::EnsureWxApp();
  for (const char* before : {"", "16"}) {
    SCOPED_TRACE(before);
    SizeGrid model;
    model.SetText(SizeGrid::kIn, 1, before);
    qrv::test::GridRefusalWindow w(model);
    w.FocusCell(SizeGrid::kIn, 1);
    w.TypeAndReturn("7");
    EXPECT_FALSE(model.Editing());
    EXPECT_EQ(model.Text(SizeGrid::kIn, 1), "7");
    EXPECT_EQ(w.grid->GetCellValue(1, SizeGrid::kIn), "7");
    EXPECT_TRUE(w.messages.empty());
  }
}

// Return on the text from before, once a value was refused, ends the edit
// as any unchanged edit ends: the cell keeps its text and no editor opens
// again on it.
TEST(GridRefusal, ReturnOnTheTextFromBeforeEndsTheRefusedEdit) {
  test::EnsureWxApp();
  SizeGrid model;
  qrv::test::GridRefusalWindow w(model);
  w.FocusCell(SizeGrid::kIn, 0);
  w.TypeAndReturn("300");
  ASSERT_EQ(w.messages.size(), 1u);
  ASSERT_TRUE(model.Editing());
  ASSERT_NE(w.Editor(), nullptr);
  EXPECT_EQ(w.Editor()->GetValue(), "16");
  qrv::test::GridRefusalWindow::Press(WXK_RETURN);
  test::Pump(200);
  EXPECT_FALSE(model.Editing());
  EXPECT_FALSE(w.grid->IsCellEditControlShown());
  EXPECT_EQ(model.Text(SizeGrid::kIn, 0), "16");
  EXPECT_EQ(w.messages.size(), 1u);
}

// A window that gives the focus back to the grid each time the refused
// edit's editor opens (no key of the user's in between): the editor opens
// again once, for the focus given back as the box goes, and the next such
// close ends the edit with the text from before. It never opens and closes
// on and on with the window's events left unserved; the cell edits again
// on the next click.
TEST(GridRefusal, AFocusTakenFromEveryReopenedEditorEndsTheRefusedEdit) {
  test::EnsureWxApp();
  using Window = qrv::test::GridRefusalWindow;
  for (const auto end : {Window::BoxEnd::OwnBoxClick, Window::BoxEnd::OwnBoxReturn}) {
    SCOPED_TRACE(end == Window::BoxEnd::OwnBoxClick ? "box ended by a click" : "box ended by Return");
    SizeGrid model;
    Window w(model, wxSize(520, 260), Window::Holder::Sheet);
    w.boxEnd = end;
    bool boxGone = false;
    int shownAfterBox = 0;
    // Enough to tell an endless round from the one reopening; bounded so a
    // fault ends the test instead of hanging it.
    constexpr int kRounds = 30;
    w.afterMessage = [&boxGone] { boxGone = true; };
    w.grid->Bind(wxEVT_GRID_EDITOR_SHOWN, [&](wxGridEvent& event) {
      event.Skip();
      if (!boxGone || ++shownAfterBox > kRounds) return;
      w.grid->CallAfter([&w] { w.grid->SetFocus(); });
    });
    w.EditByClick(SizeGrid::kIn, 0, "300");
    test::Pump(400);
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0], "{In|Out} size range in [0-256]");
    EXPECT_LE(shownAfterBox, 2);
    EXPECT_FALSE(model.Editing());
    EXPECT_FALSE(w.grid->IsCellEditControlShown());
    EXPECT_EQ(model.Text(SizeGrid::kIn, 0), "16");
    EXPECT_EQ(w.grid->GetCellValue(0, SizeGrid::kIn), "16");

    boxGone = false;
    w.EditByClick(SizeGrid::kIn, 0, "200");
    EXPECT_FALSE(model.Editing());
    EXPECT_EQ(model.Text(SizeGrid::kIn, 0), "200");
    EXPECT_EQ(w.messages.size(), 1u);
  }
}

// The focus leaves the refused edit's reopened editor and comes back to it
// at once (the window losing and regaining the display's focus as the box
// goes): the close wx queued as the focus left comes when the editor has
// it again. The edit goes on in its editor, which opens again at most once
// for it (each close of an editor that holds the focus queued the next one,
// and the editor opened and closed on and on, the window's events left
// unserved), and a valid value typed there is taken.
TEST(GridRefusal, AFocusThatLeavesTheReopenedEditorAndComesBackKeepsTheEdit) {
  test::EnsureWxApp();
  using Window = qrv::test::GridRefusalWindow;
  SizeGrid model;
  Window w(model, wxSize(520, 260), Window::Holder::Sheet);
  w.boxEnd = Window::BoxEnd::OwnBoxClick;
  bool boxGone = false;
  int shownAfterBox = 0;
  constexpr int kRounds = 30;  // ends an endless round instead of hanging the test
  w.afterMessage = [&boxGone] { boxGone = true; };
  w.grid->Bind(wxEVT_GRID_EDITOR_SHOWN, [&](wxGridEvent& event) {
    event.Skip();
    if (!boxGone) return;
    if (++shownAfterBox == 1) {
      w.grid->CallAfter([&w] {
        w.grid->SetFocus();
        if (wxTextCtrl* editor = w.Editor()) editor->SetFocus();
      });
    } else if (shownAfterBox > kRounds) {
      w.grid->CallAfter([&model] { model.CancelEdit(); });
    }
  });
  w.EditByClick(SizeGrid::kIn, 0, "300");
  test::Pump(400);
  ASSERT_EQ(w.messages.size(), 1u);
  EXPECT_LE(shownAfterBox, 2);
  ASSERT_TRUE(model.Editing());
  EXPECT_EQ(model.EditRow(), 0);
  EXPECT_EQ(model.EditColumn(), SizeGrid::kIn);
  wxTextCtrl* editor = w.Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->GetValue(), "16");

  editor->SelectAll();
  w.TypeAndReturn("200");
  EXPECT_FALSE(model.Editing());
  EXPECT_EQ(model.Text(SizeGrid::kIn, 0), "200");
  EXPECT_EQ(w.messages.size(), 1u);
}

// The window is closed as the refusal's message goes (the sheet shut from
// elsewhere): nothing reopens on a grid that is going away.
TEST(GridRefusal, AGridClosedUnderItsMessageReopensNothing) {
  test::EnsureWxApp();
  SizeGrid model;
  qrv::test::GridRefusalWindow w(model);
  w.FocusCell(SizeGrid::kIn, 0);
  int shown = -1;
  w.afterMessage = [&w, &shown] {
    shown = w.editorsShown;
    w.Close();
  };
  w.TypeAndReturn("300");
  test::Pump(200);
  EXPECT_EQ(w.messages.size(), 1u);
  EXPECT_EQ(w.editorsShown, shown);
}

}  // namespace

// The explorer's typing into a list's drop-down cell through the controls'
// events (a third of its typing steps), as Brellix's port views hold them:
// the cell's drop-down opens once, as for a user's click, and what the walk
// judges as typed is what that drop-down showed. The list opens its
// drop-down only after the click's handling; the walk opened one itself
// meanwhile, the click's own open came over the commit with the old text
// and stayed behind hidden once the cell took the new one, and the next
// typing read that old text as typed: "'UD Link' typed and committed went
// back to 'COMRS'", a loss no user could meet.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <string>

#include "automation/ui/explore_input.h"
#include "automation/ui/explore_lost_input.h"
#include "common/ui/grid_list_adapter.h"
#include "common/ui/tests/support/wx_test_app.h"

namespace {

namespace test = qrv::test;
namespace explore = qrv::explore;
using qrv::grid::Align;
using qrv::grid::ListAdapter;
using qrv::grid::ListModel;

// The toolkit's assertions meanwhile: each would be a finding in a walk.
int g_asserts = 0;
void CountAssert(const wxString&, int, const wxString&, const wxString&, const wxString&) { ++g_asserts; }

// One typing step: the cell's column, the text, and the variant that
// decides how it goes in (even: the text set into the drop-down; odd: its
// entry at variant % 4 picked) and whether it is committed (variant % 4 is
// 3: the drop-down left open).
struct Typing {
  int column;
  const char* text;
  int variant;
};

// A stretch of such steps over the COM1 and COM2 cells, both "COMRS" at
// first (a walk's, cut where it first misjudged; before it a step on the
// label, a cell without an editor), then COM1 set to
// "MODBUS" and typed into again. A text no entry has changes nothing;
// COM2 takes "UD Link" from its picks (variants 13 and 9), then "COMRS"
// picked and left open (variant 11), committed as the next step leaves it.
constexpr Typing kStretch[] = {
    {1, "x", 0},  {3, "x", 6},  {2, "x", 7},   {2, "24:00", 12}, {2, "24:00", 6}, {3, "24:00", 12}, {2, "24:00", 2},
    {3, "x", 15}, {3, "x", 13},  {3, "", 7},       {2, "24:00", 3}, {2, "", 4},       {3, "", 15},
    {3, "", 2},   {3, "x", 6},   {3, "24:00", 9},  {3, "", 9},      {3, "", 11},      {2, "x", 6},
    {2, "MODBUS", 0}, {2, "24:00", 0},
};

// The protocol row of a module: COM1 and COM2 drop-downs holding the texts given.
void FillProtocolRow(ListModel& model, const char* com1, const char* com2) {
  model.InsertColumn(0, "*", Align::Centre, 30);
  model.InsertColumn(1, "Communication Parmeters", Align::Centre, 160);
  model.InsertColumn(2, "COM1", Align::Centre, 140);
  model.InsertColumn(3, "COM2", Align::Centre, 140);
  model.InsertItem(0, "");
  model.SetItemText(0, 1, "Protocol");
  model.SetItemText(0, 2, com1);
  model.SetItemText(0, 3, com2);
  for (int column : {2, 3}) model.SetComboBox(0, column, {"MODBUS", "UD Link", "BACnet MS/TP slave", "COMRS"});
}

TEST(ExploreListCell, ADropDownCellTypedThroughEventsOpensOnceAndIsJudgedByWhatItShowed) {
  test::EnsureWxApp();
  ListModel model;
  FillProtocolRow(model, "COMRS", "COMRS");
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Protocols", wxPoint(20, 20), wxSize(520, 120));
  auto* list = new ListAdapter(frame, wxID_ANY, model, 1252);
  frame->Show();
  test::Pump(100);
  const std::string entries = "|MODBUS|UD Link|BACnet MS/TP slave|COMRS|";
  explore::LostInputWatch watch;
  g_asserts = 0;
  const wxAssertHandler_t previous = wxSetAssertHandler(CountAssert);
  int step = 0;
  for (const Typing& typing : kStretch) {
    SCOPED_TRACE("step " + std::to_string(step++));
    std::string entered = "(not committed)";
    explore::TypeIntoCell(*list, 0, typing.column, typing.text, typing.variant,
                          [&](int row, int column, const std::string& text, bool) {
                            entered = text;
                            watch.Typed(*list, row, column, list->GetCellValue(row, column).utf8_string(), text,
                                        "protocol cell");
                          });
    test::Pump(60);
    if (typing.column > 1 && typing.variant % 4 != 3) {
      // The text judged as typed is what the drop-down showed: one of its
      // entries. The drop-down the walk committed is gone, not left
      // behind the cell with the text it opened with.
      EXPECT_NE(entries.find("|" + entered + "|"), std::string::npos) << entered;
      EXPECT_FALSE(list->IsCellEditControlEnabled());
    }
    EXPECT_EQ(watch.Check(), "");
  }
  wxSetAssertHandler(previous);
  EXPECT_EQ(g_asserts, 0);
  EXPECT_EQ(model.GetItemText(0, 2), "MODBUS");
  EXPECT_EQ(model.GetItemText(0, 3), "COMRS");
  EXPECT_EQ(list->GetCellValue(0, 2), "MODBUS");
  EXPECT_EQ(list->GetCellValue(0, 3), "COMRS");
  test::SaveScreenshot(frame, "explore_list_drop_down_cells");
  frame->Destroy();
  test::Pump();
}

// A drop-down left open on COM2 with "COMRS" picked (variant 7: its
// fourth entry, not committed), then a second typing through events. On
// the same cell the open drop-down covers it, so the typing goes on in it
// as a user's does: what the second typing picks is what the cell keeps,
// the cell's own text from before too. Another cell's typing first ends
// the open one, which keeps its pick.
struct SecondTyping {
  const char* what;
  int column;
  const char* text;
  const char* com1;  // both cells at the end, in the list and in the grid
  const char* com2;
};

constexpr SecondTyping kSecondTypings[] = {
    {"the same cell, its text from before", 3, "MODBUS", "UD Link", "MODBUS"},
    {"the same cell, another entry", 3, "BACnet MS/TP slave", "UD Link", "BACnet MS/TP slave"},
    {"the other cell", 2, "MODBUS", "MODBUS", "COMRS"},
};

TEST(ExploreListCell, TypingAgainIntoADropDownLeftOpenKeepsTheLastPick) {
  test::EnsureWxApp();
  for (const SecondTyping& second : kSecondTypings) {
    SCOPED_TRACE(second.what);
    ListModel model;
    FillProtocolRow(model, "UD Link", "MODBUS");
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Protocols", wxPoint(20, 20), wxSize(520, 120));
    auto* list = new ListAdapter(frame, wxID_ANY, model, 1252);
    frame->Show();
    test::Pump(100);
    explore::LostInputWatch watch;
    g_asserts = 0;
    const wxAssertHandler_t previous = wxSetAssertHandler(CountAssert);
    explore::TypeIntoCell(*list, 0, 3, "", 7);
    test::Pump(60);
    ASSERT_TRUE(list->IsCellEditControlShown());
    EXPECT_EQ(explore::LostInputWatch::Shown(*list->CellEditor(), 0, 0), "COMRS");
    std::string entered = "(not committed)";
    explore::TypeIntoCell(*list, 0, second.column, second.text, 0,
                          [&](int row, int column, const std::string& text, bool) {
                            entered = text;
                            watch.Typed(*list, row, column, list->GetCellValue(row, column).utf8_string(), text,
                                        "protocol cell");
                          });
    test::Pump(60);
    EXPECT_EQ(entered, second.text);
    EXPECT_EQ(watch.Check(), "");
    wxSetAssertHandler(previous);
    EXPECT_EQ(g_asserts, 0);
    EXPECT_EQ(model.GetItemText(0, 2), second.com1);
    EXPECT_EQ(model.GetItemText(0, 3), second.com2);
    EXPECT_EQ(list->GetCellValue(0, 2), second.com1);
    EXPECT_EQ(list->GetCellValue(0, 3), second.com2);
    frame->Destroy();
    test::Pump();
  }
}

}  // namespace

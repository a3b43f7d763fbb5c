// The explorer's steps reach the controls as a user's do: every docked
// toolbar's buttons are offered and a click on one runs its command; real
// keys and clicks through the display reach a grid adapter's own handlers
// (its click, its typed character, its edit end and refusal); spin
// controls, sliders, date and time pickers take the keys; a right click
// opens a context menu whose item is then picked with the keys. Each step
// through the explorer's own parts, on an Xvfb display of the test's own.
#include <gtest/gtest.h>
#include <wx/aui/aui.h>
#include <wx/dateevt.h>
#include <wx/datectrl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/timectrl.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include <string>
#include <vector>

#include "automation/ui/explore_actions.h"
#include "automation/ui/explore_input.h"
#include "automation/ui/explore_targets.h"
#include "automation/ui/explore_toolkit_dialogs.h"
#include "automation/ui/explore_x_input.h"
#include "common/ui/tests/support/grid_refusal_window.h"
#include "common/ui/tests/support/wx_test_app.h"

namespace {

namespace test = qrv::test;
namespace explore = qrv::explore;
using explore::Action;

explore::Step StepOf(Action action, int target, int variant, std::string text = "") {
  explore::Step step;
  step.action = action;
  step.target = target;
  step.variant = variant;
  step.text = std::move(text);
  return step;
}

// The explorer's parts as the explorer holds them.
struct Explorer {
  qrv::ScriptHook::Commands commands;
  explore::StepLog log{0};
  explore::Actions actions{commands, log, {}};
};

TEST(ExploreTools, EveryDockedBarsEnabledButtonsAreOfferedAndAClickRunsTheCommand) {
  test::EnsureWxApp();
  ASSERT_TRUE(explore::RealInputAvailable());
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Docked bars", wxPoint(30, 30), wxSize(600, 300));
  wxAuiManager aui(frame);
  const wxBitmap icon(16, 16);
  auto* application = new wxAuiToolBar(frame, wxID_ANY);
  application->AddTool(15255, "First", icon);
  application->AddTool(15256, "Second", icon);
  application->AddSeparator();
  application->AddTool(15257, "Off", icon);
  application->EnableTool(15257, false);
  application->Realize();
  auto* file = new wxAuiToolBar(frame, wxID_ANY);
  file->AddTool(wxID_NEW, "New", icon);
  file->AddTool(wxID_PRINT, "Print", icon);  // a command the walk leaves out
  file->Realize();
  aui.AddPane(application, wxAuiPaneInfo().Name("application").ToolbarPane().Top().Row(0).Position(0));
  aui.AddPane(file, wxAuiPaneInfo().Name("file").ToolbarPane().Top().Row(0).Position(1));
  aui.AddPane(new wxPanel(frame), wxAuiPaneInfo().CenterPane());
  aui.Update();
  std::vector<int> ran;
  frame->Bind(wxEVT_MENU, [&ran](wxCommandEvent& event) { ran.push_back(event.GetId()); });
  frame->Show();
  test::Pump(300);
  test::SaveScreenshot(frame, "explore_docked_toolbars");

  explore::Targets targets;
  explore::CollectTargets(frame, {wxID_PRINT}, targets);
  std::vector<int> offered;
  for (const explore::ToolButton& tool : targets.tools) offered.push_back(tool.id);
  EXPECT_EQ(offered, (std::vector<int>{15255, 15256, wxID_NEW}));

  Explorer explorer;
  explore::Scene scene;
  scene.front = frame;
  scene.targets = targets;
  for (int i = 0; i < static_cast<int>(targets.tools.size()); ++i) {
    explorer.actions.Perform(StepOf(Action::Tool, i, 5), scene);
    test::Pump(200);
  }
  EXPECT_EQ(ran, (std::vector<int>{15255, 15256, wxID_NEW}));
  aui.UnInit();
  frame->Destroy();
  test::Pump(50);
}

// Edits that start on a click in one column and on a typed character in the
// other, values above 256 refused, and a log of what the grid's handlers saw.
class TypedGrid : public qrv::grid::GridModel {
 public:
  static constexpr int kByClick = 0, kByTyping = 1;
  TypedGrid() {
    SetGridSize(2, 3);
    SetHeading(kByClick, {"By click"});
    SetHeading(kByTyping, {"By typing"});
    for (int c = 0; c < 2; ++c) {
      SetColumnWidth(c, 120);
      for (int r = 0; r < 3; ++r) {
        Cell(c, r).kind = qrv::grid::CellKind::Edit;
        Cell(c, r).mask = "999";
      }
    }
  }
  std::vector<std::string> seen;

 protected:
  void OnLClicked(int column, int row, bool down) override {
    if (!down) return;
    seen.push_back("click " + std::to_string(column) + "," + std::to_string(row));
    if (column == kByClick) StartEdit(column, row);
  }
  void OnCharDown(int& character) override {
    seen.push_back(std::string("char ") + static_cast<char>(character));
    if (CurrentColumn() == kByTyping) StartEdit(CurrentColumn(), CurrentRow(), character);
  }
  CheckResult CheckCell(int, int, const std::string& text) const override {
    if (!text.empty() && std::stoi(text) > 256) return {0, "range in [0-256]"};
    return {};
  }
  bool OnEditFinish(int column, int row, const std::string& text, bool cancelled) override {
    seen.push_back("finish " + std::to_string(column) + "," + std::to_string(row) + " " + text +
                   (cancelled ? " cancelled" : ""));
    return cancelled || PassesCellCheck(column, row, text);
  }
};

bool Holds(const std::vector<std::string>& seen, const std::string& line) {
  return std::find(seen.begin(), seen.end(), line) != seen.end();
}

TEST(ExploreRealInput, KeysAndClicksReachTheGridAdaptersOwnHandlers) {
  test::EnsureWxApp();
  struct Case {
    const char* what;
    int column, row;
    const char* text;
    explore::Commit commit;
    const char* cell;       // the cell's text afterwards
    const char* handler;    // a line the grid's handlers saw
    bool refused;           // the refusal's message came
  } cases[] = {
      {"clicked open, Return", TypedGrid::kByClick, 0, "123", explore::Commit::Return, "123", "finish 0,0 123", false},
      {"clicked open, Tab", TypedGrid::kByClick, 1, "7", explore::Commit::Tab, "7", "finish 0,1 7", false},
      {"clicked open, Escape", TypedGrid::kByClick, 2, "45", explore::Commit::Escape, "", "finish 0,2  cancelled", false},
      {"one character, clicked open", TypedGrid::kByClick, 1, "9", explore::Commit::Return, "9", "finish 0,1 9", false},
      {"one character opening the edit, Return", TypedGrid::kByTyping, 1, "8", explore::Commit::Return, "8", "finish 1,1 8", false},
      {"one character opening the edit, Tab", TypedGrid::kByTyping, 0, "6", explore::Commit::Tab, "6", "finish 1,0 6", false},
      {"opened by the typed character", TypedGrid::kByTyping, 0, "45", explore::Commit::Return, "45", "char 4", false},
      {"left by a click on the next row", TypedGrid::kByTyping, 1, "8", explore::Commit::ClickElsewhere, "8", "finish 1,1 8", false},
      {"refused", TypedGrid::kByTyping, 2, "300", explore::Commit::Return, "", "finish 1,2 300", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TypedGrid model;
    test::GridRefusalWindow w(model);
    w.grid->SetFocus();
    test::Pump(100);
    explore::TypeIntoCellByKeys(*w.grid, c.row, c.column, c.text, c.commit);
    test::Pump(500);
    EXPECT_TRUE(Holds(model.seen, "click " + std::to_string(c.column) + "," + std::to_string(c.row)));
    EXPECT_TRUE(Holds(model.seen, c.handler)) << ::testing::PrintToString(model.seen);
    EXPECT_EQ(model.Text(c.column, c.row), c.cell);
    EXPECT_EQ(w.messages.size(), c.refused ? 1u : 0u);
  }
}

TEST(ExploreRealInput, TextsOfEveryKindAreTypedAsTheyAre) {
  test::EnsureWxApp();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Typing", wxPoint(30, 30), wxSize(400, 120));
  auto* edit = new wxTextCtrl(frame, wxID_ANY, "old text");
  frame->Show();
  test::Pump(200);
  // Shifted characters, characters the keyboard has no key for, a blank at
  // either end; and the empty text, which clears the field.
  for (const char* text : {"a", "Az09 ~!@#$%^&*()_+{}|:\"<>?", "\xC3\x84\xC3\x96\xE2\x82\xAC", " 7 ", ""}) {
    explore::TypeIntoEditByKeys(*edit, text, explore::Commit::None);
    test::Pump(300);
    EXPECT_EQ(edit->GetValue().utf8_string(), text);
  }
  frame->Destroy();
  test::Pump(50);
}

// A window of the controls a user sets with keys, and a tree whose nodes
// have a context menu.
struct ControlsWindow {
  ControlsWindow() {
    frame = new wxFrame(nullptr, wxID_ANY, "Controls", wxPoint(30, 30), wxSize(500, 400));
    auto* panel = new wxPanel(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    spin = new wxSpinCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 100, 50);
    slider = new wxSlider(panel, wxID_ANY, 50, 0, 100);
    date = new wxDatePickerCtrl(panel, wxID_ANY, wxDateTime(15, wxDateTime::Jun, 2026));
    time = new wxTimePickerCtrl(panel, wxID_ANY, wxDateTime(12, 0, 0));
    tree = new wxTreeCtrl(panel, wxID_ANY, wxDefaultPosition, wxSize(300, 120));
    const wxTreeItemId root = tree->AddRoot("Devices");
    tree->AppendItem(root, "First");
    tree->AppendItem(root, "Second");
    tree->ExpandAll();
    for (wxWindow* control : {static_cast<wxWindow*>(spin), static_cast<wxWindow*>(slider),
                              static_cast<wxWindow*>(date), static_cast<wxWindow*>(time),
                              static_cast<wxWindow*>(tree)})
      sizer->Add(control, 0, wxEXPAND | wxALL, 4);
    panel->SetSizer(sizer);
    frame->Show();
    test::Pump(300);
  }
  ~ControlsWindow() {
    frame->Destroy();
    test::Pump(50);
  }
  wxFrame* frame;
  wxSpinCtrl* spin;
  wxSlider* slider;
  wxDatePickerCtrl* date;
  wxTimePickerCtrl* time;
  wxTreeCtrl* tree;
};

TEST(ExploreActions, SpinSliderDateAndTimeStepsChangeTheirControls) {
  test::EnsureWxApp();
  ControlsWindow w;
  explore::Scene scene;
  scene.front = w.frame;
  explore::CollectTargets(w.frame, {}, scene.targets);
  ASSERT_EQ(scene.targets.spins.size(), 1u);
  ASSERT_EQ(scene.targets.sliders.size(), 1u);
  ASSERT_EQ(scene.targets.dates.size(), 1u);
  ASSERT_EQ(scene.targets.times.size(), 1u);
  EXPECT_EQ(explore::ContextTargetCount(scene.targets), 1);
  test::SaveScreenshot(w.frame, "explore_controls");
  int spins = 0, slides = 0, dates = 0, times = 0;
  w.spin->Bind(wxEVT_SPINCTRL, [&spins](wxSpinEvent&) { ++spins; });
  w.slider->Bind(wxEVT_SLIDER, [&slides](wxCommandEvent&) { ++slides; });
  w.date->Bind(wxEVT_DATE_CHANGED, [&dates](wxDateEvent&) { ++dates; });
  w.time->Bind(wxEVT_TIME_CHANGED, [&times](wxDateEvent&) { ++times; });
  Explorer explorer;
  // Steps with the keys (variants 1..5) and, for the spin control and the
  // pickers, with a typed text (variant 0).
  for (int variant = 0; variant < 6; ++variant) {
    for (Action action : {Action::Spin, Action::Slide, Action::Date, Action::Time}) {
      const char* text = action == Action::Spin ? "73" : action == Action::Date ? "01/02/2027" : "10:11:12";
      explorer.actions.Perform(StepOf(action, 0, variant, text), scene);
      test::Pump(150);
    }
  }
  EXPECT_GT(spins, 0);
  EXPECT_GT(slides, 0);
  EXPECT_GT(dates, 0);
  EXPECT_GT(times, 0);
  EXPECT_NE(w.slider->GetValue(), 50);
}

TEST(ExploreActions, ARightClickOpensTheContextMenuAndTheKeysPickItsItem) {
  test::EnsureWxApp();
  ControlsWindow w;
  Explorer explorer;
  bool menuUp = false;
  int picked = 0;
  wxTimer pick;
  pick.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    // As the walk's next step finds it: the menu up, an item picked.
    menuUp = explore::PopupMenuUp();
    explorer.actions.PerformInPopupMenu(StepOf(Action::PopupItem, 0, 1));
  });
  w.tree->Bind(wxEVT_TREE_ITEM_MENU, [&](wxTreeEvent&) {
    wxMenu menu;
    menu.Append(301, "Open");
    menu.Append(302, "Configure");
    menu.Append(303, "Remove");
    menu.Bind(wxEVT_MENU, [&picked](wxCommandEvent& event) { picked = event.GetId(); });
    pick.StartOnce(300);
    w.tree->PopupMenu(&menu);
  });
  explore::Scene scene;
  scene.front = w.frame;
  explore::CollectTargets(w.frame, {}, scene.targets);
  explorer.actions.Perform(StepOf(Action::ContextMenu, 0, 1), scene);
  test::Pump(1500);
  EXPECT_TRUE(menuUp);
  EXPECT_EQ(picked, 302);  // two Downs: the second item
  EXPECT_FALSE(explore::PopupMenuUp());
}

}  // namespace

// Where the explorer's steps go in a form, as a user goes through it: an
// address field's four boxes are one field, a field typed into already
// gives way to one not typed yet, a drop-down not picked from yet comes
// first and gets another item than it shows, a third of the typings change
// the field's own text a little, a third in a window with an Apply go to a
// field showing a name, and a window typed into since its Apply awaits that
// Apply. The choices of a step whose variant says so; what the
// step names otherwise. They are made once, as the step is decided before
// it is recorded: a step is then taken as it stands.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <set>
#include <string>

#include "automation/ui/explore_actions.h"
#include "automation/ui/explore_targets.h"
#include "common/ui/tests/support/wx_test_app.h"

namespace {

namespace test = qrv::test;
namespace explore = qrv::explore;
using explore::Action;

// Step variants (0-999) by what they choose: by events (variant / 11 % 3 is
// 0), the step's own text (variant / 17 % 3 is not 0), and the control the
// step names kept (variant / 19 odd) or given up for one not used yet.
constexpr int kNamedKept = 33;
constexpr int kNotUsedFirst = 38;
// By events, the field's own text changed: its last character added again
// as '0' (variant / 51 is 0: added at the end, the first character).
constexpr int kOverShown = 0;
// By events, the step's own text, the step's field kept, and in a window
// with an Apply a field showing a name instead (variant / 37 % 3 is 2).
constexpr int kToTheName = 75;
// By events, item 1 of three (variant % 3), the step's drop-down kept.
constexpr int kItemOne = 34;

// A module's settings: its name, an address field of four boxes with dots
// between, two drop-downs, and Apply.
struct Settings {
  Settings() {
    dialog = new wxDialog(nullptr, wxID_ANY, "Settings", wxPoint(40, 40), wxDefaultSize);
    name = new wxTextCtrl(dialog, wxID_ANY, "KQ50-0120");
    auto* address = new wxPanel(dialog);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < 4; ++i) {
      if (i) row->Add(new wxStaticText(address, wxID_ANY, "."));
      row->Add(new wxTextCtrl(address, wxID_ANY, "10", wxDefaultPosition, wxSize(40, -1)));
    }
    address->SetSizer(row);
    mode = new wxChoice(dialog, wxID_ANY);
    for (const char* item : {"Static", "DHCP", "BOOTP"}) mode->Append(item);
    mode->SetSelection(1);
    language = new wxChoice(dialog, wxID_ANY);
    for (const char* item : {"English", "Other"}) language->Append(item);
    language->SetSelection(0);
    apply = new wxButton(dialog, wxID_APPLY, "&Apply");
    up = new wxButton(dialog, wxID_ANY, "Up");
    down = new wxButton(dialog, wxID_ANY, "Down");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (wxWindow* w : std::initializer_list<wxWindow*>{name, address, mode, language, apply, up, down})
      sizer->Add(w, 0, wxEXPAND | wxALL, 6);
    dialog->SetSizerAndFit(sizer);
    dialog->Show();
    test::Pump(300);
  }
  ~Settings() {
    dialog->Destroy();
    test::Pump(50);
  }
  wxDialog* dialog = nullptr;
  wxTextCtrl* name = nullptr;
  wxChoice* mode = nullptr;
  wxChoice* language = nullptr;
  wxButton* apply = nullptr;
  wxButton* up = nullptr;
  wxButton* down = nullptr;
};

explore::Step FormStep(Action action, int target, int variant, const std::string& text = "") {
  explore::Step step;
  step.action = action;
  step.target = target;
  step.variant = variant;
  step.text = text;
  return step;
}

class ExploreChoices : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.front = s.dialog;
    explore::CollectTargets(s.dialog, {}, scene.targets);
  }
  const bool app = (test::EnsureWxApp(), true);  // before any window
  Settings s;
  qrv::ScriptHook::Commands commands;
  explore::StepLog log{0};
  explore::Actions actions{commands, log, {}};
  explore::Scene scene;
};

TEST_F(ExploreChoices, AnAddressFieldsFourBoxesAreOneFieldBesideTheName) {
  ASSERT_EQ(scene.targets.edits.size(), 5u);  // the name and the four boxes
  // Two fields to a user: the name is typed into at every other target.
  int names = 0;
  std::set<wxTextCtrl*> boxes;
  for (int target = 0; target < 5; ++target) {
    wxTextCtrl* edit = actions.EditToType(FormStep(Action::Edit, target, kNamedKept), scene.targets);
    if (edit == s.name) ++names;
    else boxes.insert(edit);
  }
  EXPECT_EQ(names, 3);
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(ExploreChoices, AFieldTypedIntoGivesWayToOneNotTypedYetWhenTheStepSaysSo) {
  EXPECT_EQ(actions.EditToType(FormStep(Action::Edit, 0, kNotUsedFirst), scene.targets), s.name);
  actions.Perform(FormStep(Action::Edit, 0, kNamedKept, "Gate"), scene);
  test::Pump(100);
  ASSERT_EQ(s.name->GetValue(), "Gate");
  EXPECT_EQ(actions.EditToType(FormStep(Action::Edit, 0, kNamedKept), scene.targets), s.name);
  wxTextCtrl* other = actions.EditToType(FormStep(Action::Edit, 0, kNotUsedFirst), scene.targets);
  EXPECT_NE(other, s.name);
  EXPECT_EQ(other->GetParent()->GetParent(), s.dialog);  // a box of the address field
}

TEST_F(ExploreChoices, AThirdOfTheTypingsInAWindowWithAnApplyGoToAFieldShowingAName) {
  const int box = scene.targets.edits[0] == s.name ? 1 : 0;
  auto typedInto = [&](int variant) { return actions.EditToType(FormStep(Action::Edit, box, variant), scene.targets); };
  EXPECT_NE(typedInto(kNamedKept), s.name);
  EXPECT_EQ(typedInto(kToTheName), s.name);
  // A number is no name: the step's own field.
  s.name->ChangeValue("255");
  EXPECT_NE(typedInto(kToTheName), s.name);
  s.name->ChangeValue("Gate 2");
  EXPECT_EQ(typedInto(kToTheName), s.name);
  // Nothing applies what the window shows: the step's own field.
  s.apply->Destroy();
  s.apply = nullptr;
  EXPECT_NE(typedInto(kToTheName), s.name);
}

TEST_F(ExploreChoices, ADropDownNotPickedYetComesFirstAndGetsAnotherItemThanItShows) {
  ASSERT_EQ(scene.targets.choices.size(), 2u);
  const int mode = scene.targets.choices[0] == s.mode ? 0 : 1;
  // Item 1, the one the mode shows: the next one instead.
  const explore::Step decided = actions.Decide(FormStep(Action::Choice, mode, kItemOne), scene);
  EXPECT_EQ(decided.target, mode);
  EXPECT_EQ(decided.item, 2);
  actions.Perform(decided, scene);
  test::Pump(100);
  EXPECT_EQ(s.mode->GetStringSelection(), "BOOTP");
  EXPECT_EQ(actions.ChoiceToPick(FormStep(Action::Choice, mode, kNamedKept), scene.targets), s.mode);
  EXPECT_EQ(actions.ChoiceToPick(FormStep(Action::Choice, mode, kNotUsedFirst), scene.targets), s.language);
}

// A button step: where no button opened a window, and a quarter of the
// time else, one of the window's buttons not pressed yet (variant / 23 even,
// or variant / 29 even); the named one otherwise.
TEST_F(ExploreChoices, AButtonNotPressedYetComesFirst) {
  constexpr int kBack = 0, kFresh = 23, kNamed = 29;
  ASSERT_EQ(scene.targets.buttons.size(), 2u);
  const int up = scene.targets.buttons[0] == s.up ? 0 : 1;
  const int down = 1 - up;
  EXPECT_EQ(actions.ButtonToPress(FormStep(Action::Button, down, kNamed), scene.targets), s.down);
  actions.Perform(FormStep(Action::Button, up, kBack), scene);
  test::Pump(100);
  for (int variant : {kBack, kFresh})
    EXPECT_EQ(actions.ButtonToPress(FormStep(Action::Button, up, variant), scene.targets), s.down) << variant;
  EXPECT_EQ(actions.ButtonToPress(FormStep(Action::Button, up, kNamed), scene.targets), s.up);
  actions.Perform(FormStep(Action::Button, down, kBack), scene);
  test::Pump(100);
  // Every one pressed: the one named.
  EXPECT_EQ(actions.ButtonToPress(FormStep(Action::Button, up, kFresh), scene.targets), s.up);
}

TEST_F(ExploreChoices, AThirdOfTheTypingsChangeTheFieldsOwnTextALittle) {
  const int name = scene.targets.edits[0] == s.name ? 0 : 1;
  ASSERT_EQ(scene.targets.edits[name], s.name);
  EXPECT_EQ(actions.Decide(FormStep(Action::Edit, name, kOverShown, "255"), scene).text, "KQ50-01200");
  EXPECT_EQ(actions.Decide(FormStep(Action::Edit, name, kNamedKept, "255"), scene).text, "255");
  actions.Perform(actions.Decide(FormStep(Action::Edit, name, kOverShown, "255"), scene), scene);
  test::Pump(100);
  EXPECT_EQ(s.name->GetValue(), "KQ50-01200");
}

TEST_F(ExploreChoices, AWindowTypedIntoAwaitsItsApplyUntilItIsPressed) {
  EXPECT_FALSE(actions.AwaitsApply(s.dialog));
  actions.Perform(FormStep(Action::Edit, 0, kNamedKept, "Gate"), scene);
  test::Pump(100);
  EXPECT_TRUE(actions.AwaitsApply(s.dialog));
  s.apply->Disable();  // nothing to apply: no Apply to press
  EXPECT_FALSE(actions.AwaitsApply(s.dialog));
  s.apply->Enable();
  scene.targets = {};
  explore::CollectTargets(s.dialog, {}, scene.targets);
  ASSERT_EQ(scene.targets.apply, s.apply);
  actions.Perform(FormStep(Action::Apply, 0, kNamedKept), scene);
  test::Pump(100);
  EXPECT_FALSE(actions.AwaitsApply(s.dialog));
}

// What a step decided names is what it does: the record is written from the
// decided step (its control's path, text and item), and Perform types into
// that control and that text and picks that item.
TEST_F(ExploreChoices, ADecidedStepNamesTheFieldAndTextItThenTakes) {
  const int name = scene.targets.edits[0] == s.name ? 0 : 1;
  actions.Perform(FormStep(Action::Edit, name, kNamedKept, "Gate"), scene);
  test::Pump(100);
  ASSERT_EQ(s.name->GetValue(), "Gate");
  // The name was typed into: a box of the address field instead (variant
  // 0), which takes the step's text as it stands.
  const explore::Step decided = actions.Decide(FormStep(Action::Edit, name, kOverShown, "33"), scene);
  ASSERT_NE(decided.target, name);
  wxTextCtrl* box = scene.targets.edits[static_cast<std::size_t>(decided.target)];
  EXPECT_EQ(box->GetParent()->GetParent(), s.dialog);
  EXPECT_NE(actions.TargetPath(decided, scene), actions.TargetPath(FormStep(Action::Edit, name, 0), scene));
  EXPECT_EQ(decided.text, "33");
  actions.Perform(decided, scene);
  test::Pump(100);
  EXPECT_EQ(box->GetValue(), "33");
  EXPECT_EQ(s.name->GetValue(), "Gate");
}

// A step is taken as it stands (a replay's recorded step too): Perform
// chooses no other field, text or item than the step names, whatever the
// walk typed or picked before.
TEST_F(ExploreChoices, AStepIsTakenAsItStandsAndChosenNoMore) {
  const int name = scene.targets.edits[0] == s.name ? 0 : 1;
  const int mode = scene.targets.choices[0] == s.mode ? 0 : 1;
  struct Case {
    explore::Step step;
    const char* name;  // what the name shows after it
    const char* mode;  // what the mode shows after it
  };
  // Variant 0 would change the name's own text and, the name typed into
  // already, go to a field not typed yet; 34 would pick another item than
  // the mode shows.
  const Case cases[] = {
      {FormStep(Action::Edit, name, kOverShown, "Gate"), "Gate", "DHCP"},
      {FormStep(Action::Edit, name, kOverShown, "Door"), "Door", "DHCP"},
      {FormStep(Action::Choice, mode, kItemOne), "Door", "DHCP"},
      {[&] {
         explore::Step step = FormStep(Action::Choice, mode, kItemOne);
         step.item = 0;
         return step;
       }(),
       "Door", "Static"},
  };
  for (const Case& c : cases) {
    actions.Perform(c.step, scene);
    test::Pump(100);
    EXPECT_EQ(s.name->GetValue().utf8_string(), c.name) << explore::ActionName(c.step.action) << " " << c.step.text;
    EXPECT_EQ(s.mode->GetStringSelection().utf8_string(), c.mode) << explore::ActionName(c.step.action) << " " << c.step.text;
  }
}

}  // namespace

#include "automation/core/box_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qrv::explore {
namespace {

// A walk's events in order: "change A" (a control's value), "type A" (a
// key typed into it), "click A" (a click on grid cell A), "move" (Tab or an arrow out of a field), "request",
// "answer", "neutral", "stop" or "start" (the devices), "left A" (field A
// lost the focus), "checked A" (field A's check has run), "checked-before A"
// (the checks of the fields left before A have run) or "box X" (box X
// came up); the events at which a finding came, by index.
std::vector<int> FindingsAt(const std::vector<std::string>& events) {
  BoxLoopWatch watch;
  std::vector<int> at;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const std::string& e = events[i];
    if (e.rfind("box ", 0) == 0) {
      if (!watch.Shown(e.substr(4)).empty()) at.push_back(static_cast<int>(i));
    } else if (e == "stop" || e == "start") {
      watch.DevicesStopped(e == "stop");
    } else if (e.rfind("change ", 0) == 0) {
      watch.Step(StepKind::Change, e.substr(7));
    } else if (e.rfind("click ", 0) == 0) {
      watch.ClickedCell(e.substr(6));
    } else if (e.rfind("type ", 0) == 0) {
      watch.Typed(e.substr(5));
    } else if (e.rfind("left ", 0) == 0) {
      watch.Left(e.substr(5));
    } else if (e.rfind("checked-before ", 0) == 0) {
      watch.CheckedBefore(e.substr(15));
    } else if (e.rfind("checked ", 0) == 0) {
      watch.Checked(e.substr(8));
    } else if (e == "move") {
      watch.Step(StepKind::Neutral);
    } else {
      watch.Step(e == "request" ? StepKind::Request : e == "answer" ? StepKind::Answer : StepKind::Neutral);
    }
  }
  return at;
}

// A case of a table: its events, and where the findings must come.
struct Case {
  const char* name;
  std::vector<std::string> events;
  std::vector<int> findings;
};

template <std::size_t N>
void ExpectFindings(const Case (&cases)[N]) {
  for (const Case& c : cases) EXPECT_EQ(FindingsAt(c.events), c.findings) << c.name;
}

TEST(ExploreBoxLoop, TheSecondReturnWithNoChangeOfTheUsersIsAFinding) {
  const Case cases[] = {
      {"a refusal that comes back at every focus change",
       {"change A", "box X", "answer", "box X", "answer", "box X", "answer", "box X"}, {5}},
      {"the focus moved to another field and that field typed into",
       {"change A", "box X", "answer", "change B", "box X", "answer", "change C", "box X"}, {7}},
      {"the simulators stopped between", {"change A", "box X", "neutral", "box X", "answer", "box X"}, {5}},
      {"one return only", {"change A", "box X", "answer", "box X", "answer"}, {}},
      {"the refused field typed into again each time",
       {"change A", "box X", "answer", "change A", "box X", "answer", "change A", "box X"}, {}},
      {"asked again each time (Apply pressed with the same values)",
       {"change A", "box X", "answer", "request", "box X", "answer", "request", "box X"}, {}},
      {"other boxes between do not reset it",
       {"change A", "box X", "answer", "box Y", "answer", "box X", "answer", "box X"}, {7}},
      {"two different boxes twice each", {"box X", "answer", "box Y", "answer", "box X", "answer", "box Y"}, {}},
      {"found once, not at every later return",
       {"box X", "answer", "box X", "answer", "box X", "answer", "box X"}, {4}},
  };
  ExpectFindings(cases);
}

// Several fields may share one refusal text (the four boxes of an IP
// address, each refusing a number above 255 at its key): the box that
// comes up right after a key typed into a field answers that key, even
// when it was first about another field. A box that comes back once the
// user moved on is still the old one's return.
TEST(ExploreBoxLoop, ABoxRightAfterAKeyTypedAnswersThatKey) {
  const Case cases[] = {
      {"refused in the second field, then twice in the first",
       {"type A", "type B", "box X", "answer", "type A", "box X", "answer", "answer", "type A", "box X"}, {}},
      {"refused in three fields in turn",
       {"type A", "box X", "answer", "type B", "box X", "answer", "type C", "box X", "answer", "type A", "box X"}, {}},
      {"back after the user moved on from the field typed into",
       {"type A", "box X", "answer", "change B", "box X", "answer", "type B", "move", "box X"}, {8}},
      {"back at every answer after a key typed into another field",
       {"type A", "box X", "answer", "type B", "box X", "answer", "box X", "answer", "box X"}, {8}},
      {"back after a click that followed the keys",
       {"type A", "box X", "answer", "type B", "change B", "box X", "answer", "box X"}, {7}},
      {"back after a request", {"type A", "box X", "answer", "type B", "request", "box X", "answer", "box X"}, {}},
  };
  ExpectFindings(cases);
}

// A tick cell refuses each click and each space on a row it cannot mark,
// with one box for each: a box right after a click on a cell answers that
// click, as one right after a key answers the key.
TEST(ExploreBoxLoop, ABoxRightAfterAClickOnACellAnswersThatClick) {
  const Case cases[] = {
      {"a click, then a space on the cell, then a click on the next row's",
       {"change A", "box X", "answer", "click B", "box X", "answer", "type B", "box X", "answer", "click C", "box X"},
       {}},
      {"clicks on cells of other rows, each refused",
       {"click A", "box X", "answer", "click B", "box X", "answer", "click C", "box X"}, {}},
      {"back at every answer after the click", {"click A", "box X", "answer", "box X", "answer", "box X"}, {5}},
      {"back after the click moved on without a click",
       {"click A", "box X", "answer", "move", "box X", "answer", "move", "box X"}, {7}},
  };
  ExpectFindings(cases);
}

// A field is checked once the focus has left it: its box comes up only
// after the next control was clicked or picked, and so first counts as
// about that one. Typing into the field again is still the user's change
// for it; moving on without it is not.
TEST(ExploreBoxLoop, AFieldsBoxThatComesAfterTheNextClickAnswersTheField) {
  const Case cases[] = {
      {"the field typed into anew before each return",
       {"type A", "request", "change C", "box X", "answer", "type A", "change D", "change R", "box X", "answer",
        "type A", "move", "change V", "type A", "move", "box X"},
       {}},
      {"picked, then a click on a check box, the field never typed into again",
       {"type A", "change C", "box X", "answer", "change R", "box X", "answer", "move", "box X"}, {8}},
      {"another field typed into between",
       {"type A", "change C", "box X", "answer", "type B", "move", "box X", "answer", "move", "box X"}, {9}},
  };
  ExpectFindings(cases);
}

// A field's refusal shown as it loses the focus, and the field left with
// the value the program put back into it: the box back at each loss of its
// focus is a loop whatever the user changed elsewhere between (the control
// clicked to leave it, the next field typed into); typing into the field
// again, or a request, starts its count afresh.
TEST(ExploreBoxLoop, AFieldsRefusalBackAtEachLossOfItsFocusIsALoop) {
  const Case cases[] = {
      {"left by a click on the same list each time",
       {"type F", "change L", "left F", "box X", "answer", "change L", "left F", "box X", "answer", "change L",
        "left F", "box X"},
       {11}},
      {"left by Tab, then with another field typed into between",
       {"type F", "move", "left F", "box X", "answer", "change L", "left F", "box X", "answer", "type G", "move",
        "left F", "box X"},
       {12}},
      {"left by clicks on cells",
       {"type F", "click A", "left F", "box X", "answer", "click B", "left F", "box X", "answer", "click A",
        "left F", "box X"},
       {11}},
      {"the field typed into again between",
       {"type F", "change L", "left F", "box X", "answer", "type F", "change L", "left F", "box X", "answer",
        "change L", "left F", "box X"},
       {}},
      {"a request between",
       {"type F", "change L", "left F", "box X", "answer", "request", "change L", "left F", "box X", "answer",
        "change L", "left F", "box X"},
       {}},
      // Not the field's: a list refusing each pick, after a field typed and
      // left once.
      {"a list's own refusal, each pick a change of it",
       {"type F", "change L", "left F", "box X", "answer", "change L", "box X", "answer", "change L", "box X"}, {}},
      // Typed into the next field by events: its text goes in before the
      // box the field left shows.
      {"the next field's text in before each box",
       {"type F", "left F", "type G", "box X", "answer", "left F", "type H", "box X", "answer", "left F", "type G",
        "box X"},
       {11}},
      {"another field left long before without a box",
       {"type A", "left A", "checked A", "type F", "left F", "box X", "answer", "left F", "box X", "answer", "left F",
        "box X"},
       {11}},
      {"a field left without a box, then a list refusing each pick",
       {"type F", "left F", "change L", "box X", "answer", "change L", "box X", "answer", "change L", "box X"}, {}},
      {"another field left each time (its own box, the same text)",
       {"type F", "change L", "left F", "box X", "answer", "type G", "change L", "left G", "box X", "answer",
        "type F", "change L", "left F", "box X"},
       {}},
  };
  ExpectFindings(cases);
}

// A device that does not answer fails every try of a request, each failure
// told in a box of its own (five tries of a block read, each failed
// block of a sheet's pages): one request, many returns of the same box.
// The walk typing by events leaves the refused field for the next one,
// puts its text in and leaves that too, before the check of the first has
// run: the box that comes up then is the first field's (checks run in the
// order their fields were left), and the next field typed into each time
// answers nothing of it.
TEST(ExploreBoxLoop, OfTheFieldsLeftBeforeTheirChecksTheFirstLeftIsTheRefusedOne) {
  const Case cases[] = {
      {"the next field typed by events and left before each box",
       {"type F", "left F", "type G", "left G", "box X", "answer", "checked F", "checked G", "left F", "type G",
        "left G", "box X", "answer", "checked F", "checked G", "left F", "type G", "left G", "box X"},
       {18}},
      {"the first field's check run without a box, the second refused",
       {"type F", "left F", "checked F", "type G", "left G", "box X", "answer", "type F", "left F", "checked F",
        "type G", "left G", "box X", "answer", "type F", "left F", "checked F", "type G", "left G", "box X"},
       {}},
      {"the refused field typed into again each time",
       {"type F", "left F", "type G", "left G", "box X", "answer", "type F", "left F", "type G", "left G", "box X",
        "answer", "type F", "left F", "type G", "left G", "box X"},
       {}},
  };
  ExpectFindings(cases);
  BoxLoopWatch watch;
  watch.Typed("F");
  watch.Left("F");
  watch.Typed("G");
  watch.Left("G");
  watch.Shown("Brellix: Please enter a number up to 99.");
  EXPECT_EQ(watch.RefusedField(), "F");
  watch.Step(StepKind::Request);
  watch.Shown("Brellix: Saved.");
  EXPECT_EQ(watch.RefusedField(), "");
}

TEST(ExploreBoxLoop, TwoFieldsLeftInOneTurnTheFirstTakenTheSecondRefused) {
  // Typed by events: both fields lose the focus before either check runs;
  // the first check passes, and the turn queued with the second's check
  // comes before its box.
  const Case cases[] = {
      {"the second field refused at each loss of its focus",
       {"type F", "left F", "type G", "left G", "checked-before G", "box X", "answer", "change C", "left G",
        "checked-before G", "box X", "answer", "change C", "left G", "checked-before G", "box X"},
       {15}},
      {"the first field refused: its box comes before the second's turn",
       {"type F", "left F", "type G", "left G", "box X", "answer", "type F", "left F", "type G", "left G", "box X",
        "answer", "type F", "left F", "type G", "left G", "box X"},
       {}},
  };
  ExpectFindings(cases);
  BoxLoopWatch watch;
  watch.Typed("F");
  watch.Left("F");
  watch.Typed("G");
  watch.Left("G");
  watch.CheckedBefore("G");
  watch.Shown("Brellix: Please enter a register number from 0 to 99.");
  EXPECT_EQ(watch.RefusedField(), "G");
}

TEST(ExploreBoxLoop, WithTheDevicesStoppedABoxComesBackOncePerFailure) {
  auto answered = [](std::vector<std::string> events, const std::string& box, int showings) {
    for (int i = 0; i < showings; ++i) {
      events.push_back("box " + box);
      events.push_back("answer");
    }
    return events;
  };
  const Case cases[] = {
      {"a block read that fails five times", answered({"stop", "request"}, "L", 5), {}},
      {"failed writes of a sheet's blocks, the devices started under the last boxes",
       answered({"stop", "request", "box M", "answer", "box M", "answer", "start"}, "M", 4), {}},
      {"stopped after its first showing", answered({"change A", "box X", "answer", "stop"}, "X", 5), {}},
      // 1 + 12 returns; the 13th is a loop (events: stop, request, then a box and its answer each).
      {"a box that never ends", answered({"stop", "request"}, "X", 15), {2 + 2 * 13}},
      {"started again before the box came", answered({"stop", "start", "change A"}, "X", 3), {7}},
  };
  ExpectFindings(cases);
  BoxLoopWatch watch;
  watch.DevicesStopped(true);
  std::string finding;
  for (int i = 0; i < 14; ++i) finding = watch.Shown("KQ-31: Losss APD2F");
  EXPECT_EQ(finding, "box loop: the box 'KQ-31: Losss APD2F' came back 13 times with no change of the user's between");
}

TEST(ExploreBoxLoop, WhatEachStepIs) {
  EXPECT_EQ(KindOf(Action::Ok, true), StepKind::Answer);
  EXPECT_EQ(KindOf(Action::Escape, true), StepKind::Answer);
  EXPECT_EQ(KindOf(Action::CloseMain, true), StepKind::Request);
  EXPECT_EQ(KindOf(Action::SimulatorStop, true), StepKind::Neutral);
  EXPECT_EQ(KindOf(Action::SimulatorStart, false), StepKind::Neutral);
  for (Action a : {Action::Edit, Action::GridCell, Action::Retype, Action::Choice, Action::Check, Action::Spin,
                   Action::Slide, Action::Date, Action::Time})
    EXPECT_EQ(KindOf(a, false), StepKind::Change) << ActionName(a);
  for (Action a : {Action::Menu, Action::Tool, Action::TreeNode, Action::Page, Action::Button, Action::ListRow,
                   Action::Ok, Action::Cancel, Action::Apply, Action::Escape, Action::Return, Action::CloseWindow,
                   Action::CloseMain, Action::Extra, Action::ContextMenu, Action::PopupItem, Action::OutsideDestroy})
    EXPECT_EQ(KindOf(a, false), StepKind::Request) << ActionName(a);
}

TEST(ExploreBoxLoop, TheFindingNamesTheBox) {
  BoxLoopWatch watch;
  watch.Shown("Brellix: Please enter a value from 1 to 200.");
  watch.Shown("Brellix: Please enter a value from 1 to 200.");
  EXPECT_EQ(watch.Shown("Brellix: Please enter a value from 1 to 200."),
            "box loop: the box 'Brellix: Please enter a value from 1 to 200.' came back twice with no change of the "
            "user's between");
}

}  // namespace
}  // namespace qrv::explore

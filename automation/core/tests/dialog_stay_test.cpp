/*
 * Drives DialogStay through its two sides: Took records a step made in a dialog, and Adjust and
 * MayLeave then tell which offers remain and whether the dialog may be left. A dialog is known by
 * its address alone, so plain local ints stand in for windows. The tests cover sheets with pages,
 * dialogs with nothing to do, forms with fields, and dialogs that have closed.
 */
#include "automation/core/dialog_stay.h"

#include <gtest/gtest.h>

namespace qrv::explore {
namespace {

// Mixes steps that work inside a dialog with steps that leave it, so one list shows both what
// Adjust holds back and what it lets through.
const std::vector<Offer> kSheetOffers = {{Action::Page, 1},   {Action::Edit, 4},        {Action::GridCell, 1},
                                         {Action::Ok, 1},     {Action::Cancel, 1},      {Action::Escape, 1},
                                         {Action::Return, 1}, {Action::CloseWindow, 1}, {Action::CloseMain, 1},
                                         {Action::Check, 2}};

// An action that is missing and one offered with count 0 both give 0, so the checks accept either
// way of withholding it.
int CountOf(const std::vector<Offer>& offers, Action action) {
  for (const Offer& offer : offers)
    if (offer.action == action) return offer.count;
  return 0;
}

Step StepOf(Action action) {
  Step step;
  step.action = action;
  return step;
}

TEST(DialogStay, ASheetsFirstStepGoesToAPageAndItIsLeftOnlyOncePagesAreSeenAndTypedInto) {
  DialogStay stay;
  const int sheet = 0;
  // Six pages, and something to type into.
  const DialogStay::Offered offered{6, true};
  std::vector<Offer> first = stay.Adjust(&sheet, offered, kSheetOffers);
  EXPECT_EQ(CountOf(first, Action::Page), 1);
  for (Action other : {Action::Edit, Action::Ok, Action::Cancel, Action::CloseMain, Action::Check})
    EXPECT_EQ(CountOf(first, other), 0) << ActionName(other);
  // The last argument is the page reached, which is how repeated visits are told apart.
  stay.Took(&sheet, StepOf(Action::Page), 3);

  // Typed into, pages 3 and 5 seen: four pages of six wanted.
  for (int i = 0; i < 3; ++i) stay.Took(&sheet, StepOf(i == 1 ? Action::GridCell : Action::Edit));
  stay.Took(&sheet, StepOf(Action::Page), 5);
  stay.Took(&sheet, StepOf(Action::Page), 5);  // the same page again counts once
  // Three typings are done by now, so only the missing pages still hold the sheet.
  std::vector<Offer> held = stay.Adjust(&sheet, offered, kSheetOffers);
  for (Action leave : {Action::Ok, Action::Cancel, Action::Escape, Action::Return, Action::CloseWindow,
                       Action::CloseMain})
    EXPECT_EQ(CountOf(held, leave), 0) << ActionName(leave);
  EXPECT_EQ(CountOf(held, Action::Edit), 4);
  EXPECT_EQ(CountOf(held, Action::Check), 2);

  // Pages 0 and 1 join 3 and 5, which makes the four wanted.
  stay.Took(&sheet, StepOf(Action::Page), 0);
  stay.Took(&sheet, StepOf(Action::Page), 1);
  EXPECT_TRUE(stay.MayLeave(&sheet, offered));
  // Equal sizes show that no offer is dropped any more, the leaving ones included.
  EXPECT_EQ(stay.Adjust(&sheet, offered, kSheetOffers).size(), kSheetOffers.size());
  EXPECT_EQ(CountOf(stay.Adjust(&sheet, offered, kSheetOffers), Action::Ok), 1);
}

TEST(DialogStay, ADialogWithNothingToVisitOrTypeIsLeftAtOnceAndAnyAfterItsMostSteps) {
  DialogStay stay;
  // Both hold 0, but their addresses differ, so the steps of one do not count for the other.
  const int box = 0, sheet = 0;
  EXPECT_TRUE(stay.MayLeave(&box, {0, false}));
  EXPECT_EQ(CountOf(stay.Adjust(&box, {0, false}, kSheetOffers), Action::Cancel), 1);
  // A sheet whose edits refuse everything still ends.
  const DialogStay::Offered offered{3, true};
  // Check steps visit no page and type nothing, so only the limit on steps can release this sheet:
  // one short of it still holds, and the next step frees it.
  for (int i = 0; i < DialogStay::kMostSteps - 1; ++i) stay.Took(&sheet, StepOf(Action::Check));
  EXPECT_FALSE(stay.MayLeave(&sheet, offered));
  stay.Took(&sheet, StepOf(Action::Check));
  EXPECT_TRUE(stay.MayLeave(&sheet, offered));
}

TEST(DialogStay, AFormIsLeftOnceItsFieldsWereTypedIntoOrPickedUpToSix) {
  // fields: typings and picks wanted before the form may be left (at least
  // three, at most six); a check box's click is neither.
  struct Case {
    int fields;
    int wanted;
  };
  // The wanted number is the field count held between 3 and 6: 2 fields still want 3, 5 want 5,
  // and 20 want only 6.
  for (const Case c : {Case{0, 3}, Case{2, 3}, Case{5, 5}, Case{6, 6}, Case{20, 6}}) {
    DialogStay stay;
    const int form = 0;
    const DialogStay::Offered offered{0, true, c.fields};
    // Were this click counted as a typing, the last pass of the loop below would already find the
    // form free to leave.
    stay.Took(&form, StepOf(Action::Check));
    for (int i = 0; i < c.wanted - 1; ++i) {
      stay.Took(&form, StepOf(i % 2 ? Action::Choice : Action::Edit));
      EXPECT_FALSE(stay.MayLeave(&form, offered)) << c.fields << " fields, " << i + 1 << " typings";
      EXPECT_EQ(CountOf(stay.Adjust(&form, offered, kSheetOffers), Action::Ok), 0);
    }
    // Retype brings the count to the wanted number, so edits, picks and retypes all weigh the
    // same.
    stay.Took(&form, StepOf(Action::Retype));
    EXPECT_TRUE(stay.MayLeave(&form, offered)) << c.fields << " fields";
  }
}

TEST(DialogStay, AClosedDialogIsForgotten) {
  DialogStay stay;
  const int sheet = 0, other = 0;
  const DialogStay::Offered offered{0, true};
  // With no pages to see, the typings alone free this dialog.
  for (int i = 0; i < DialogStay::kTypingsToLeave; ++i) stay.Took(&sheet, StepOf(Action::Edit));
  EXPECT_TRUE(stay.MayLeave(&sheet, offered));
  // The list names the dialogs still open; sheet is not in it, so its typings are dropped.
  stay.KeepOnly({&other});
  // A new dialog at the same address starts again.
  EXPECT_FALSE(stay.MayLeave(&sheet, offered));
}

}  // namespace
}  // namespace qrv::explore

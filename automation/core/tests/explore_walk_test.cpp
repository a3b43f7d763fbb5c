#include "automation/core/explore_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace qrv::explore {
namespace {

const std::vector<Offer> kDialogOffers = {{Action::Edit, 3}, {Action::GridCell, 40}, {Action::Ok, 1},
                                          {Action::Cancel, 1}, {Action::Page, 9}, {Action::CloseMain, 1}};

TEST(ExploreRandom, KnownSequenceOfTheSeed) {
  // SplitMix64's published first outputs for the seed 0 and 1234567: the
  // numbers are the same on every platform, so a seed repeats a walk anywhere.
  Random zero(0);
  EXPECT_EQ(zero.Next(), 0xE220A8397B1DCDAFull);
  EXPECT_EQ(zero.Next(), 0x6E789E6AA1B965F4ull);
  Random other(1234567);
  EXPECT_EQ(other.Next(), 6457827717110365317ull);
  EXPECT_EQ(other.Next(), 3203168211198807973ull);
  EXPECT_EQ(Random(5).Below(0), 0u);
}

TEST(ExploreWalk, AStepDependsOnSeedAndNumberAlone) {
  const Walk walk(42);
  // Asked again, and asked out of order (a walk resumed at a step after the
  // program ended), a step chooses the same.
  std::vector<Step> first;
  for (int step = 0; step < 50; ++step) first.push_back(walk.Choose(step, kDialogOffers));
  for (int step = 49; step >= 0; --step) {
    const Step again = Walk(42).Choose(step, kDialogOffers);
    EXPECT_EQ(again.action, first[step].action) << step;
    EXPECT_EQ(again.target, first[step].target) << step;
    EXPECT_EQ(again.variant, first[step].variant) << step;
    EXPECT_EQ(again.text, first[step].text) << step;
  }
  // Another seed walks otherwise.
  int differ = 0;
  for (int step = 0; step < 50; ++step) {
    const Step other = Walk(43).Choose(step, kDialogOffers);
    differ += other.action != first[step].action || other.target != first[step].target;
  }
  EXPECT_GT(differ, 25);
}

TEST(ExploreWalk, ChoosesOnlyWhatIsOfferedWithinItsTargets) {
  std::map<Action, int> seen;
  for (int step = 0; step < 2000; ++step) {
    const Step s = Walk(7).Choose(step, kDialogOffers);
    bool offered = false;
    for (const Offer& offer : kDialogOffers) {
      if (offer.action != s.action) continue;
      offered = true;
      EXPECT_GE(s.target, 0);
      EXPECT_LT(s.target, offer.count);
    }
    EXPECT_TRUE(offered) << ActionName(s.action);
    ++seen[s.action];
    // Only typing carries a text.
    if (s.action != Action::Edit && s.action != Action::GridCell) {
      EXPECT_TRUE(s.text.empty());
    }
  }
  // Every offer comes up; closing the main window is rare.
  EXPECT_EQ(seen.size(), kDialogOffers.size());
  EXPECT_LT(seen[Action::CloseMain], seen[Action::Edit]);
  EXPECT_GT(seen[Action::CloseMain], 0);
}

TEST(ExploreWalk, SpinDateAndTimeStepsCarryTextsToTypeAndClicksNone) {
  const std::vector<Offer> offers = {{Action::Spin, 1}, {Action::Date, 1}, {Action::Time, 1},
                                     {Action::Tool, 3}, {Action::ContextMenu, 2}, {Action::Slide, 1}};
  std::map<Action, int> withText;
  for (int step = 0; step < 600; ++step) {
    const Step s = Walk(11).Choose(step, offers);
    if (!s.text.empty()) ++withText[s.action];
  }
  for (Action typing : {Action::Spin, Action::Date, Action::Time}) EXPECT_GT(withText[typing], 20) << ActionName(typing);
  for (Action clicking : {Action::Tool, Action::ContextMenu, Action::Slide}) EXPECT_EQ(withText[clicking], 0) << ActionName(clicking);
}

TEST(ExploreWalk, AFileChooserIsGoneThroughWithThreeTimesInFourABoxHalfTheTime) {
  struct Case {
    bool fileChooser;
    int oks;  // of 4000 steps
  };
  for (const Case c : {Case{true, 3000}, Case{false, 2000}}) {
    int oks = 0;
    for (int step = 0; step < 4000; ++step) {
      const Action action = Walk(5).Choose(step, ToolkitDialogOffers(c.fileChooser)).action;
      ASSERT_TRUE(action == Action::Ok || action == Action::Cancel) << ActionName(action);
      oks += action == Action::Ok;
    }
    EXPECT_NEAR(oks, c.oks, 120) << (c.fileChooser ? "a file chooser" : "a box");
  }
}

TEST(ExploreWalk, OffersWithoutTargetsAreNotChosenAndNothingOfferedIsAnEscape) {
  const std::vector<Offer> empty = {{Action::Menu, 0}, {Action::Edit, 0}};
  for (int step = 0; step < 20; ++step) {
    EXPECT_EQ(Walk(1).Choose(step, empty).action, Action::Escape);
    EXPECT_EQ(Walk(1).Choose(step, {}).action, Action::Escape);
    EXPECT_EQ(Walk(1).Choose(step, {{Action::Menu, 0}, {Action::Tool, 2}}).action, Action::Tool);
  }
}

TEST(ExploreWalk, AnOffersOwnWeightTakesThePlaceOfTheActionsUsualOne) {
  // Apply is weighed 4 against an edit's 14: a window whose fields were
  // typed into offers it at 30, and it is chosen about as often as
  // 30 / (14 + 30) of the steps, else about 4 / (14 + 4).
  auto applies = [](int weight) {
    int count = 0;
    for (int step = 0; step < 4000; ++step)
      count += Walk(11).Choose(step, {{Action::Edit, 3}, {Action::Apply, 1, weight}}).action == Action::Apply;
    return count;
  };
  EXPECT_EQ(UsualWeight(Action::Apply), 4);
  EXPECT_EQ(UsualWeight(Action::Edit), 14);
  EXPECT_NEAR(applies(0), 4000 * 4 / 18, 120);
  EXPECT_NEAR(applies(30), 4000 * 30 / 44, 120);
  // Without a target the weight offers nothing.
  for (int step = 0; step < 50; ++step)
    EXPECT_EQ(Walk(11).Choose(step, {{Action::Edit, 3}, {Action::Apply, 0, 30}}).action, Action::Edit);
}

TEST(ExploreTypedText, OverTheFieldsOwnTextChangedALittle) {
  struct Case {
    std::string shown;
    int variant;
    std::string typed;
  };
  // variant % 4: added at the end, the last replaced, the last dropped, put
  // in the middle; variant / 4 picks the character among the digits, the
  // capitals, the small letters, '-' and '_'.
  const Case cases[] = {
      {"KQ50-0120", 0, "KQ50-01200"},  {"KQ50-0120", 4 * 10, "KQ50-0120A"}, {"KQ50-0120", 4 * 36 + 1, "KQ50-012a"},
      {"KQ50-0120", 1, "KQ50-0121"},   // the last is the character already: the next one instead
      {"KQ50-0120", 2, "KQ50-012"},    {"KQ50-0120", 4 * 63 + 3, "KQ50_-0120"},
      {"500", 4 * 9, "5009"},          {"7", 2, "0"},  // nothing left: the character alone
      {"", 4 * 11 + 2, "B"},           {"N\xC3\xA4", 4 * 63 + 2, "N\xC3\xA4_"},  // several bytes: only added to
      {"x", 4 * 64, "x0"},            // past the last character: round again
  };
  for (const Case& c : cases) EXPECT_EQ(TextOverShown(c.shown, c.variant), c.typed) << c.shown << " " << c.variant;
}

TEST(ExploreTypedText, BoundaryRefusedAndRandomTexts) {
  Random random(99);
  std::set<std::string> texts;
  bool empty = false, longer = false, negative = false, letters = false;
  int names = 0;  // words of letters and digits with a blank between, as a user names a thing
  for (int i = 0; i < 3000; ++i) {
    const std::string text = TypedText(random);
    texts.insert(text);
    const bool named = !text.empty() && text.front() != ' ' && text.back() != ' ' &&
                       text.find("  ") == std::string::npos &&
                       std::all_of(text.begin(), text.end(),
                                   [](unsigned char c) { return std::isalnum(c) || c == ' '; }) &&
                       text.find(' ') != std::string::npos;
    names += named;
    empty = empty || text.empty();
    longer = longer || text.size() >= 200;
    negative = negative || (!text.empty() && text[0] == '-');
    letters = letters || text == "abc";
  }
  EXPECT_TRUE(empty);
  EXPECT_TRUE(longer);
  EXPECT_TRUE(negative);
  EXPECT_TRUE(letters);
  // An eighth of the texts are names, two in three of them of two or three words.
  EXPECT_GT(names, 3000 / 8 * 2 / 3 - 70);
  EXPECT_LT(names, 3000 / 8 * 2 / 3 + 70);
  EXPECT_TRUE(texts.count("65536"));
  EXPECT_TRUE(texts.count("256.1.1.1"));
  EXPECT_GT(texts.size(), 500u);
}

TEST(ExploreReport, SeedStepSymptomAndTheLastTenSteps) {
  StepRing ring;
  for (int step = 0; step < 14; ++step) ring.Add(step, "edit " + std::to_string(step));
  ASSERT_EQ(ring.Lines().size(), 10u);
  EXPECT_EQ(ring.Lines().front(), "4: edit 4");
  EXPECT_EQ(ring.Lines().back(), "13: edit 13");
  const std::string report = Report(77, 5, 13, "crash (signal 11)", ring.Lines());
  EXPECT_EQ(report.rfind("explore: seed 77, step 13: crash (signal 11)\n", 0), 0u) << report;
  EXPECT_NE(report.find("\n  4: edit 4\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\n  13: edit 13\n"), std::string::npos) << report;
  EXPECT_EQ(report.find("3: edit 3"), std::string::npos) << report;
  // From the step its program run started at, through the failing one.
  EXPECT_NE(report.find("QRV_EXPLORE_SEED=77 QRV_EXPLORE_FIRST=5 QRV_EXPLORE_STEPS=14\n"), std::string::npos) << report;
  // A run that took no step repeats its start.
  const std::string none = Report(77, 40, -1, "the program did not end in time", {});
  EXPECT_NE(none.find("QRV_EXPLORE_SEED=77 QRV_EXPLORE_FIRST=40 QRV_EXPLORE_STEPS=41\n"), std::string::npos) << none;
}

}  // namespace
}  // namespace qrv::explore

#include "automation/core/windowless_loop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace qrv::explore {
namespace {

using std::chrono::milliseconds;

// What the program did at a tick: the time since the walk's start, the
// loops on the stack, whether a window was shown and the step taken last.
struct Tick {
  int ms;
  const char* loops;
  bool shown;
  int step = 0;
};

// The ticks at which a finding came, by index, with a grace of 3 s.
std::vector<int> FindingsAt(const std::vector<Tick>& ticks, std::string* text = nullptr) {
  WindowlessLoopWatch watch(std::chrono::seconds(3));
  const auto start = WindowlessLoopWatch::Clock::time_point{} + std::chrono::hours(1);
  std::vector<int> at;
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    const std::string finding = watch.Seen(ticks[i].loops, ticks[i].shown, start + milliseconds(ticks[i].ms), ticks[i].step);
    if (finding.empty()) continue;
    at.push_back(static_cast<int>(i));
    if (text) *text = finding;
  }
  return at;
}

TEST(ExploreWindowlessLoop, ALoopWithNothingShownPastTheGraceIsAFindingOnce) {
  const char* loop = "dialog 'Edit'";
  struct Case {
    const char* name;
    std::vector<Tick> ticks;
    std::vector<int> findings;
  };
  const Case cases[] = {
      {"a dialog shown with its loop", {{0, loop, true}, {10000, loop, true}}, {}},
      {"nothing shown, no loop (the program ending)", {{0, "", false}, {10000, "", false}}, {}},
      {"nothing shown with a loop, past the grace",
       {{0, loop, false}, {3000, loop, false}, {3050, loop, false}, {9000, loop, false}},
       {2}},
      {"the loop ends within the grace", {{0, loop, false}, {2900, "", false}, {8000, "", false}}, {}},
      {"a window comes up within the grace", {{0, loop, false}, {2900, loop, true}, {8000, loop, true}}, {}},
      // Each time nothing is shown the grace starts again.
      {"shown again between",
       {{0, loop, false}, {2500, loop, true}, {2600, loop, false}, {5500, loop, false}, {5700, loop, false}},
       {4}},
      {"a loop ends and another runs on",
       {{0, loop, false}, {2000, "dialog 'Sub'", false}, {3100, "dialog 'Sub'", false}},
       {2}},
  };
  for (const Case& c : cases) EXPECT_EQ(FindingsAt(c.ticks), c.findings) << c.name;
}

TEST(ExploreWindowlessLoop, TheFindingNamesTheLoopsHowLongAndTheStepAfterWhichNothingWasShown) {
  const char* loop = "dialog 'Message Variable' (id 1700) under dialog 'Packet Edit' (id 1600)";
  std::string text;
  FindingsAt({{0, loop, true, 847}, {100, loop, false, 848}, {2000, loop, false, 863}, {3500, loop, false, 876}}, &text);
  EXPECT_EQ(text,
            "modal loop without a window: the loop of dialog 'Message Variable' (id 1700) under dialog 'Packet Edit' "
            "(id 1600) runs on with no window of the program shown (3.4 s, since step 848)");
}

}  // namespace
}  // namespace qrv::explore

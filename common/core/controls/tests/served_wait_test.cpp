/*
 * Checks the sliced wait against a simulated clock, so that no test really sleeps. Timeline
 * supplies the clock, the wait and the serve callbacks, and logs each call in order. The tests
 * compare that log as well as the result, which pins down the slice lengths and where the windows
 * are served.
 */
#include "common/core/controls/served_wait.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qrv {
namespace {

// A clock that moves only by the slices waited (a slice that brings
// something ends at once), the slices asked and the windows served, in order.
struct Timeline {
  std::int64_t now = 0;
  std::vector<int> results;  // what the slices bring in turn, 0 beyond
  // The count of serves is raised before it is compared, so it starts at 1 and a value of 0 never
  // matches.
  int cancelOnServe = 0;     // that serve (from 1) cancels; 0 never
  std::vector<std::string> steps;

  ServedWaitResult Run(std::int64_t endMs, ServedWait::Kind kind, int sliceMs, bool serves = true) {
    // The clock callback reads the member now, so the time that the wait callback adds below is
    // seen at the next check.
    ServedWait how{kind, [this] { return now; }, sliceMs, {}};
    int served = 0;
    if (serves)
      how.serve = [this, &served] {
        steps.push_back("serve");
        return ++served == cancelOnServe;
      };
    std::size_t slice = 0;
    return WaitServingWindows(endMs, how, [this, &slice](int ms) {
      steps.push_back("wait " + std::to_string(ms));
      const int result = slice < results.size() ? results[slice] : 0;
      ++slice;
      // A slice with no result or a failure uses up its whole time; one that brings something
      // leaves the clock alone. The look of 0 ms adds nothing.
      if (result <= 0) now += ms;
      return result;
    });
  }
};

// With the end at 250 and slices of 100, the waits are 100, 100 and the remaining 50. Each is
// followed by a serve, and then a wait of 0 takes the last look. A result of -1 does not end a
// select, so the failed case goes on to its end at 150. In one piece there is a single wait and
// serve, without the last look.
TEST(ServedWait, ASelectGoesInSlicesServingBetweenThemAndLooksOnceMoreAtTheEnd) {
  const struct {
    const char* what;
    std::int64_t end;
    int slice;
    std::vector<int> results;
    int cancelOnServe;
    std::vector<std::string> steps;
    int result;
    bool cancelled;
  } cases[] = {
      {"nothing comes", 250, 100, {}, 0,
       {"wait 100", "serve", "wait 100", "serve", "wait 50", "serve", "wait 0"}, 0, false},
      {"a reply in the second slice", 250, 100, {0, 1}, 0, {"wait 100", "serve", "wait 100"}, 1, false},
      {"a reply seen by the look at the end", 200, 100, {0, 0, 1}, 0,
       {"wait 100", "serve", "wait 100", "serve", "wait 0"}, 1, false},
      {"a failed select is no reply", 150, 100, {-1}, 0, {"wait 100", "serve", "wait 50", "serve", "wait 0"}, 0,
       false},
      {"the user cancels at the second serve", 500, 100, {}, 2, {"wait 100", "serve", "wait 100", "serve"}, 0,
       true},
      {"in one piece", 250, 0, {}, 0, {"wait 250", "serve"}, 0, false},
      {"in one piece, a reply", 250, 0, {1}, 0, {"wait 250"}, 1, false},
      {"the end already past", -5, 100, {}, 0, {"wait 0"}, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Timeline timeline;
    timeline.results = c.results;
    timeline.cancelOnServe = c.cancelOnServe;
    // The wait starts with the clock at 0, so an end of -5 is already past and leaves only the
    // look of 0 ms.
    const ServedWaitResult got = timeline.Run(c.end, ServedWait::Kind::kSelect, c.slice);
    EXPECT_EQ(timeline.steps, c.steps);
    EXPECT_EQ(got.result, c.result);
    EXPECT_EQ(got.cancelled, c.cancelled);
  }
}

// Unlike the select, a receive stops at -1 as well as at 12. With the end at 250 the third slice
// of 50 reaches it, so that slice is followed by neither a serve nor a look of 0 ms. An end of -5
// still gets one slice, raised to 1 ms.
TEST(ServedWait, AReceiveEndsOnAnyResultAndTheSliceThatReachesTheEndIsTheLast) {
  const struct {
    const char* what;
    std::int64_t end;
    std::vector<int> results;
    std::vector<std::string> steps;
    int result;
  } cases[] = {
      {"nothing comes", 250, {}, {"wait 100", "serve", "wait 100", "serve", "wait 50"}, 0},
      {"a frame of 12 bytes in the second slice", 250, {0, 12}, {"wait 100", "serve", "wait 100"}, 12},
      {"a failure ends the wait", 250, {-1}, {"wait 100"}, -1},
      {"the end already past: one slice of 1 ms", -5, {}, {"wait 1"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Timeline timeline;
    timeline.results = c.results;
    const ServedWaitResult got = timeline.Run(c.end, ServedWait::Kind::kReceive, 100);
    EXPECT_EQ(timeline.steps, c.steps);
    EXPECT_EQ(got.result, c.result);
    EXPECT_FALSE(got.cancelled);
  }
}

// With the serve callback left empty, the wait must skip it rather than call it; calling an empty
// std::function would throw.
TEST(ServedWait, WithoutWindowsASelectWaitsInOnePieceAndServesNothing) {
  Timeline timeline;
  const ServedWaitResult got = timeline.Run(300, ServedWait::Kind::kSelect, 0, false);
  EXPECT_EQ(timeline.steps, (std::vector<std::string>{"wait 300"}));
  EXPECT_EQ(got.result, 0);
  EXPECT_FALSE(got.cancelled);
}

}  // namespace
}  // namespace qrv

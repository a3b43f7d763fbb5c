/*
 * Checks how the environment turns the list of fixed walks into plans. FixedWalks puts the given
 * stretches behind three seeds that walk from the start, and PlanWalk gives each a seed and a step
 * range, or a reason to skip it. PlanWalk reads the variables when called, so a case sets them
 * before planning, even after the list is built.
 */
#include "automation/core/fixed_walks.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qrv::explore {
namespace {

// The walk variables of the environment, cleared for each case.
class WalkEnv : public ::testing::Test {
 protected:
  // Cleared before as well, so that variables set in the calling shell do not change a case.
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() {
    for (const char* name : {"QRV_EXPLORE_SEED", "QRV_EXPLORE_FIXED", "QRV_EXPLORE_STEPS", "QRV_EXPLORE_FIRST",
                             "QRV_EXPLORE_MINUTES"})
      unsetenv(name);
  }
};

TEST_F(WalkEnv, FixedWalksTakeTheirStretchOrTheStepCountFromTheStart) {
  const std::vector<FixedWalk> walks = FixedWalks({{31338, 155, 169}});
  ASSERT_EQ(walks.size(), 4u);
  EXPECT_EQ(FixedWalkName(walks[0]), "Seed1");
  EXPECT_EQ(FixedWalkName(walks[3]), "Seed31338From155");

  EXPECT_FALSE(PlanWalk(walks[0]).skip.empty()) << "fixed walks only when asked";
  setenv("QRV_EXPLORE_FIXED", "1", 1);
  setenv("QRV_EXPLORE_STEPS", "30", 1);
  const WalkPlan start = PlanWalk(walks[1]);
  EXPECT_TRUE(start.skip.empty());
  EXPECT_EQ(start.seed, 2u);
  EXPECT_EQ(start.first, 0);
  EXPECT_EQ(start.end, 30);
  const WalkPlan stretch = PlanWalk(walks[3]);
  EXPECT_EQ(stretch.seed, 31338u);
  EXPECT_EQ(stretch.first, 155);
  // The end is one past the stretch's last step, 169 + 1, and the step count of 30 does not
  // shorten it.
  EXPECT_EQ(stretch.end, 170);
}

// A kept stretch replays its recorded steps, from the source tree's
// tests/explore/recorded; a seed from the start walks.
TEST_F(WalkEnv, AKeptStretchReplaysItsRecordedStepsFromTheSourceTree) {
  setenv("QRV_EXPLORE_FIXED", "1", 1);
  setenv("QRV_SOURCE_DIR", "/src/qrv", 1);
  const std::vector<FixedWalk> walks =
      FixedWalks({{76102, 1243, 1269, "window 'KQ40-0209'", "quorvin-76102-from-1243.steps"}});
  const WalkPlan stretch = PlanWalk(walks[3]);
  EXPECT_EQ(stretch.recorded, "/src/qrv/tests/explore/recorded/quorvin-76102-from-1243.steps");
  EXPECT_EQ(stretch.reaches, "window 'KQ40-0209'");
  EXPECT_EQ(stretch.first, 1243);
  EXPECT_EQ(stretch.end, 1270);
  EXPECT_EQ(PlanWalk(walks[0]).recorded, "");
  // Clear does not cover this variable, so the case removes it itself.
  unsetenv("QRV_SOURCE_DIR");
}

TEST_F(WalkEnv, OnesOwnSeedWalksOnceInsteadOfTheFixedOnes) {
  setenv("QRV_EXPLORE_SEED", "4711", 1);
  setenv("QRV_EXPLORE_FIRST", "2565", 1);
  // With one's own seed this is the step to stop before, not a length: from 2565 to 2625 makes 60
  // steps.
  setenv("QRV_EXPLORE_STEPS", "2625", 1);
  setenv("QRV_EXPLORE_MINUTES", "20", 1);
  const std::vector<FixedWalk> walks = FixedWalks({{31338, 155, 169}});
  const WalkPlan own = PlanWalk(walks[0]);
  EXPECT_TRUE(own.skip.empty());
  EXPECT_EQ(own.seed, 4711u);
  EXPECT_EQ(own.first, 2565);
  EXPECT_EQ(own.end, 2625);
  EXPECT_EQ(own.minutes, 20);
  // Only the first entry takes over one's own seed; were the others not skipped, the same walk
  // would run four times.
  for (std::size_t i = 1; i < walks.size(); ++i) EXPECT_FALSE(PlanWalk(walks[i]).skip.empty()) << i;
}

}  // namespace
}  // namespace qrv::explore

/*
 * Tests how WalkInRuns cuts a walk into runs and judges each one. The run callback is a fake that
 * returns an exit status and an error output built by Steps, so no explored program is started.
 * The simulators are real child processes, held by StandIn, which the tests end or stop with
 * signals. The verdict is then checked by its failed flag and by the start of its report.
 */
#include "common/core/explore/walk_runs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/core/explore/tests/support/stand_in.h"

namespace qrv::explore {
namespace {

// The error output of a run that took steps first..last and ended as told.
std::string Steps(int first, int last, const std::string& end) {
  std::string out;
  for (int step = first; step <= last; ++step) out += "explore step " + std::to_string(step) + ": main: menu 1\n";
  return out + end;
}

// The 25 steps start as 0-9 and 10-19. The second run ends after step 14 at a step's own request,
// so the third starts at 15, not 20, and takes the 10 steps left: 15-24. The folder is restored
// before each of the three runs.
TEST(ExploreWalkRuns, RunsOfTheirStepsEachFromTheSameFolderUntilTheEnd) {
  std::vector<std::pair<int, int>> runs;
  int restored = 0;
  WalkRuns walk;
  walk.stepsPerRun = 10;
  walk.beforeRun = [&restored] { ++restored; };
  walk.run = [&runs](int first, int last) {
    runs.emplace_back(first, last);
    // The second run's step 14 closes the main window.
    if (first == 10) return RunFacts{0, Steps(10, 14, "explore end asked after step 14\n")};
    return RunFacts{0, Steps(first, last, "explore done after step " + std::to_string(last) + "\n")};
  };
  const Verdict verdict = WalkInRuns(7, 0, 25, 0, walk);
  EXPECT_FALSE(verdict.failed) << verdict.report;
  EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{0, 9}, {10, 19}, {15, 24}}));
  EXPECT_EQ(restored, 3);
}

TEST(ExploreWalkRuns, ASimulatorThatEndedFailsTheWalkAfterItsRun) {
  StandIn kesto, orunel;
  WalkRuns walk;
  walk.simulators = {{"kesto", kesto.Pid()}, {"orunel", orunel.Pid()}};
  int runs = 0;
  walk.run = [&](int first, int last) {
    ++runs;
    // A step of the second run lost the simulator (as a SIGHUP to its stopped group did).
    if (first > 0) orunel.End(SIGHUP);
    // The output looks like that of a good run, so only the check of the simulators can fail this
    // walk.
    return RunFacts{0, Steps(first, last, "explore done\n")};
  };
  EXPECT_EQ(EndedSimulators(walk.simulators), "");
  // Runs of 5 steps: 0-4 passes, and the simulator ends during 5-9. The walk must stop there, with
  // two runs made, and name step 9, the last one in the output.
  const Verdict verdict = WalkInRuns(880301, 0, 100, 0, WalkRuns{5, walk.simulators, nullptr, walk.run});
  EXPECT_TRUE(verdict.failed);
  EXPECT_EQ(runs, 2);
  // rfind with position 0 matches only at the very start, so this asks that the report begins with
  // the text.
  EXPECT_EQ(verdict.report.rfind("explore: seed 880301, step 9: the simulator orunel (pid " +
                                     std::to_string(orunel.Pid()) + ") ended by signal 1\n",
                                 0),
            0u)
      << verdict.report;
  // The settings in the report begin at the failed run's first step, 5, and not at step 0.
  EXPECT_NE(verdict.report.find("QRV_EXPLORE_FIRST=5 QRV_EXPLORE_STEPS=10"), std::string::npos) << verdict.report;
}

TEST(ExploreWalkRuns, AStoppedSimulatorStillRunsAndIsStartedAgainAfterTheRun) {
  StandIn sim;
  WalkRuns walk;
  walk.simulators = {{"kqsim", sim.Pid()}};
  walk.run = [&sim](int first, int last) {
    kill(sim.Pid(), SIGSTOP);  // the walk's last step stopped it
    siginfo_t stopped{};
    // Waits until the stop has really taken effect. WNOWAIT leaves it to be reported again, so the
    // code under test can still see it.
    waitid(P_PID, static_cast<id_t>(sim.Pid()), &stopped, WSTOPPED | WNOWAIT);
    return RunFacts{0, Steps(first, last, "explore done\n")};
  };
  EXPECT_FALSE(WalkInRuns(1, 0, 5, 0, walk).failed);
  siginfo_t info{};
  // Running again: no stop to report.
  EXPECT_EQ(waitid(P_PID, static_cast<id_t>(sim.Pid()), &info, WSTOPPED | WNOHANG | WNOWAIT), 0);
  EXPECT_EQ(info.si_pid, 0);
}

// Exit status 0 is not enough: without a closing line about the end, the last step seen (0 + 3) is
// blamed. In the second case the status is -9 and only step 0 was printed, so step 0 is named.
TEST(ExploreWalkRuns, AProgramThatEndsByItselfOrPastItsTimeFailsTheWalk) {
  WalkRuns walk;
  walk.run = [](int first, int) { return RunFacts{0, Steps(first, first + 3, "")}; };
  Verdict verdict = WalkInRuns(3, 0, 50, 0, walk);
  EXPECT_EQ(verdict.report.rfind("explore: seed 3, step 3: the program ended by itself: no step asked it to end\n", 0),
            0u)
      << verdict.report;
  walk.run = [](int first, int) { return RunFacts{-9, "killed after 180 s\n" + Steps(first, first, "")}; };
  verdict = WalkInRuns(3, 0, 50, 0, walk);
  EXPECT_EQ(verdict.report.rfind("explore: seed 3, step 0: explore finding: the program did not end in time\n", 0), 0u)
      << verdict.report;
}

}  // namespace
}  // namespace qrv::explore

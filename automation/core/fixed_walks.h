// The walks every test run takes: a few seeds from the start, and each
// stretch of a walk that once found a fault (from the program start before
// the finding to its step), which stays once the fault is mended. A stretch
// is kept as the steps it took (recorded_walk.h), which a replay takes
// again whatever the explorer's choices have become since, each on the
// window and control it was recorded on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qrv::explore {

struct FixedWalk {
  std::uint64_t seed = 0;
  int first = 0;   // the first step
  int last = -1;   // the last step; -1: the run's step count from the first
  // Where the fault was, as the step lines name it ("window 'Message
  // Variable'"): a step of the stretch must still be taken there, else the
  // explorer's choices have moved on and the stretch guards nothing.
  const char* reaches = nullptr;
  // The stretch's recorded steps, a file in tests/explore/recorded of the
  // source tree (nullptr: the seed's choices are walked).
  const char* recorded = nullptr;
};

// The seeds 1, 2 and 3 from the start, then the found stretches.
std::vector<FixedWalk> FixedWalks(const std::vector<FixedWalk>& found);

// A test name: "Seed1", or "Seed31338From155" for a stretch.
std::string FixedWalkName(const FixedWalk& walk);

// What one walk case takes, from the environment: the fixed walks only with
// QRV_EXPLORE_FIXED (QRV_EXPLORE_STEPS steps from the start where a walk
// names no last one); with QRV_EXPLORE_SEED one walk of one's own in the
// first case instead (from QRV_EXPLORE_FIRST, before QRV_EXPLORE_STEPS, for
// at most QRV_EXPLORE_MINUTES; 0: no limit).
struct WalkPlan {
  std::string skip;  // why this case takes no walk; empty: it walks
  std::uint64_t seed = 0;
  int first = 0;
  int end = 0;  // the step to stop before
  int minutes = 0;
  std::string reaches;  // a step line of the walk must hold it ("": none)
  std::string recorded;  // the recorded steps replayed (QRV_SOURCE_DIR's); "": the seed walked
};
WalkPlan PlanWalk(const FixedWalk& walk);

}  // namespace qrv::explore

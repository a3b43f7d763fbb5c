/*
 * Builds the list of walk cases, names each one, and turns a case together with the environment
 * into a plan. A seed set in QRV_EXPLORE_SEED takes precedence over the case's own numbers;
 * without it the case's numbers stand. The plan of a skipped case is filled in all the same, so
 * skip has to be looked at before the rest.
 */
#include "automation/core/fixed_walks.h"

#include <cstdlib>

namespace qrv::explore {

std::vector<FixedWalk> FixedWalks(const std::vector<FixedWalk>& found) {
  std::vector<FixedWalk> walks = {{1}, {2}, {3}};
  walks.insert(walks.end(), found.begin(), found.end());
  return walks;
}

std::string FixedWalkName(const FixedWalk& walk) {
  std::string name = "Seed" + std::to_string(walk.seed);
  if (walk.first > 0) name += "From" + std::to_string(walk.first);
  return name;
}

namespace {

int EnvNumber(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

}  // namespace

WalkPlan PlanWalk(const FixedWalk& walk) {
  WalkPlan plan;
  const int own = EnvNumber("QRV_EXPLORE_SEED", -1);
  const int steps = EnvNumber("QRV_EXPLORE_STEPS", 50);
  if (own >= 0) {
    if (walk.seed != 1 || walk.first != 0) plan.skip = "one walk with QRV_EXPLORE_SEED";
    plan.seed = static_cast<std::uint64_t>(own);
    plan.first = EnvNumber("QRV_EXPLORE_FIRST", 0);
    plan.end = steps;
    plan.minutes = EnvNumber("QRV_EXPLORE_MINUTES", 0);
    return plan;
  }
  if (!std::getenv("QRV_EXPLORE_FIXED")) plan.skip = "the fixed seeds walk in tests/explore";
  plan.seed = walk.seed;
  plan.first = walk.first;
  if (walk.reaches) plan.reaches = walk.reaches;
  if (walk.recorded) {
    const char* source = std::getenv("QRV_SOURCE_DIR");
    plan.recorded = std::string(source ? source : ".") + "/tests/explore/recorded/" + walk.recorded;
  }
  // The end is exclusive: a stretch whose last step is 160 gives 161, while one from 0 without a
  // last step gives 0 + 50 = 50 by default.
  plan.end = walk.last >= 0 ? walk.last + 1 : walk.first + steps;
  return plan;
}

}  // namespace qrv::explore

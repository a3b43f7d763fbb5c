/*
 * Puts seeds 1, 2 and 3 ahead of the found walks and builds a name for each walk.
 */
#include "common/core/explore/fixed_walks.h"

namespace qrv::explore {

std::vector<FixedWalk> FixedWalks(const std::vector<FixedWalk>& found) {
  std::vector<FixedWalk> walks = {{1}, {2}, {3}};
  walks.insert(walks.end(), found.begin(), found.end());
  return walks;
}

std::string FixedWalkName(const FixedWalk& walk) {
  std::string name = "Seed" + std::to_string(walk.seed);
  // Seed 2 from step 40 gives "Seed2From40".
  if (walk.first > 0) name += "From" + std::to_string(walk.first);
  return name;
}

}  // namespace qrv::explore

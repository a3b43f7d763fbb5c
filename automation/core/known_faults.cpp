// The allowlist: faults the walks meet that are being mended elsewhere.
// Each entry leaves its lines out of the findings, or keeps the walk from
// the situation that shows it. Remove an entry once its fault is mended;
// an empty list is the aim.
#include "automation/core/findings.h"

#include <cstdlib>

namespace qrv::explore {

const std::vector<KnownFault>& KnownFaults() {
  static const std::vector<KnownFault> faults = {};
  static const std::vector<KnownFault> none;
  return std::getenv("QRV_EXPLORE_NO_ALLOWLIST") ? none : faults;
}

}  // namespace qrv::explore

// The allowlist: faults the walks meet that are being mended elsewhere.
// Each entry leaves its lines out of the findings, or keeps the walk from
// the situation that shows it. Remove an entry once its fault is mended;
// an empty list is the aim.
#include "common/core/explore/findings.h"

#include <cstdlib>

namespace qrv::explore {

const std::vector<KnownFault>& KnownFaults() {
  static const std::vector<KnownFault> faults = {
      // A second window destroyed from outside while the loss of the first
      // is being handled (a progress window right after the main window):
      // under load a request on it comes back as an X error the gone-window
      // filter does not know yet, and GDK reports it. Until that is mended
      // the walk destroys the main window only.
      {"a box or dialog destroyed from outside", nullptr, "outside-destroy-besides-main"},
  };
  static const std::vector<KnownFault> none;
  return std::getenv("QRV_EXPLORE_NO_ALLOWLIST") ? none : faults;
}

}  // namespace qrv::explore

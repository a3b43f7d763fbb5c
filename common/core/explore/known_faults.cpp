// The allowlist: faults the walks meet that are being mended elsewhere.
// Each entry leaves its lines out of the findings, or keeps the walk from
// the situation that shows it. Remove an entry once its fault is mended;
// an empty list is the aim.
#include "common/core/explore/findings.h"

#include <cstdlib>

namespace qrv::explore {

const std::vector<KnownFault>& KnownFaults() {
  static const std::vector<KnownFault> faults = {
      // A box or dialog whose X window another client destroyed: GTK lets go
      // of its widgets under wx, and closing it then warns (GLib and GTK
      // criticals). Being mended (every top-level window kept as the main
      // window is); until then the walk destroys the main window only.
      {"a box or dialog destroyed from outside", nullptr, "outside-destroy-besides-main"},
  };
  static const std::vector<KnownFault> none;
  return std::getenv("QRV_EXPLORE_NO_ALLOWLIST") ? none : faults;
}

}  // namespace qrv::explore

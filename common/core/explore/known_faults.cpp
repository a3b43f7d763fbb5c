// The allowlist: faults the walks meet that are being mended elsewhere.
// Each entry leaves its lines out of the findings, or keeps the walk from
// the situation that shows it. Remove an entry once its fault is mended;
// an empty list is the aim.
#include "common/core/explore/findings.h"

#include <cstdlib>

namespace qrv::explore {

const std::vector<KnownFault>& KnownFaults() {
  static const std::vector<KnownFault> faults = {
      // A second window destroyed from outside right after the main window
      // (Quorvin's progress window while the main window's loss is handled):
      // a property change on a window not yet known gone (its title's new
      // percentage) comes back as a BadWindow. Xlib reads that error inside
      // an error trap of GDK's own (its look at the window manager's
      // supporting window while it reads the next event), where GDK's
      // handler, not the program's filter, takes it, and no trap covers its
      // request: GDK reports it. Until that is mended the walk destroys the
      // main window only; single windows of every kind are destroyed by the
      // lost-window tests.
      {"a second window destroyed from outside while a loss is handled", nullptr, "outside-destroy-besides-main"},
  };
  static const std::vector<KnownFault> none;
  return std::getenv("QRV_EXPLORE_NO_ALLOWLIST") ? none : faults;
}

}  // namespace qrv::explore

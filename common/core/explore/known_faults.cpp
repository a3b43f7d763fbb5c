// The allowlist: faults the walks meet that are being mended elsewhere.
// Each entry leaves its lines out of the findings, or keeps the walk from
// the situation that shows it. Remove an entry once its fault is mended;
// an empty list is the aim.
#include "common/core/explore/findings.h"

namespace qrv::explore {

const std::vector<KnownFault>& KnownFaults() {
  static const std::vector<KnownFault> faults = {
      // A KQ-10 or KQ-20 sheet opening: GTK is asked to lay out a widget
      // with a negative height (seeds 4712 and 9000, a node of KQ-10 opened).
      {"sheet-size-allocate", "gtk_widget_size_allocate(): attempt to allocate widget with", nullptr},
      {"sheet-size-allocate", "gtk_widget_get_preferred_width_for_height: assertion 'height >= 0' failed", nullptr},
  };
  return faults;
}

}  // namespace qrv::explore

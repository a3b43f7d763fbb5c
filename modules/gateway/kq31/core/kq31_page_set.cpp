#include "modules/gateway/kq31/core/kq31_page_set.h"

#include "modules/gateway/core/variant_limits.h"

namespace kq31 {

namespace {

// Timers use the whole 16-bit range and show it; user-defined ports start at
// 1024, a fixed frame may be 256 bytes long and the frame rules combine; the
// Basic page keeps Mode for User Define and allows only COM1 under a device
// server.
const gw::VariantLimits kLimits{
    gw::kKq31TimerRanges,
    {1024, 65535, 1, 256, "Listen Port range in [1024-65535]",
     "Destination Port range in [1024-65535]", "Fix length range in [1-256]", true},
    gw::kKq31BasicRules,
};

}  // namespace

std::vector<fw::PageEntry> Pages() {
  // Basic and IP Filter wait for a login on a locked device; the others
  // show what they hold.
  return {
      {gw::IDD_OVERVIEW, "Overview"},
      {gw::IDD_BASIC, "Basic", false, &kLimits},
      {gw::IDD_MAIL, "Mail"},
      {gw::IDD_RTC, "NTP"},
      {gw::IDD_MONITOR1, "Monitor"},
      {gw::IDD_RELAY, "Slave Mode"},
      {gw::IDD_IP_FILTER, "IP Filter", false},
      {gw::IDD_USER_DEF, "User Define", true, &kLimits},
      {gw::IDD_SECURITY, "Security"},
  };
}

const gw::VariantLimits& Limits() { return kLimits; }

}  // namespace kq31

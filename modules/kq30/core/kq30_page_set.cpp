#include "modules/kq30/core/kq30_page_set.h"

namespace kq30 {

std::vector<fw::PageEntry> PagesFor(int firmware) {
  auto serialMonitor = [](const fw::PageNode& n) { return n.firmwareNumber <= 148; };
  auto deviceMonitor = [](const fw::PageNode& n) { return n.firmwareNumber > 148; };
  // Basic and IP Filter wait for a login on a locked device; the others
  // show what they hold.
  static const std::vector<fw::PageRule> kPages{
      {{gw::IDD_OVERVIEW, "Overview"}},
      {{gw::IDD_BASIC, "Basic", false}},
      {{gw::IDD_MAIL, "Mail"}},
      {{gw::IDD_MONITOR, "Monitor"}, serialMonitor},
      {{gw::IDD_MONITOR1, "Monitor"}, deviceMonitor},
      {{gw::IDD_RELAY, "Slave Mode"}, deviceMonitor},
      {{gw::IDD_IP_FILTER, "IP Filter", false}},
      {{gw::IDD_USER_DEF, "User Define"}},
      {{gw::IDD_SECURITY, "Security"}},
  };
  return fw::PageSet(kPages, {firmware, 0});
}

}  // namespace kq30

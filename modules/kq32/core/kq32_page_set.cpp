#include "modules/kq32/core/kq32_page_set.h"

#include "modules/kq32/core/kq32_profile.h"

namespace kq32 {

std::vector<fw::PageEntry> PagesFor(int firmware) {
  auto serialMonitor = [](const fw::PageNode& n) {
    return n.firmwareNumber <= kLastSerialMonitorFirmware;
  };
  auto deviceMonitor = [](const fw::PageNode& n) {
    return n.firmwareNumber > kLastSerialMonitorFirmware;
  };
  // Basic, IP Filter and the connections wait for a login on a locked
  // device; the others show what they hold.
  static const std::vector<fw::PageRule> kPages{
      {{gw::IDD_OVERVIEW, "Overview"}},
      {{gw::IDD_BASIC, "Basic", false}},
      {{gw::IDD_MAIL, "Mail"}},
      {{gw::IDD_MONITOR, "Monitor"}, serialMonitor},
      {{gw::IDD_MONITOR1, "Monitor"}, deviceMonitor},
      {{gw::IDD_RELAY, "Slave Mode"}, deviceMonitor},
      {{gw::IDD_IP_FILTER, "IP Filter", false}},
      {{IDD_ETHERNET_IP, "EtherNet/IP", false}},
      {{gw::IDD_USER_DEF, "User Define"}},
      {{gw::IDD_SECURITY, "Security"}},
  };
  return fw::PageSet(kPages, {firmware, 0});
}

}  // namespace kq32

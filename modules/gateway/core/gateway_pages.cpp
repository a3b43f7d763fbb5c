/*
 * Builds the family's page table in display order, with firmware conditions on some entries.
 */
#include "modules/gateway/core/gateway_pages.h"

namespace gw {

std::vector<fw::PageRule> GatewayPageRules(int lastSerialMonitorFirmware,
                                           const std::vector<fw::PageRule>& ownPages) {
  // The limit is captured by value because the rules carry this condition out of the function.
  auto serialMonitor = [lastSerialMonitorFirmware](const fw::PageNode& n) {
    return n.firmwareNumber <= lastSerialMonitorFirmware;
  };
  auto deviceMonitor = [lastSerialMonitorFirmware](const fw::PageNode& n) {
    return n.firmwareNumber > lastSerialMonitorFirmware;
  };
  // The two "Monitor" conditions are exact opposites, so one device never gets both. With a limit
  // of 154, firmware 154 gets IDD_MONITOR, and 155 gets IDD_MONITOR1 and IDD_RELAY.
  std::vector<fw::PageRule> rules{
      {{IDD_OVERVIEW, "Overview"}},
      {{IDD_BASIC, "Basic", false}},
      {{IDD_MAIL, "Mail"}},
      {{IDD_MONITOR, "Monitor"}, serialMonitor},
      {{IDD_MONITOR1, "Monitor"}, deviceMonitor},
      {{IDD_RELAY, "Slave Mode"}, deviceMonitor},
      {{IDD_IP_FILTER, "IP Filter", false}},
  };
  rules.insert(rules.end(), ownPages.begin(), ownPages.end());
  rules.push_back({{IDD_USER_DEF, "User Define"}});
  rules.push_back({{IDD_SECURITY, "Security"}});
  return rules;
}

}  // namespace gw

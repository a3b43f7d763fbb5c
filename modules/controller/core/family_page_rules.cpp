#include "modules/controller/core/family_page_rules.h"

#include "modules/controller/core/family_page_set.h"
#include "modules/controller/core/family_profile.h"

namespace ctl {

const std::vector<fw::PageRule>& RtuFromFirmwarePageRules() {
  static const std::vector<fw::PageRule> kPages{
      {{IDD_OVERVIEW, "Overview"}},
      {{IDD_BASIC, "Basic", false}},
      {{IDD_DATA_EXCHANGE, "Data Exchange", false}},
      {{IDD_RTU_MAPPING, "RTU Mapping", false},
       [](const fw::PageNode& n) { return n.firmwareNumber >= kRtuMappingFromFirmware; }},
      {{IDD_IP_FILTER, "IP Filter", false}},
      // Stays reachable while the device asks for a login: the login is here.
      {{IDD_SECURITY, "Security"}},
  };
  return kPages;
}

}  // namespace ctl

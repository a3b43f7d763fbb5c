/*
 * Lists the tabs in the order they are shown. RTU Mapping alone carries a condition, so a node
 * whose firmwareNumber is below kRtuMappingFromFirmware gets five tabs and any other node six.
 */
#include "modules/controller/kq60/kq60_page_rules.h"

#include "modules/controller/core/family_page_set.h"
#include "modules/controller/core/family_profile.h"

namespace kq60 {

const std::vector<fw::PageRule>& PageRules() {
  static const std::vector<fw::PageRule> kPages{
      {{kq50::IDD_OVERVIEW, "Overview"}},
      {{kq50::IDD_BASIC, "Basic", false}},
      {{kq50::IDD_DATA_EXCHANGE, "Data Exchange", false}},
      {{kq50::IDD_RTU_MAPPING, "RTU Mapping", false},
       [](const fw::PageNode& n) { return n.firmwareNumber >= kq50::kRtuMappingFromFirmware; }},
      {{kq50::IDD_IP_FILTER, "IP Filter", false}},
      {{kq50::IDD_SECURITY, "Security"}},
  };
  return kPages;
}

}  // namespace kq60

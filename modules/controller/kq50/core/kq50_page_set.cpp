#include "modules/controller/kq50/core/kq50_page_set.h"

#include "modules/controller/core/family_page_set.h"

namespace kq50 {

const std::vector<fw::PageRule>& PageRules() {
  using namespace ctl;
  static const std::vector<fw::PageRule> kPages{
      {{IDD_OVERVIEW, "Overview"}},
      {{IDD_BASIC, "Basic", false}},
      {{IDD_DATA_EXCHANGE, "Data Exchange", false}},
      {{IDD_NTP, "NTP", false}},
      {{IDD_RTU_MAPPING, "RTU Mapping", false}},
      {{IDD_IP_FILTER, "IP Filter", false}},
      // Stays reachable while the device asks for a login: the login is here.
      {{IDD_SECURITY, "Security"}},
  };
  return kPages;
}

}  // namespace kq50

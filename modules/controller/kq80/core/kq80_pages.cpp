#include "modules/controller/kq80/core/kq80_pages.h"

#include "modules/controller/kq80/core/kq80_profile.h"

namespace kq80 {

const std::vector<fw::PageRule>& PageRules() {
  static const std::vector<fw::PageRule> kPages{
      {{IDD_OVERVIEW, "Overview"}},
      {{IDD_BASIC, "Basic", false}},
      {{IDD_IP_FILTER, "IP Filter", false}},
      // Stays reachable while the device asks for a login: the login is here.
      {{IDD_SECURITY, "Security"}},
  };
  return kPages;
}

}  // namespace kq80

#include "modules/kq30/core/kq30_page_set.h"

namespace kq30 {

std::vector<gw::PageEntry> PagesFor(int firmware) {
  // Basic and IP Filter wait for a login on a locked device; the others
  // show what they hold.
  std::vector<gw::PageEntry> pages{
      {gw::IDD_OVERVIEW, "Overview"},
      {gw::IDD_BASIC, "Basic", false},
      {gw::IDD_MAIL, "Mail"},
  };
  if (firmware <= 148) {
    pages.push_back({gw::IDD_MONITOR, "Monitor"});
  } else {
    pages.push_back({gw::IDD_MONITOR1, "Monitor"});
    pages.push_back({gw::IDD_RELAY, "Slave Mode"});
  }
  pages.push_back({gw::IDD_IP_FILTER, "IP Filter", false});
  pages.push_back({gw::IDD_USER_DEF, "User Define"});
  pages.push_back({gw::IDD_SECURITY, "Security"});
  return pages;
}

}  // namespace kq30

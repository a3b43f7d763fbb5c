#include "modules/kq32/core/kq32_page_set.h"

#include "modules/kq32/core/kq32_profile.h"

namespace kq32 {

std::vector<gw::PageEntry> PagesFor(int firmware) {
  // Basic, IP Filter and the connections wait for a login on a locked
  // device; the others show what they hold.
  std::vector<gw::PageEntry> pages{
      {gw::IDD_OVERVIEW, "Overview"},
      {gw::IDD_BASIC, "Basic", false},
      {gw::IDD_MAIL, "Mail"},
  };
  if (firmware <= kLastSerialMonitorFirmware) {
    pages.push_back({gw::IDD_MONITOR, "Monitor"});
  } else {
    pages.push_back({gw::IDD_MONITOR1, "Monitor"});
    pages.push_back({gw::IDD_RELAY, "Slave Mode"});
  }
  pages.push_back({gw::IDD_IP_FILTER, "IP Filter", false});
  pages.push_back({IDD_ETHERNET_IP, "EtherNet/IP", false});
  pages.push_back({gw::IDD_USER_DEF, "User Define"});
  pages.push_back({gw::IDD_SECURITY, "Security"});
  return pages;
}

}  // namespace kq32

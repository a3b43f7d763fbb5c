#include "modules/kq40/core/kq40_page_set.h"

namespace kq40 {

bool IsReducedSet(int firmwareNumber, std::uint16_t subtype) {
  return firmwareNumber > 216 && subtype >= 0x21 && subtype <= 0x23;
}

std::vector<PageEntry> PagesFor(int firmware, std::uint16_t subtype) {
  const bool full = !IsReducedSet(firmware, subtype);
  std::vector<PageEntry> pages;
  auto add = [&pages](bool when, int id, const char* caption) {
    if (when) pages.push_back({id, caption});
  };
  add(true, IDD_OVERVIEW, "Overview");
  add(true, IDD_BASIC, "Basic");
  add(full, IDD_MAIL, "Mail");
  add(full && firmware < 200, IDD_DATA_EXCHANGE_OLD, "Data Exchange");
  add(full && firmware > 205, IDD_SNMP, "SNMP");
  add(firmware > 199, IDD_DATA_EXCHANGE, "Data Exchange");
  add(full && firmware > 208, IDD_MELSEC, "MELSEC Protocol");
  add(full && firmware > 199, IDD_RTU_MAPPING, "RTU Mapping");
  add(true, IDD_IP_FILTER, "IP Filter");
  add(true, IDD_STATIC_ARP, "Static ARP Table");
  add(true, IDD_SECURITY, "Security");
  return pages;
}

}  // namespace kq40

/*
 * Lists the property pages in display order, each with an optional condition on firmware number
 * and subtype, and has the framework pick those that fit a node.
 */
#include "modules/kq40/core/kq40_page_set.h"

#include "modules/kq40/core/kq40_profile.h"

namespace kq40 {

bool IsReducedSet(int firmwareNumber, std::uint16_t subtype) {
  return Profile().pageFirmware.IsCompact(firmwareNumber, subtype);
}

const std::vector<fw::PageRule>& PageRules() {
  // The rules below outlive this call because the vector is static, so they capture this lambda by
  // copy; a reference would dangle.
  auto full = [](const fw::PageNode& n) { return !IsReducedSet(n.firmwareNumber, n.subtype); };
  // The two Data Exchange rules never overlap: firmware 199 matches the old one, 200 the new one.
  static const std::vector<fw::PageRule> kPages{
      {{IDD_OVERVIEW, "Overview"}},
      {{IDD_BASIC, "Basic"}},
      {{IDD_MAIL, "Mail"}, full},
      {{IDD_DATA_EXCHANGE_OLD, "Data Exchange"},
       [full](const fw::PageNode& n) { return full(n) && n.firmwareNumber < 200; }},
      {{IDD_SNMP, "SNMP"}, [full](const fw::PageNode& n) { return full(n) && n.firmwareNumber > 205; }},
      {{IDD_DATA_EXCHANGE, "Data Exchange"}, [](const fw::PageNode& n) { return n.firmwareNumber > 199; }},
      {{IDD_MELSEC, "MELSEC Protocol"},
       [full](const fw::PageNode& n) { return full(n) && n.firmwareNumber > 208; }},
      {{IDD_RTU_MAPPING, "RTU Mapping"},
       [full](const fw::PageNode& n) { return full(n) && n.firmwareNumber > 199; }},
      {{IDD_IP_FILTER, "IP Filter"}},
      {{IDD_STATIC_ARP, "Static ARP Table"}},
      {{IDD_SECURITY, "Security"}},
  };
  return kPages;
}

std::vector<fw::PageEntry> PagesFor(int firmware, std::uint16_t subtype) {
  return fw::PageSet(PageRules(), {firmware, subtype});
}

}  // namespace kq40

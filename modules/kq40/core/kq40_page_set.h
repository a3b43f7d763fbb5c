// Which pages a KQ-40 node's property sheet shows, in order, by its
// firmware number and device subtype.
#pragma once

#include <cstdint>
#include <vector>

#include "modules/framework/core/pages/page_set.h"

namespace kq40 {

enum PageDialog : int {
  IDD_OVERVIEW = 600,
  IDD_BASIC = 601,
  IDD_MAIL = 603,
  IDD_DATA_EXCHANGE_OLD = 604,
  IDD_IP_FILTER = 605,
  IDD_SECURITY = 606,
  IDD_STATIC_ARP = 607,
  IDD_DATA_EXCHANGE = 652,
  IDD_MELSEC = 653,
  IDD_RTU_MAPPING = 654,
  IDD_SNMP = 655,
};

// The compact devices (subtypes 0x21 to 0x23 from firmware 2.17 on) get a
// reduced set.
bool IsReducedSet(int firmwareNumber, std::uint16_t subtype);
const std::vector<fw::PageRule>& PageRules();
std::vector<fw::PageEntry> PagesFor(int firmwareNumber, std::uint16_t subtype);

}  // namespace kq40

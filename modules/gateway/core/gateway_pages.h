// The property pages of the gateway family by dialog id, and one entry of a
// variant's page set.
#pragma once

#include <string>

namespace gw {

struct VariantLimits;

enum PageDialog : int {
  IDD_OVERVIEW = 600,
  IDD_BASIC = 601,
  IDD_MAIL = 602,
  IDD_RTC = 603,
  IDD_RELAY = 604,
  IDD_MONITOR = 605,
  IDD_MONITOR1 = 606,
  IDD_IP_FILTER = 609,
  IDD_USER_DEF = 610,
  IDD_SECURITY = 611,
};

struct PageEntry {
  int dialogId;
  std::string caption;
  // False for the pages that stay closed while the device waits for a login.
  bool allowedWhileLocked = true;
  // The variant's value ranges of the Basic and User Define pages; null: the family's.
  const VariantLimits* limits = nullptr;
  bool operator==(const PageEntry&) const = default;
};

}  // namespace gw

// Which pages a KQ-32 node's property sheet shows, in order, by its
// firmware number: up to 1.46 the serial connection monitor, above it the
// device monitors and the slave-mode relay table; always the EtherNet/IP
// connections, never a time server.
#pragma once

#include <vector>

#include "modules/gateway/core/gateway_pages.h"
#include "modules/gateway/core/variant_limits.h"

namespace kq32 {

// KQ-32's own dialog numbers where they differ from the family's (a KQ-32
// language bundle names its pages by them); Overview, Basic and Mail keep
// the family's.
enum PageDialog : int {
  IDD_RELAY = 603,
  IDD_MONITOR = 604,
  IDD_MONITOR1 = 605,
  IDD_IP_FILTER = 608,
  IDD_SECURITY = 609,
  IDD_ETHERNET_IP = 610,
  IDD_USER_DEF = 159,
};

// KQ-32's number of a family page (the family's number where it keeps it).
int OwnDialogId(int familyDialogId);

std::vector<fw::PageEntry> PagesFor(int firmwareNumber);
// The value ranges and rules of its Basic and User Define pages.
const gw::VariantLimits& Limits();

}  // namespace kq32

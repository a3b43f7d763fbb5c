// Which pages a KQ-32 node's property sheet shows, in order, by its
// firmware number: up to 1.46 the serial connection monitor, above it the
// device monitors and the slave-mode relay table; always the EtherNet/IP
// connections, never a time server.
#pragma once

#include <vector>

#include "modules/gateway/core/gateway_pages.h"
#include "modules/gateway/core/variant_limits.h"

namespace kq32 {

// The EtherNet/IP connection page. Its key stays clear of the family's
// dialog ids, by which the family builds its own pages.
inline constexpr int IDD_ETHERNET_IP = 612;

std::vector<fw::PageEntry> PagesFor(int firmwareNumber);
// The value ranges and rules of its Basic and User Define pages.
const gw::VariantLimits& Limits();

}  // namespace kq32

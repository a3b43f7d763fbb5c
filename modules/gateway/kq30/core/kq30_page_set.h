// Which pages a KQ-30 node's property sheet shows, in order, by its
// firmware number: up to 1.48 the serial connection monitor, above it the
// device monitors and the slave-mode relay table.
#pragma once

#include <vector>

#include "modules/gateway/core/gateway_pages.h"

namespace kq30 {

std::vector<fw::PageEntry> PagesFor(int firmwareNumber);

}  // namespace kq30

// The pages of a KQ-31 node's property sheet, in order: the same nine for
// every firmware, with the time server page and the device monitors.
#pragma once

#include <vector>

#include "modules/gateway/core/gateway_pages.h"
#include "modules/gateway/core/variant_limits.h"

namespace kq31 {

std::vector<fw::PageEntry> Pages();
// The value ranges of its Basic and User Define pages.
const gw::VariantLimits& Limits();

}  // namespace kq31

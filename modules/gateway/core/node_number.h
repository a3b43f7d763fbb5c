// The node number of a gateway: the header's big-endian word at byte 28, set
// on the device; shown under its icon and the order of the found nodes.
#pragma once

#include <cstdint>

#include "modules/framework/core/byte_order.h"
#include "modules/framework/core/request_header.h"

namespace gw {

inline constexpr std::size_t kNodeNumberOffset = 28;

inline std::uint16_t NodeNumber(const fw::RequestHeader& header) {
  return fw::GetBE16(header.data() + kNodeNumberOffset);
}

}  // namespace gw

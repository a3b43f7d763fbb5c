// The node number of a module with a Modbus side: the header's big-endian
// word at byte 28, set on the device; shown under its icon and the order
// of the found nodes.
#pragma once

#include <cstdint>

#include "comm/wire/byte_order.h"
#include "comm/wire/request_header.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace fw {

inline constexpr std::size_t kNodeNumberOffset = 28;

inline std::uint16_t NodeNumber(const RequestHeader& header) {
  return GetBE16(header.data() + kNodeNumberOffset);
}

}  // namespace fw

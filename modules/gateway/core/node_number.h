// The node number of a gateway: header bytes 28 (low) and 29 (high), set on
// the device; shown under its icon and the order of the found nodes.
#pragma once

#include <cstdint>

#include "comm/wire/request_header.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace gw {

inline constexpr std::size_t kNodeNumberOffset = 28;

inline std::uint16_t NodeNumber(const fw::RequestHeader& header) {
  const std::uint8_t* p = header.data() + kNodeNumberOffset;
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace gw

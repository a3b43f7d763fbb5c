// The node number of a gateway: the header's big-endian word at byte 28, set
// on the device; shown under its icon and the order of the found nodes. And
// the gateway view's own blue under a selected node's labels.
#pragma once

#include <cstdint>

#include "comm/wire/request_header.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "comm/wire/byte_order.h"
#include "modules/framework/core/document/node_view_geometry.h"

namespace gw {

inline constexpr std::size_t kNodeNumberOffset = 28;
inline constexpr fw::NodeColour kSelectedGatewayBackground{32, 95, 192};

inline std::uint16_t NodeNumber(const fw::RequestHeader& header) {
  return fw::GetBE16(header.data() + kNodeNumberOffset);
}

}  // namespace gw

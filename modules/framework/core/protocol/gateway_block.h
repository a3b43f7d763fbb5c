// A block of a gateway's record: a reply of at least minReply bytes is taken,
// bytes it does not carry read as zero.
#pragma once

#include <cstddef>
#include <cstdint>

#include "modules/framework/core/protocol/module_profile.h"

namespace fw {

BlockLayout GatewayBlock(std::uint16_t id, std::size_t size, std::size_t minReply);

}  // namespace fw

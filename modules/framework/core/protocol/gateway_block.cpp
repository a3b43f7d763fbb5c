/*
 * Fills a BlockLayout from the given id and sizes and turns on zero filling of short replies.
 */
#include "modules/framework/core/protocol/gateway_block.h"

namespace fw {

BlockLayout GatewayBlock(std::uint16_t id, std::size_t size, std::size_t minReply) {
  BlockLayout b;
  b.id = id;
  b.size = size;
  b.minReply = minReply;
  b.zeroFillsShortReply = true;
  return b;
}

}  // namespace fw

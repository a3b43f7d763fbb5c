#include "modules/gateway/core/gateway_profile.h"

namespace gw {

fw::ModuleProfile GatewayProfile(const Variant& variant) {
  fw::ModuleProfile p;
  p.name = variant.name;
  p.typeCode = variant.typeCode;
  // Command transactions wait as long after a send as writes do.
  p.timing = {variant.tries, 100, 100, 500, 2000};
  p.searchMinReply = 98;
  p.searchBlock0Bytes = 80;
  p.searchMaxRepliesPerPass = 253;
  p.searchPasses = 1;
  p.receiveCapacity = 1536;
  p.socketOptions = 3;
  return p;
}

fw::BlockLayout GatewayBlock(std::uint16_t id, std::size_t size, std::size_t minReply) {
  fw::BlockLayout b;
  b.id = id;
  b.size = size;
  b.minReply = minReply;
  b.zeroFillsShortReply = true;
  return b;
}

}  // namespace gw

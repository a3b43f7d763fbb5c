/*
 * Fills in the profile values and block layouts that the gateway variants share.
 */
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

std::vector<fw::BlockLayout> FamilyBlocks(std::initializer_list<std::uint16_t> ids) {
  struct Size {
    std::uint16_t id;
    std::size_t size, minReply;
  };
  // The minimum reply is listed, not computed: it is mostly the size plus 36, but block 8 adds 4,
  // block 10 adds 34 and block 11 adds 40.
  static constexpr Size kSizes[] = {{1, 336, 372}, {2, 644, 680},  {4, 20, 56},   {6, 72, 108},
                                    {8, 168, 172}, {9, 504, 540},  {10, 12, 46},  {11, 128, 168},
                                    {13, 84, 120}, {44, 1008, 1044}};
  std::vector<fw::BlockLayout> blocks;
  // The result follows the order of ids; an id without a row is skipped silently, and a repeated
  // one gives two layouts.
  for (std::uint16_t id : ids) {
    for (const Size& s : kSizes) {
      if (s.id != id) continue;
      blocks.push_back(fw::GatewayBlock(s.id, s.size, s.minReply));
      if (id == 10) blocks.back().archiveBytes = 10;
    }
  }
  return blocks;
}

fw::BlockLayout Block0WithIpv6Tail() {
  // The minimum of 64 lies below the full 80 bytes, leaving room for the short form that firmware
  // 154 and earlier send.
  fw::BlockLayout block0 = fw::GatewayBlock(0, 80, 64);
  block0.fullFromFirmware = 155;
  block0.reducedBytes = 64;
  block0.clearBeforeStore = true;
  return block0;
}

}  // namespace gw

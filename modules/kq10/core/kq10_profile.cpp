#include "modules/kq10/core/kq10_profile.h"

#include "modules/framework/core/document/string_table.h"
#include "modules/framework/core/protocol/gateway_block.h"
#include "modules/kq10/core/kq10_strings.h"

namespace kq10 {

namespace {

fw::ModuleProfile MakeProfile() {
  fw::ModuleProfile p;
  p.name = kModuleName;
  p.typeCode = kTypeCode;
  // A command waits as long after its send as a write does.
  p.timing = {3, 100, 100, 500, 2000};
  // A reply of at least its least length is taken; bytes it does not carry
  // read as zero (block 0 from 98 bytes on, block 0x08 from 104).
  using fw::GatewayBlock;
  fw::BlockLayout network = GatewayBlock(kNetworkBlock, 64, 98);
  // The host state keeps block 0 up to its last word.
  network.archiveBytes = 62;
  p.blocks = {
      network,
      GatewayBlock(kClockBlock, 20, 56),
      GatewayBlock(kIpFilterBlock, 72, 108),
      GatewayBlock(kMappingBlock, 168, 104),
      GatewayBlock(kStatusBlock, 132, 168),
      GatewayBlock(kTimerBlock, 16, 52),
      GatewayBlock(kComBlock, 32, 68),
      GatewayBlock(0x23, 816, 852),
      GatewayBlock(0x24, 80, 116),
      GatewayBlock(0x25, 80, 116),
      GatewayBlock(0x26, 336, 372),
      GatewayBlock(0x27, 144, 180),
      GatewayBlock(0x28, 528, 564),
  };
  p.readLists = {{0, {0x00, 0x04, 0x06, 0x08, 0x0B, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28}}};
  p.searchMinReply = 98;
  p.searchBlock0Bytes = 64;
  p.searchMaxRepliesPerPass = 253;
  p.searchResendsEachPass = true;
  p.writeStopsAtSilence = true;
  p.socketOptions = 3;
  // The framework's messages under KQ-10's own string numbers.
  p.messages = fw::MessagesOf(Kq10Strings());
  return p;
}

}  // namespace

const fw::ModuleProfile& Profile() {
  static const fw::ModuleProfile profile = MakeProfile();
  return profile;
}

}  // namespace kq10

#include "modules/kq32/core/kq32_profile.h"

#include "modules/gateway/core/gateway_profile.h"

namespace kq32 {

namespace {

fw::ModuleProfile MakeProfile() {
  fw::ModuleProfile p = gw::GatewayProfile({kModuleName, kTypeCode, kTries});
  using gw::GatewayBlock;
  // Block 0 has no IPv6 tail: a search reply gives all of its 64 bytes.
  p.searchBlock0Bytes = 64;
  // The archive leaves out block 0's last word; it keeps its value on a load.
  fw::BlockLayout block0 = GatewayBlock(0, 64, 98);
  block0.archiveBytes = 62;
  // Of block 10 the archive keeps the mask and three words, as on KQ-30.
  fw::BlockLayout block10 = GatewayBlock(10, 12, 46);
  block10.archiveBytes = 10;
  // The node file carries the connections' change mask twice.
  fw::BlockLayout block12 = GatewayBlock(12, 184, 220);
  block12.archiveRepeatsFirstWord = true;
  p.blocks = {
      block0,
      GatewayBlock(1, 336, 372),
      GatewayBlock(2, 644, 680),
      GatewayBlock(6, 72, 108),
      GatewayBlock(8, 168, 172),
      GatewayBlock(9, 504, 540),
      block10,
      // Replies carry more than the record keeps.
      GatewayBlock(11, 128, 168),
      // The EtherNet/IP connections.
      block12,
      GatewayBlock(13, 84, 120),
      GatewayBlock(44, 1008, 1044),
  };
  p.readLists = {
      {0, {0, 1, 2, 6, 8, 9, 10, 11, 12, 13}},
      {kLastSerialMonitorFirmware + 1, {0, 1, 2, 6, 9, 10, 11, 12, 13, 44}},
  };
  p.nodeFile = {"eip", "KQ-32 Config File (*.eip)|*.eip||", gw::IDS_GW_TYPE_MISMATCH,
                gw::IDS_GW_FIRMWARE_MISMATCH};
  return p;
}

}  // namespace

const fw::ModuleProfile& Profile() {
  static const fw::ModuleProfile profile = MakeProfile();
  return profile;
}

}  // namespace kq32

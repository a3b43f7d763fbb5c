#include "modules/kq31/core/kq31_profile.h"

#include "modules/gateway/core/gateway_profile.h"

namespace kq31 {

namespace {

fw::ModuleProfile MakeProfile() {
  fw::ModuleProfile p = gw::GatewayProfile({kModuleName, kTypeCode, kTries});
  using gw::GatewayBlock;
  // Block 0: firmware up to 1.54 sends 64 bytes; the IPv6 tail reads as zero.
  fw::BlockLayout block0 = GatewayBlock(0, 80, 64);
  block0.fullFromFirmware = 155;
  block0.reducedBytes = 64;
  block0.clearBeforeStore = true;
  // Of block 10 the node file keeps the mask and three words, as the
  // family's; block 4 travels whole.
  fw::BlockLayout block10 = GatewayBlock(10, 12, 46);
  block10.archiveBytes = 10;
  p.blocks = {
      block0,
      GatewayBlock(1, 336, 372),
      GatewayBlock(2, 644, 680),
      GatewayBlock(4, 20, 56),
      GatewayBlock(6, 72, 108),
      // Kept for the node file; never read or written.
      GatewayBlock(8, 168, 172),
      GatewayBlock(9, 504, 540),
      block10,
      // Replies carry more than the record keeps.
      GatewayBlock(11, 128, 168),
      GatewayBlock(13, 84, 120),
      GatewayBlock(44, 1008, 1044),
  };
  for (std::uint16_t id : kMonitorAddressBlocks) {
    p.blocks.push_back(GatewayBlock(id, kMonitorAddressBlockBytes, kMonitorAddressBlockBytes + 36));
  }
  // One list for every firmware.
  p.readLists = {{0, {0, 1, 2, 4, 6, 9, 10, 11, 13, 44, 47, 48, 49, 50}}};
  p.nodeFile = {"mod", "KQ-30 Config File (*.mod)|*.mod||", gw::IDS_GW_TYPE_MISMATCH,
                gw::IDS_GW_FIRMWARE_MISMATCH};
  // The gateway's node file keeps the first variant's name in its message.
  p.typeMismatchText = "Module type does not match KQ-30";
  p.failedReadTryText = "Losss APD";
  p.stateKeepsPresentFlag = true;
  return p;
}

}  // namespace

const fw::ModuleProfile& Profile() {
  static const fw::ModuleProfile profile = MakeProfile();
  return profile;
}

}  // namespace kq31

#include "modules/kq30/core/kq30_profile.h"

#include "modules/gateway/core/gateway_profile.h"

namespace kq30 {

namespace {

fw::ModuleProfile MakeProfile() {
  fw::ModuleProfile p = gw::GatewayProfile({kModuleName, kTypeCode, kTries});
  using gw::GatewayBlock;
  // Block 0: firmware up to 1.54 sends 64 bytes; the IPv6 tail reads as zero.
  fw::BlockLayout block0 = GatewayBlock(0, 80, 64);
  block0.fullFromFirmware = 155;
  block0.reducedBytes = 64;
  block0.clearBeforeStore = true;
  // The time server's block 4 holds the module clock: a node file does not
  // carry it. Of block 10 the file keeps the mask and three words.
  fw::BlockLayout block4 = GatewayBlock(4, 20, 56);
  block4.archiveBytes = 0;
  fw::BlockLayout block10 = GatewayBlock(10, 12, 46);
  block10.archiveBytes = 10;
  p.blocks = {
      block0,
      GatewayBlock(1, 336, 372),
      GatewayBlock(2, 644, 680),
      block4,
      GatewayBlock(6, 72, 108),
      GatewayBlock(8, 168, 172),
      GatewayBlock(9, 504, 540),
      block10,
      // Replies carry more than the record keeps.
      GatewayBlock(11, 128, 168),
      GatewayBlock(13, 84, 120),
      GatewayBlock(44, 1008, 1044),
  };
  p.readLists = {
      {0, {0, 1, 2, 6, 8, 9, 10, 11, 13}},
      {149, {0, 1, 2, 6, 9, 10, 11, 13, 44}},
      {153, {0, 1, 2, 4, 6, 9, 10, 11, 13, 44}},
  };
  p.nodeFile = {"mod", "KQ-30 Config File (*.mod)|*.mod||", gw::IDS_GW_TYPE_MISMATCH,
                gw::IDS_GW_FIRMWARE_MISMATCH};
  return p;
}

}  // namespace

const fw::ModuleProfile& Profile() {
  static const fw::ModuleProfile profile = MakeProfile();
  return profile;
}

}  // namespace kq30

#include "modules/kq32/core/kq32_profile.h"

#include "modules/gateway/core/gateway_profile.h"

namespace kq32 {

namespace {

fw::ModuleProfile MakeProfile() {
  fw::ModuleProfile p = gw::GatewayProfile({kModuleName, kTypeCode, kTries});
  // Block 0 has no IPv6 tail: a search reply gives all of its 64 bytes.
  p.searchBlock0Bytes = 64;
  // The archive leaves out block 0's last word; it keeps its value on a load.
  fw::BlockLayout block0 = gw::GatewayBlock(0, 64, 98);
  block0.archiveBytes = 62;
  // The EtherNet/IP connections; the node file carries their change mask twice.
  fw::BlockLayout block12 = gw::GatewayBlock(12, 184, 220);
  block12.archiveRepeatsFirstWord = true;
  p.blocks = gw::FamilyBlocks({1, 2, 6, 8, 9, 10, 11});
  p.blocks.insert(p.blocks.begin(), block0);
  p.blocks.push_back(block12);
  for (fw::BlockLayout& block : gw::FamilyBlocks({13, 44})) p.blocks.push_back(block);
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

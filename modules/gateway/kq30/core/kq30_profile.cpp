#include "modules/gateway/kq30/core/kq30_profile.h"

#include "modules/gateway/core/gateway_profile.h"

namespace kq30 {

namespace {

fw::ModuleProfile MakeProfile() {
  fw::ModuleProfile p = gw::GatewayProfile({kModuleName, kTypeCode, kTries});
  p.blocks = gw::FamilyBlocks({1, 2, 4, 6, 8, 9, 10, 11, 13, 44});
  p.blocks.insert(p.blocks.begin(), gw::Block0WithIpv6Tail());
  // The time server's block 4 holds the module clock: a node file does not carry it.
  for (fw::BlockLayout& block : p.blocks)
    if (block.id == 4) block.archiveBytes = 0;
  p.readLists = {
      {0, {0, 1, 2, 6, 8, 9, 10, 11, 13}},
      {149, {0, 1, 2, 6, 9, 10, 11, 13, 44}},
      {153, {0, 1, 2, 4, 6, 9, 10, 11, 13, 44}},
  };
  p.nodeFile = {"mod", "KQ-30 Config File (*.mod)|*.mod||", gw::IDS_GW_TYPE_MISMATCH,
                gw::IDS_GW_FIRMWARE_MISMATCH};
  // Only a load of the host's state resets the nodes' flags; a store keeps them.
  p.storeMarksNodesPresent = false;
  return p;
}

}  // namespace

const fw::ModuleProfile& Profile() {
  static const fw::ModuleProfile profile = MakeProfile();
  return profile;
}

}  // namespace kq30

#include "modules/gateway/kq31/core/kq31_profile.h"

#include "modules/gateway/core/gateway_profile.h"

namespace kq31 {

namespace {

fw::ModuleProfile MakeProfile() {
  fw::ModuleProfile p = gw::GatewayProfile({kModuleName, kTypeCode, kTries});
  // Block 4 travels whole; block 8 is kept for the node file, never read or written.
  p.blocks = gw::FamilyBlocks({1, 2, 4, 6, 8, 9, 10, 11, 13, 44});
  p.blocks.insert(p.blocks.begin(), gw::Block0WithIpv6Tail());
  for (std::uint16_t id : kMonitorAddressBlocks) {
    p.blocks.push_back(fw::GatewayBlock(id, kMonitorAddressBlockBytes, kMonitorAddressBlockBytes + 36));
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

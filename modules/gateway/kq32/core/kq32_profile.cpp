#include "modules/gateway/kq32/core/kq32_profile.h"

#include <limits>

#include "modules/framework/core/document/string_table.h"
#include "modules/gateway/core/gateway_profile.h"
#include "modules/gateway/core/gateway_strings.h"
#include "modules/gateway/kq32/core/kq32_strings.h"

namespace kq32 {

namespace {

fw::ModuleProfile MakeProfile() {
  fw::ModuleProfile p = gw::GatewayProfile({kModuleName, kTypeCode, kTries});
  // Block 0 has no IPv6 tail: a search reply gives all of its 64 bytes.
  p.searchBlock0Bytes = 64;
  // The archive leaves out block 0's last word; it keeps its value on a load.
  fw::BlockLayout block0 = fw::GatewayBlock(0, 64, 98);
  block0.archiveBytes = 62;
  // The EtherNet/IP connections; the node file carries their change mask twice.
  fw::BlockLayout block12 = fw::GatewayBlock(12, 184, 220);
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
  // A write or its read-back that hears nothing on Ethernet is not tried again.
  p.writeStopsAtSilence = true;
  // No device-server role: the monitor pages keep the serial slave's rule.
  p.pageFirmware.gatewayRoleWordFrom = std::numeric_limits<int>::max();
  p.stateKeepsPresentFlag = true;
  // The family's texts under KQ-32's own string numbers.
  p.messages = fw::MessagesOf(Kq32Strings());
  return p;
}

}  // namespace

const fw::ModuleProfile& Profile() {
  static const fw::ModuleProfile profile = MakeProfile();
  return profile;
}

}  // namespace kq32

#include "modules/kq32/core/kq32_profile.h"

#include <limits>

#include "modules/framework/core/document/string_table.h"
#include "modules/gateway/core/gateway_profile.h"
#include "modules/gateway/core/gateway_strings.h"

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
  // A write or its read-back that hears nothing on Ethernet is not tried again.
  p.writeStopsAtSilence = true;
  // No device-server role: the monitor pages keep the serial slave's rule.
  p.pageFirmware.gatewayRoleWordFrom = std::numeric_limits<int>::max();
  p.stateKeepsPresentFlag = true;
  // The family's texts under KQ-32's own string numbers.
  p.messages = {
      {fw::IDS_SEARCHING, {851, "\nKQ-32 searching..."}},
      {fw::IDS_INQUIRE_INFO, {852, "\nInquire module information..."}},
      {fw::IDS_CANNOT_OPEN_DEVICE, {854, "Cannot open the specified device"}},
      {fw::IDS_COMM_ERROR, {855, "Communication error"}},
      {fw::IDS_NOTHING_FOUND, {856, "No KQ-32 module found"}},
      {fw::IDS_MODIFY_FAILED, {858, "Modify failed"}},
      {fw::IDS_PASSWORD_INPUT_ERROR, {860, "Password input error"}},
      {fw::IDS_PROCESSING, {874, "Processing..."}},
      // The User Define page's checks.
      {gw::IDS_LISTEN_SAME_AS_COM2, {887, "Listen port can't same as COM2 (RS-485)"}},
      {gw::IDS_LISTEN_SAME_AS_COM1, {888, "Listen port can't same as COM1 (RS-232)"}},
      {gw::IDS_DEST_SAME_AS_COM2, {889, "IP and port can't same as COM2 (RS-485)"}},
      {gw::IDS_DEST_SAME_AS_COM1, {890, "IP and port can't same as COM1 (RS-232)"}},
      {gw::IDS_LISTEN_PORT_RANGE, {891, "Listen Port range in [1024-65535]"}},
      {gw::IDS_FIX_LENGTH_RANGE, {893, "Fix length range in [1-255]"}},
      {gw::IDS_DEST_PORT_RANGE, {989, "Destination Port range in [1024-65535]"}},
  };
  return p;
}

}  // namespace

const fw::ModuleProfile& Profile() {
  static const fw::ModuleProfile profile = MakeProfile();
  return profile;
}

}  // namespace kq32

#include "modules/kq20/core/kq20_profile.h"

#include "comm/wire/request_header.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/string_table.h"
#include "modules/kq20/core/kq20_strings.h"

namespace kq20 {

namespace {

fw::BlockLayout Card(std::uint16_t id, std::size_t size) {
  fw::BlockLayout b;
  b.id = id;
  b.size = size;
  b.minReply = fw::RequestHeader::kSize + size;
  return b;
}

fw::ModuleProfile MakeProfile() {
  fw::ModuleProfile p;
  p.name = kModuleName;
  p.typeCode = kTypeCode;
  // tries, settle after every send (a command too), retry pause, receive wait.
  p.timing = {3, 100, 100, 500, 3000};
  // A reply of 98 bytes carries block 0 without its two reserved bytes.
  fw::BlockLayout network = Card(kNetworkBlock, 64);
  network.minReply = 98;
  network.zeroFillsShortReply = true;
  // The host state keeps block 0 up to its last word.
  network.archiveBytes = 62;
  // Only a load of the host's state resets the nodes' flags; a store keeps them.
  p.storeMarksNodesPresent = false;
  p.blocks = {network,
              Card(kIpFilterBlock, 72),
              Card(kMonitorBlock, 168),
              Card(kCardBlock, 132),
              Card(kAlarmBlock, 1156),
              Card(kPermissionBlock, 68)};
  p.readLists = {{0, {0x00, 0x06, 0x08, 0x0B, 0x2A}},
                 {kPermissionFirmware, {0x00, 0x06, 0x08, 0x0B, 0x2A, 0x34}}};
  p.searchMinReply = 98;
  p.searchBlock0Bytes = 64;
  p.searchMaxRepliesPerPass = 254;
  p.writeFailedTriesPause = true;
  p.receiveCapacity = 1500;
  p.socketOptions = 3;
  // The framework's messages under KQ-20's own string numbers.
  p.messages = fw::MessagesOf(Kq20Strings());
  return p;
}

}  // namespace

const fw::ModuleProfile& Profile() {
  static const fw::ModuleProfile profile = MakeProfile();
  return profile;
}

}  // namespace kq20

#include "modules/controller/core/family_profile.h"

#include "modules/framework/core/document/string_table.h"

namespace ctl {

namespace {

// Three tries everywhere; no pause after a send, a command or a failed try
// (the read pause is the protocol's own), a two-second reply wait.
constexpr fw::ProtocolTiming kTiming{3, 0, 0, 0, 2000};

}  // namespace

fw::BlockLayout ControllerBlock(std::uint16_t id, std::size_t size, bool clear) {
  fw::BlockLayout b{id, size, size};
  b.zeroFillsShortReply = true;
  b.clearBeforeStore = clear;
  return b;
}

fw::ModuleProfile ControllerProfile(const char* name, std::uint16_t typeCode) {
  fw::ModuleProfile p;
  p.name = name;
  p.typeCode = typeCode;
  p.timing = kTiming;
  p.searchMinReply = 36;
  p.searchBlock0Bytes = 64;
  p.searchMaxRepliesPerPass = 255;
  // Every round asks again; a round ends at the first silence.
  p.searchResendsEachPass = true;
  p.remotePort = 20006;
  p.receiveCapacity = 1024;
  // The family's Data Exchange table words two of its messages its own way.
  p.messages = {
      {fw::IDS_ADDRESS_RANGE_HEX, {fw::IDS_ADDRESS_RANGE_HEX, "Address range in [0-FFFF]"}},
      {fw::IDS_IP_FORMAT, {fw::IDS_IP_FORMAT, "IP Address incorrect"}},
  };
  return p;
}

fw::ModuleProfile RtuFromFirmwareProfile(const char* name, std::uint16_t typeCode) {
  fw::ModuleProfile p = ControllerProfile(name, typeCode);
  p.blocks = {ControllerBlock(0, 64), ControllerBlock(6, 72), ControllerBlock(32, 492, true),
              ControllerBlock(41, 80, true)};
  p.readLists = {{0, {0, 6, 32}}, {kRtuMappingFromFirmware, {0, 6, 32, 41}}};
  return p;
}

}  // namespace ctl

#include "modules/controller/core/family_profile.h"

#include "modules/framework/core/document/string_table.h"

namespace ctl {

namespace {

// Three tries everywhere; no pause after a send, a command or a failed try
// (the read pause is the protocol's own), a two-second reply wait.
constexpr fw::ProtocolTiming kTiming{3, 0, 0, 0, 2000};

// A reply must reach the block's size counted with its header; what it does
// not carry of the block reads as zero, never as an earlier reply's bytes.
fw::BlockLayout Block(std::uint16_t id, std::size_t size, bool clear = false) {
  fw::BlockLayout b{id, size, size};
  b.zeroFillsShortReply = true;
  b.clearBeforeStore = clear;
  return b;
}

fw::ModuleProfile FamilyBase(const char* name, std::uint16_t typeCode) {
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

fw::ModuleProfile MakeKq50() {
  fw::ModuleProfile p = FamilyBase(kKq50Name, kKq50TypeCode);
  p.blocks = {Block(0, 64),  Block(1, 368),       Block(2, 260),       Block(6, 72),
              Block(32, 492, true), Block(41, 80, true), Block(46, 140), Block(51, 52)};
  p.readLists = {{0, {0, 1, 2, 6, 32, 41, 46, 51}}};
  return p;
}

fw::ModuleProfile MakeKq60(const char* name, std::uint16_t typeCode) {
  fw::ModuleProfile p = FamilyBase(name, typeCode);
  p.blocks = {Block(0, 64), Block(6, 72), Block(32, 492, true), Block(41, 80, true)};
  p.readLists = {{0, {0, 6, 32}}, {kRtuMappingFromFirmware, {0, 6, 32, 41}}};
  return p;
}

}  // namespace

const fw::ModuleProfile& Kq50Profile() {
  static const fw::ModuleProfile p = MakeKq50();
  return p;
}

const fw::ModuleProfile& Kq60Profile() {
  static const fw::ModuleProfile p = MakeKq60(kKq60Name, kKq60TypeCode);
  return p;
}

const fw::ModuleProfile& Kq61Profile() {
  static const fw::ModuleProfile p = MakeKq60(kKq61Name, kKq61TypeCode);
  return p;
}

bool RefusesSerialSearch(const fw::ModuleProfile& profile) {
  return profile.typeCode == kKq50TypeCode;
}

std::string NoSerialSearchText(const fw::ModuleProfile& profile) {
  return profile.name + " does not support RS-232 search";
}

}  // namespace ctl

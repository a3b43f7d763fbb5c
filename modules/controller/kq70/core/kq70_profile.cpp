#include "modules/controller/kq70/core/kq70_profile.h"

#include "modules/controller/core/ethernet_module_profile.h"

namespace kq70 {

namespace {

fw::ModuleProfile MakeProfile() {
  fw::ModuleProfile p = ctl::EthernetModuleProfile(kModuleName, kTypeCode);
  // Block 0 in the host project: the change mask, the three addresses and
  // the four words as numbers, the name and the password bytes as held.
  p.blocks[0].archiveNumbers = {{0, 4}, {36, 4}, {40, 4}, {44, 4}, {56, 2}, {58, 2}, {60, 2}, {62, 2}};
  // A block-32 reply of 480 bytes carries 444 of the 492; the rest reads
  // as zero, never as an earlier reply's bytes.
  fw::BlockLayout b32{32, 492, 480};
  b32.zeroFillsShortReply = true;
  b32.clearBeforeStore = true;
  p.blocks.push_back(b32);
  p.readLists = {{0, {0, 6, 32}}};
  return p;
}

}  // namespace

const fw::ModuleProfile& Profile() {
  static const fw::ModuleProfile p = MakeProfile();
  return p;
}

}  // namespace kq70

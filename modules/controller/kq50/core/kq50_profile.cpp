/*
 * Builds KQ-50's profile once, on first use, from the controller family's base, setting its own
 * blocks and read order.
 */
#include "modules/controller/kq50/core/kq50_profile.h"

#include "modules/controller/core/family_profile.h"

namespace kq50 {

namespace {

fw::ModuleProfile MakeProfile() {
  using ctl::ControllerBlock;
  fw::ModuleProfile p = ctl::ControllerProfile(kModuleName, kTypeCode);
  // Sizes are bytes without the 36-byte request header: block 6's 72 travels as a 108-byte UDP
  // write.
  p.blocks = {ControllerBlock(0, 64),        ControllerBlock(1, 368),
              ControllerBlock(2, 260),       ControllerBlock(6, 72),
              ControllerBlock(32, 492, true), ControllerBlock(41, 80, true),
              ControllerBlock(46, 140),      ControllerBlock(51, 52)};
  // Opening a node reads the blocks in this order.
  p.readLists = {{0, {0, 1, 2, 6, 32, 41, 46, 51}}};
  return p;
}

}  // namespace

const fw::ModuleProfile& Profile() {
  static const fw::ModuleProfile p = MakeProfile();
  return p;
}

}  // namespace kq50

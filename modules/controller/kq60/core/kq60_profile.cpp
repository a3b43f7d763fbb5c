/*
 * Builds the KQ-60 profile on the first call and returns that same object from then on.
 */
#include "modules/controller/kq60/core/kq60_profile.h"

#include "modules/controller/core/family_profile.h"

namespace kq60 {

const fw::ModuleProfile& Profile() {
  static const fw::ModuleProfile p = ctl::RtuFromFirmwareProfile(kModuleName, kTypeCode);
  return p;
}

}  // namespace kq60

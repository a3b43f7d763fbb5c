/*
 * Builds KQ-61's profile on the first call and returns that one object afterwards.
 */
#include "modules/controller/kq61/core/kq61_profile.h"

#include "modules/controller/core/family_profile.h"

namespace kq61 {

const fw::ModuleProfile& Profile() {
  static const fw::ModuleProfile p = ctl::RtuFromFirmwareProfile(kModuleName, kTypeCode);
  return p;
}

}  // namespace kq61

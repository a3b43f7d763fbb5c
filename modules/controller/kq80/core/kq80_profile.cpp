/*
 * Builds KQ-80's profile on the first call and returns that same object afterwards.
 */
#include "modules/controller/kq80/core/kq80_profile.h"

#include "modules/controller/core/ethernet_module_profile.h"

namespace kq80 {

const fw::ModuleProfile& Profile() {
  static const fw::ModuleProfile p = ctl::EthernetModuleProfile(kModuleName, kTypeCode);
  return p;
}

}  // namespace kq80

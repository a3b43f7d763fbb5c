// KQ-61: the family's document and view of a controller with RTU Mapping
// from firmware 1.60 (KQ-60's pages), on KQ-61's profile.
#include "modules/controller/kq61/core/kq61_profile.h"
#include "modules/controller/ui/rtu_from_firmware_module.h"
#include "modules/framework/ui/module_entry.h"

namespace kq61 {

using Module = ctl::RtuFromFirmwareModule<&Profile, kIpConfigChoices>;

}  // namespace kq61

QRV_DEVICE_MODULE_ENTRY(kq61::kModuleName, kq61::Module::Document, kq61::Module::View)

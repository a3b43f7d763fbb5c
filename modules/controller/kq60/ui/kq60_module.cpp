// KQ-60: the family's document and view of a controller with RTU Mapping
// from firmware 1.60, on KQ-60's profile.
#include "modules/controller/kq60/core/kq60_profile.h"
#include "modules/controller/ui/rtu_from_firmware_module.h"
#include "modules/framework/ui/module_entry.h"

namespace kq60 {

using Module = ctl::RtuFromFirmwareModule<&Profile, kIpConfigChoices>;

}  // namespace kq60

QRV_DEVICE_MODULE_ENTRY(kq60::kModuleName, kq60::Module::Document, kq60::Module::View)

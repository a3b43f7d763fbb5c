// The module library's one entry point.
#include "modules/framework/ui/module_entry.h"
#include "modules/gateway/kq32/core/kq32_profile.h"
#include "modules/gateway/kq32/ui/kq32_doc.h"
#include "modules/gateway/kq32/ui/kq32_view.h"

QRV_DEVICE_MODULE_ENTRY(kq32::kModuleName, kq32::CKQ32Doc, kq32::CKQ32View)

// The module library's one entry point.
#include "modules/framework/ui/module_entry.h"
#include "modules/gateway/kq30/core/kq30_profile.h"
#include "modules/gateway/kq30/ui/kq30_doc.h"
#include "modules/gateway/kq30/ui/kq30_view.h"

QRV_DEVICE_MODULE_ENTRY(kq30::kModuleName, kq30::CKQ30Doc, kq30::CKQ30View)

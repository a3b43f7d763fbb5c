// The module library's one entry point.
#include "modules/framework/ui/module_entry.h"
#include "modules/gateway/kq31/core/kq31_profile.h"
#include "modules/gateway/kq31/ui/kq31_doc.h"
#include "modules/gateway/kq31/ui/kq31_view.h"

QRV_DEVICE_MODULE_ENTRY(kq31::kModuleName, kq31::CKQ30Doc, kq31::CKQ30View)

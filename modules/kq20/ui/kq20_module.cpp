// The module library's one entry point.
#include "modules/framework/ui/module_entry.h"
#include "modules/kq20/core/kq20_profile.h"
#include "modules/kq20/ui/kq20_doc.h"
#include "modules/kq20/ui/kq20_view.h"

QRV_DEVICE_MODULE_ENTRY(kq20::kModuleName, kq20::CKQ20Doc, kq20::CKQ20View)

// The module library's one entry point.
#include "modules/kq40/core/kq40_profile.h"
#include "modules/framework/ui/module_entry.h"
#include "modules/kq40/ui/kq40_doc.h"
#include "modules/kq40/ui/kq40_view.h"

QRV_DEVICE_MODULE_ENTRY(kq40::kModuleName, kq40::CKQ40Doc, kq40::CKQ40View)

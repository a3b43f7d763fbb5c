// The module library's one entry point.
#include "modules/framework/ui/module_entry.h"
#include "modules/kq10/core/kq10_profile.h"
#include "modules/kq10/ui/kq10_doc.h"
#include "modules/kq10/ui/kq10_view.h"

QRV_DEVICE_MODULE_ENTRY(kq10::kModuleName, kq10::CKQ10Doc, kq10::CKQ10View)

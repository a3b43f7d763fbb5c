// The module library's one entry point.
#include "modules/framework/ui/module_entry.h"
#include "modules/kq90/core/kq90_profile.h"
#include "modules/kq90/ui/kq90_doc.h"
#include "modules/kq90/ui/kq90_view.h"

QRV_DEVICE_MODULE_ENTRY(kq90::kModuleName, kq90::CQRVDllDoc, kq90::CQRVDllView)

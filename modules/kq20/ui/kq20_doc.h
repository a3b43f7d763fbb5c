// The KQ-20 document: the framework's module document with Zentlink's
// module names and Halvo (the Modbus link to the drive) bound, on KQ-20's
// document core.
#pragma once

#include "modules/framework/ui/modbus_module_document.h"
#include "modules/kq20/core/kq20_document_core.h"

namespace kq20 {

class CKQ20Doc : public fw::ui::ModbusCoreDocument<CKQ20DocCore> {
 public:
  CKQ20Doc();
};

}  // namespace kq20

// The KQ-10 document: the framework's module document with Zentlink's
// module names and Halvo bound, on KQ-10's document core.
#pragma once

#include "modules/framework/ui/modbus_module_document.h"
#include "modules/kq10/core/kq10_document_core.h"

namespace kq10 {

class CKQ10Doc : public fw::ui::ModbusCoreDocument<CKQ10DocCore> {
 public:
  CKQ10Doc();
};

}  // namespace kq10

// The KQ-10 document: the framework's module document with Zentlink's
// module names and Halvo bound, on KQ-10's document core.
#pragma once

#include "modules/framework/ui/modbus_module_document.h"

namespace kq10 {

class CKQ10Doc : public fw::ui::ModbusModuleDocument {
 public:
  CKQ10Doc();

 protected:
  std::unique_ptr<fw::ModbusDocumentCore> MakeModbusCore(fw::DocumentServices services,
                                                           fw::ModbusServices modbus) override;
};

}  // namespace kq10

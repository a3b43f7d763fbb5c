// The KQ-20 document: the framework's module document with Zentlink's
// module names and Halvo (the Modbus link to the drive) bound, on KQ-20's
// document core.
#pragma once

#include "modules/framework/ui/modbus_module_document.h"

namespace kq20 {

class CKQ20Doc : public fw::ui::ModbusModuleDocument {
 public:
  CKQ20Doc();

 protected:
  std::unique_ptr<fw::ModbusDocumentCore> MakeModbusCore(fw::DocumentServices services,
                                                           fw::ModbusServices gateway) override;
};

}  // namespace kq20

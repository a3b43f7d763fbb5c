// The KQ-32 document: the gateway family's document with KQ-32's profile
// and its read pause.
#pragma once

#include "modules/gateway/ui/gateway_document.h"

namespace kq32 {

class CKQ32Doc : public gw::ui::GatewayDocument {
 public:
  CKQ32Doc();

 protected:
  std::unique_ptr<fw::ModbusDocumentCore> MakeModbusCore(fw::DocumentServices services,
                                                           fw::ModbusServices modbus) override;
};

}  // namespace kq32

// The KQ-10 document: the framework's module document with Zentlink's
// module names and Halvo bound, on KQ-10's document core.
#pragma once

#include "modules/gateway/ui/gateway_document.h"

namespace kq10 {

class CKQ10Doc : public gw::ui::GatewayDocument {
 public:
  CKQ10Doc();

 protected:
  std::unique_ptr<gw::GatewayDocumentCore> MakeGatewayCore(fw::DocumentServices services,
                                                           fw::ModbusServices modbus) override;
};

}  // namespace kq10

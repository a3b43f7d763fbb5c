#include "modules/gateway/kq32/ui/kq32_doc.h"

#include "modules/gateway/kq32/core/kq32_profile.h"
#include "modules/gateway/kq32/core/kq32_protocol.h"

namespace kq32 {

CKQ32Doc::CKQ32Doc() : gw::ui::GatewayDocument(kq32::Profile()) {}

std::unique_ptr<fw::ModbusDocumentCore> CKQ32Doc::MakeModbusCore(fw::DocumentServices services,
                                                                   fw::ModbusServices modbus) {
  return std::make_unique<gw::GatewayDocumentCore>(kq32::Profile(), std::move(services),
                                                   std::move(modbus), kq32::MakeProtocol);
}

}  // namespace kq32

// The gateway family's document core: the framework's Modbus document core
// on the gateway protocol.
#pragma once

#include "modules/framework/core/document/modbus_document_core.h"
#include "modules/framework/core/document/node_number.h"
#include "modules/gateway/core/gateway_protocol.h"

namespace gw {

// The order of the found gateways and the number under their icons.
using fw::NodeNumber;

class GatewayDocumentCore : public fw::ModbusDocumentCore {
 public:
  // A variant with rules of its own (KQ-32) hands in its protocol.
  GatewayDocumentCore(const fw::ModuleProfile& profile, fw::DocumentServices services,
                      fw::ModbusServices modbus, const ProtocolFactory& makeProtocol = nullptr)
      : fw::ModbusDocumentCore(profile, std::move(services), std::move(modbus),
                               makeProtocol ? makeProtocol
                                            : ProtocolFactory(fw::MakeProtocolOf<GatewayProtocol>)) {}
};

}  // namespace gw

// The KQ-10 document core: the gateway family's document (its Modbus side,
// the node flags that follow an opening, nodes in the order of the node
// number under their icons) on KQ-10's protocol.
#pragma once

#include <cstdint>

#include "modules/gateway/core/gateway_document_core.h"
#include "modules/gateway/core/node_number.h"

namespace kq10 {

// Header bytes 28-29, high byte first like every header field.
using gw::NodeNumber;

class CKQ10DocCore : public gw::GatewayDocumentCore {
 public:
  CKQ10DocCore(const fw::ModuleProfile& profile, fw::DocumentServices services,
               fw::ModbusServices modbus);

  // Of the current node's block 0x0B.
  bool HasUnknownExtensionModule();
};

}  // namespace kq10

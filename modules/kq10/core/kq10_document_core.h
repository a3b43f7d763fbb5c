// The KQ-10 document core: the framework's Modbus document core (its Modbus side,
// the node flags that follow an opening, nodes in the order of the node
// number under their icons) on KQ-10's protocol.
#pragma once

#include <cstdint>

#include "modules/framework/core/document/modbus_document_core.h"
#include "modules/framework/core/document/node_number.h"

namespace kq10 {

// Header bytes 28-29, high byte first like every header field.
using fw::NodeNumber;

class CKQ10DocCore : public fw::ModbusDocumentCore {
 public:
  CKQ10DocCore(const fw::ModuleProfile& profile, fw::DocumentServices services,
               fw::ModbusServices modbus);

  // Of the current node's block 0x0B.
  bool HasUnknownExtensionModule();
};

}  // namespace kq10

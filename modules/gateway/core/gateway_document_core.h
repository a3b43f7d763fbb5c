// The gateway family's document core: the framework's module document on
// the gateway protocol, with nodes in node-number order, the present flag
// following each opening of a node, and the Modbus session of the monitor pages.
#pragma once

#include <cstdint>

#include "modules/framework/core/document/module_document_core.h"

namespace gw {

class GatewayDocumentCore : public fw::ModuleDocumentCore {
 public:
  GatewayDocumentCore(const fw::ModuleProfile& profile, fw::DocumentServices services,
                      fw::ModbusServices modbus);

  // The node's flags follow the outcome: selected either way, present only
  // when its blocks were read.
  bool OpenNode(int index) override;

 protected:
  std::uint32_t SortKey(const fw::NodeRecord& node) const override;
};

}  // namespace gw

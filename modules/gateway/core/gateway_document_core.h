// The gateway family's document core: the framework's module document on
// the gateway protocol, with nodes in node-number order, the present flag
// following each opening of a node, and the Modbus session of the monitor pages.
#pragma once

#include <cstdint>

#include "modules/framework/core/document/module_document_core.h"

namespace gw {

class GatewayDocumentCore : public fw::ModuleDocumentCore {
 public:
  // A module that shares the gateway's Modbus side may run its own protocol.
  GatewayDocumentCore(const fw::ModuleProfile& profile, fw::DocumentServices services,
                      fw::ModbusServices modbus, const ProtocolFactory& makeProtocol = nullptr);

  // The node's flags follow the outcome: selected either way, present only
  // when its blocks were read.
  bool OpenNode(int index) override;

 protected:
  std::uint32_t SortKey(const fw::NodeRecord& node) const override;
  void OnSearchLinkFailed() override;
};

}  // namespace gw

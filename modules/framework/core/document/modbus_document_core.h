// The document core of a module with a Modbus side (the gateway family,
// KQ-10, KQ-20): the framework's module document on the module's protocol,
// with nodes in node-number order, the present flag following each opening
// of a node, and the Modbus session of the monitor pages.
#pragma once

#include <cstdint>

#include "modules/framework/core/document/module_document_core.h"

namespace fw {

class ModbusDocumentCore : public ModuleDocumentCore {
 public:
  ModbusDocumentCore(const ModuleProfile& profile, DocumentServices services,
                     ModbusServices modbus, const ProtocolFactory& makeProtocol);

  // The node's flags follow the outcome: selected either way, present only
  // when its blocks were read.
  bool OpenNode(int index) override;

 protected:
  std::uint32_t SortKey(const NodeRecord& node) const override;
  void OnSearchLinkFailed() override;
};

}  // namespace fw

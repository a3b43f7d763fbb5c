#include "modules/framework/core/document/modbus_document_core.h"

#include <string>

#include "modules/framework/core/document/node_number.h"
#include "modules/framework/core/document/string_table.h"

namespace fw {

namespace {

// The monitor pages poll over Modbus: these documents always have a session.
DocumentServices WithModbus(DocumentServices services, ModbusServices modbus) {
  services.modbus.emplace(std::move(modbus));
  return services;
}

}  // namespace

ModbusDocumentCore::ModbusDocumentCore(const ModuleProfile& profile, DocumentServices services,
                                       ModbusServices modbus, const ProtocolFactory& makeProtocol)
    : ModuleDocumentCore(profile, WithModbus(std::move(services), std::move(modbus)), makeProtocol) {}

std::uint32_t ModbusDocumentCore::SortKey(const NodeRecord& node) const {
  return NodeNumber(node.header);
}

void ModbusDocumentCore::OnSearchLinkFailed() {
  ShowMessage(IDS_COMM_ERROR);  // in the module's own words where it has them
}

bool ModbusDocumentCore::OpenNode(int index) {
  const bool opened = ModuleDocumentCore::OpenNode(index);
  if (index < 0 || index >= Nodes().Count()) return opened;
  NodeRecord& node = Nodes()[index];
  node.selected = 1;
  // A read that failed leaves no current node; a link that did not open
  // leaves the node as it was drawn.
  if (opened) {
    node.present = 1;
  } else if (Nodes().CurrentIndex() < 0) {
    node.present = 0;
  }
  return opened;
}

}  // namespace fw

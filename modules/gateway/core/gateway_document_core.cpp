#include "modules/gateway/core/gateway_document_core.h"

#include <string>

#include "modules/framework/core/document/string_table.h"
#include "modules/gateway/core/gateway_protocol.h"
#include "modules/gateway/core/node_number.h"

namespace gw {

namespace {

// The monitor pages poll over Modbus: the family's documents always have a session.
fw::DocumentServices WithModbus(fw::DocumentServices services, fw::ModbusServices modbus) {
  services.modbus.emplace(std::move(modbus));
  return services;
}

}  // namespace

GatewayDocumentCore::GatewayDocumentCore(const fw::ModuleProfile& profile,
                                         fw::DocumentServices services, fw::ModbusServices modbus,
                                         const ProtocolFactory& makeProtocol)
    : fw::ModuleDocumentCore(profile, WithModbus(std::move(services), std::move(modbus)),
                             makeProtocol ? makeProtocol : ProtocolFactory(fw::MakeProtocolOf<GatewayProtocol>)) {}

std::uint32_t GatewayDocumentCore::SortKey(const fw::NodeRecord& node) const {
  return NodeNumber(node.header);
}

void GatewayDocumentCore::OnSearchLinkFailed() {
  ShowMessage(fw::IDS_COMM_ERROR);  // in the module's own words where it has them
}

bool GatewayDocumentCore::OpenNode(int index) {
  const bool opened = fw::ModuleDocumentCore::OpenNode(index);
  if (index < 0 || index >= Nodes().Count()) return opened;
  fw::NodeRecord& node = Nodes()[index];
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

}  // namespace gw

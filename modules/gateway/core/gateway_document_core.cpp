#include "modules/gateway/core/gateway_document_core.h"

#include <string>

#include "modules/framework/core/document/string_table.h"
#include "modules/gateway/core/gateway_protocol.h"
#include "modules/gateway/core/node_number.h"

namespace gw {

namespace {

std::unique_ptr<fw::ModuleConfigProtocol> MakeProtocol(const fw::ModuleProfile& profile,
                                                       fw::NodeTable& nodes,
                                                       fw::ProtocolServices services) {
  return std::make_unique<GatewayProtocol>(profile, nodes, services);
}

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
                             makeProtocol ? makeProtocol : ProtocolFactory(MakeProtocol)) {}

std::uint32_t GatewayDocumentCore::SortKey(const fw::NodeRecord& node) const {
  return NodeNumber(node.header);
}

void GatewayDocumentCore::OnSearchLinkFailed() {
  // Under the variant's own string number where it has one.
  ShowMessage(fw::IDS_COMM_ERROR);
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

#include "modules/kq10/core/kq10_document_core.h"

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/kq10/core/kq10_protocol.h"
#include "modules/kq10/core/module_status.h"

namespace kq10 {

namespace {

constexpr std::size_t kNodeNumberOffset = 28;

std::unique_ptr<fw::ModuleConfigProtocol> MakeProtocol(const fw::ModuleProfile& profile,
                                                       fw::NodeTable& nodes,
                                                       fw::ProtocolServices services) {
  return std::make_unique<CKQ10Protocol>(profile, nodes, services);
}

}  // namespace

std::uint16_t NodeNumber(const fw::RequestHeader& header) {
  return fw::GetBE16(header.data() + kNodeNumberOffset);
}

CKQ10DocCore::CKQ10DocCore(const fw::ModuleProfile& profile, fw::DocumentServices services,
                           fw::ModbusServices modbus)
    : gw::GatewayDocumentCore(profile, std::move(services), std::move(modbus), MakeProtocol) {}

// The label shows the number big-endian; the order follows the label.
std::uint32_t CKQ10DocCore::SortKey(const fw::NodeRecord& node) const {
  return NodeNumber(node.header);
}

bool CKQ10DocCore::HasUnknownExtensionModule() {
  const fw::NodeRecord* node = Nodes().Current();
  return node && kq10::HasUnknownExtensionModule(*node);
}

}  // namespace kq10

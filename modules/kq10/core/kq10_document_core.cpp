/*
 * Ties the framework's Modbus document core to CKQ10Protocol and adds one query on the current
 * node.
 */
#include "modules/kq10/core/kq10_document_core.h"

#include "modules/kq10/core/kq10_protocol.h"
#include "modules/kq10/core/module_status.h"

namespace kq10 {

CKQ10DocCore::CKQ10DocCore(const fw::ModuleProfile& profile, fw::DocumentServices services,
                           fw::ModbusServices modbus)
    : fw::ModbusDocumentCore(profile, std::move(services), std::move(modbus),
                              fw::MakeProtocolOf<CKQ10Protocol>) {}

bool CKQ10DocCore::HasUnknownExtensionModule() {
  const fw::NodeRecord* node = Nodes().Current();
  // False without a current node. The kq10:: prefix reaches the free function, since the bare name
  // would find this member.
  return node && kq10::HasUnknownExtensionModule(*node);
}

}  // namespace kq10

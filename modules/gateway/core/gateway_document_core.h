// The gateway family's document core: the framework's module document on
// the gateway protocol, with nodes in node-number order, the present flag
// following each opening of a node, and the Modbus link of the monitor pages.
#pragma once

#include <cstdint>
#include <functional>

#include "modules/framework/core/module_document_core.h"
#include "modules/gateway/core/modbus_link.h"

namespace gw {

struct GatewayServices {
  ModbusLink& modbus;
  // The communication library's remote address (network byte order), which
  // the Modbus link borrows while it is open.
  std::function<void(std::uint32_t addrNetworkOrder)> setRemoteIPAddr;
};

class GatewayDocumentCore : public fw::ModuleDocumentCore {
 public:
  // A module that shares the gateway's Modbus side may run its own protocol.
  GatewayDocumentCore(const fw::ModuleProfile& profile, fw::DocumentServices services,
                      GatewayServices gateway, const ProtocolFactory& makeProtocol = nullptr);

  // The node's flags follow the outcome: selected either way, present only
  // when its blocks were read.
  bool OpenNode(int index) override;

  // The link of the device monitors to the current node: Modbus TCP to the
  // node's address (the library's remote address saved meanwhile) or
  // Modbus RTU on the configured COM port. 904 when it does not open.
  bool OpenModbusLink();
  bool CloseModbusLink();

  std::uint32_t SavedRemoteIPAddr() const { return m_savedRemote; }
  // The monitor pages' requests go over the link opened above.
  ModbusLink& Modbus() { return m_gw.modbus; }

 protected:
  std::uint32_t SortKey(const fw::NodeRecord& node) const override;
  void OnSearchLinkFailed() override;

 private:
  GatewayServices m_gw;
  std::uint32_t m_savedRemote = 0xFFFFFFFF;
};

}  // namespace gw

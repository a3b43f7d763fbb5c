#include "modules/gateway/core/gateway_document_core.h"

#include <arpa/inet.h>

#include <string>

#include "modules/framework/core/string_table.h"
#include "modules/gateway/core/gateway_protocol.h"
#include "modules/gateway/core/node_number.h"

namespace gw {

namespace {

constexpr int kModbusBaud = 19200;
constexpr int kModbusRtu = 1;

std::unique_ptr<fw::ModuleConfigProtocol> MakeProtocol(const fw::ModuleProfile& profile,
                                                       fw::NodeTable& nodes,
                                                       fw::ProtocolServices services) {
  return std::make_unique<GatewayProtocol>(profile, nodes, services);
}

}  // namespace

GatewayDocumentCore::GatewayDocumentCore(const fw::ModuleProfile& profile,
                                         fw::DocumentServices services, GatewayServices gateway,
                                         const ProtocolFactory& makeProtocol)
    : fw::ModuleDocumentCore(profile, std::move(services),
                             makeProtocol ? makeProtocol : ProtocolFactory(MakeProtocol)),
      m_gw(std::move(gateway)) {}

std::uint32_t GatewayDocumentCore::SortKey(const fw::NodeRecord& node) const {
  return NodeNumber(node.header);
}

void GatewayDocumentCore::OnSearchLinkFailed() {
  Services().ui.MessageBox(fw::IDS_COMM_ERROR, fw::LoadString(fw::IDS_COMM_ERROR));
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

bool GatewayDocumentCore::OpenModbusLink() {
  fw::DocumentServices& s = Services();
  int result;
  switch (s.link.GetCommType()) {
    case fw::kLinkEthernet: {
      const fw::NodeRecord* node = Nodes().Current();
      if (!node) return false;
      const std::uint32_t address = htonl(node->IpAddress());
      result = m_gw.modbus.OpenModbusTCPSocket(address);
      if (result >= 0) {
        m_savedRemote = s.link.GetRemoteIPAddr();
        m_gw.setRemoteIPAddr(address);
      }
      break;
    }
    case fw::kLinkSerial: {
      // The whole name: ports above 9 keep their number.
      const std::string port = "COM" + std::to_string(s.link.GetCOMPortNum());
      result = m_gw.modbus.OpenModbusSerial(port.c_str(), kModbusBaud, 8, 'N', 1, kModbusRtu);
      break;
    }
    default:
      return false;
  }
  if (result < 0) {
    ShowMessage(fw::IDS_CANNOT_OPEN_DEVICE);
    return false;
  }
  return true;
}

bool GatewayDocumentCore::CloseModbusLink() {
  switch (Services().link.GetCommType()) {
    case fw::kLinkSerial:
      m_gw.modbus.CloseSerial();
      return true;
    case fw::kLinkEthernet:
      m_gw.modbus.CloseSocket();
      m_gw.setRemoteIPAddr(htonl(m_savedRemote));
      return true;
    default:
      return false;
  }
}

}  // namespace gw

// The network half of the Basic page of the modules with a Modbus side (KQ-10,
// KQ-20): the name and IPv4 values of block 0 under their shared control
// ids, their change handlers, and Refresh, which reads block 0 once while a
// DHCP server has given no address. The module keeps what is its own: how
// the IP configuration reads and marks, and how block 0 is stored.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/document/string_table.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/pages/network_settings.h"

namespace fw {

// What the panel's network controls move and call; the page is its owner.
class NetworkFields {
 public:
  enum NetworkControlId : int {
    IDC_NAME = 1050,
    IDC_IP_CONFIG = 1058,
    IDC_NETMASK = 1059,
    IDC_GATEWAY = 1060,
    IDC_IP = 1061,
    IDC_REFRESH = 1062,
  };

  virtual ~NetworkFields() = default;

  // Change handlers.
  virtual void OnNameChanged() = 0;
  virtual void OnIpChanged() = 0;
  virtual void OnNetmaskChanged() = 0;
  virtual void OnGatewayChanged() = 0;
  virtual void OnIpConfigChanged() = 0;
  virtual void OnRefresh() = 0;

  // The exchanged values.
  std::string m_name;
  int m_ipConfig = 0;                                     // 0 static
  std::uint32_t m_ip = 0, m_netmask = 0, m_gateway = 0;  // first octet in the top byte
};

// Page is the module's settings page base; block 0 is its first block.
template <class Page>
class NetworkFieldsPage : public Page, public NetworkFields {
 public:
  using Page::Page;

  void OnNameChanged() override { this->OnFieldChanged(0, network_bits::kName); }
  void OnIpChanged() override { this->OnFieldChanged(0, network_bits::kIp); }
  void OnNetmaskChanged() override { this->OnFieldChanged(0, network_bits::kNetmask); }
  void OnGatewayChanged() override { this->OnFieldChanged(0, network_bits::kGateway); }

  // A link that does not open is told; the page shows the node either way.
  void OnRefresh() override {
    ModuleDocumentCore* doc = this->Document();
    if (!doc || !this->CurrentNode()) return;
    if (!RefreshBlock0(*doc)) this->Message(IDS_COMM_ERROR);
    this->LoadFromRecord();
  }

 protected:
  // The node's name and its three addresses from block 0 (at least 60
  // bytes, checked by the caller); Refresh is offered while the address
  // is 0.0.0.0.
  void LoadNetworkAddresses(const NodeRecord& node, std::span<const std::uint8_t> block0) {
    m_name = node.NodeName();
    m_ip = GetBE32(&block0[kBlock0IpOffset]);
    m_netmask = GetBE32(&block0[kBlock0IpOffset + 4]);
    m_gateway = GetBE32(&block0[kBlock0IpOffset + 8]);
    this->ShowPageControl(IDC_REFRESH, m_ip == 0);
  }
};

}  // namespace fw

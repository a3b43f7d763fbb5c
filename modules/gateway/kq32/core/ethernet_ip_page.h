// The "EtherNet/IP" page: the four connections of block 12 in three grids.
// They may be edited only while the gateway is a serial slave whose
// application protocol is not Modbus/TCP; an edited row sets its
// connection's bit, and Apply writes all four connections under that mask.
#pragma once

#include <cstdint>

#include "modules/framework/core/document/string_table.h"
#include "modules/framework/core/pages/settings_page.h"
#include "modules/gateway/kq32/core/ethernet_ip_grids.h"

namespace kq32 {

class CEthernetIPDlg : public fw::SettingsPage {
 public:
  static constexpr int kDialogId = 610;
  // The application protocol word of block 0 that locks the connections.
  static constexpr std::size_t kAppProtocolOffset = 60;
  static constexpr std::uint16_t kModbusTcp = 1;

  CEthernetIPDlg();

  MyCug4& Parameters() { return m_params; }
  MyCug4_1& Instances() { return m_instances; }
  MyCug4_2& Statuses() { return m_statuses; }
  bool GridsEditable() const { return m_params.IsEditable(); }

  // A grid's message 0x4CC: the row's connection changed.
  void OnGridChanged(int row);

 protected:
  void LoadValues(const fw::NodeRecord& node) override;
  void StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) override;
  void OnDeviceLinkFailed() override { Message(fw::IDS_COMM_ERROR); }

 private:
  MyCug4 m_params;
  MyCug4_1 m_instances;
  MyCug4_2 m_statuses;
};

}  // namespace kq32

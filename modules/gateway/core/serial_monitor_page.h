// The "Monitor" page of gateways up to firmware 1.48: the points watched as
// serial master (block 8, MyCug2) and the station relay table used as
// serial slave (block 9, MyCug3). The serial role decides which of the two
// tables may be edited; a locked or "User Define" gateway locks both.
#pragma once

#include "modules/gateway/core/gateway_block_page.h"
#include "modules/gateway/core/serial_monitor_grid.h"
#include "modules/gateway/core/serial_relay_grid.h"

namespace gw {

class CMonitorDlg : public GatewayBlockPage {
 public:
  static constexpr int kDialogId = 605;
  enum ControlId : int { IDC_MASTER_GRID = 1356, IDC_SLAVE_GRID = 1357 };
  static constexpr std::uint16_t kMasterBlock = 8, kSlaveBlock = 9;
  static constexpr std::uint32_t kBitListChanged = 0x80000000, kWordListChanged = 0x40000000;
  static constexpr std::uint32_t kRelayChanged = 0x80000000;
  // Block 0: the device's own word that lets the relay table be edited.
  static constexpr std::size_t kRelayAllowedOffset = 60;

  CMonitorDlg();

  bool OnSetActive() override;
  bool StoreToRecord() override;
  // 0x4CA from MyCug2 and 0x4CB from MyCug3.
  int OnMasterGridChanged(int column);
  int OnSlaveGridChanged();

  MyCug2& MasterGrid() { return m_master; }
  MyCug3& SlaveGrid() { return m_slave; }

 protected:
  void LoadValues(const fw::NodeRecord& node) override;
  void StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) override;

 private:
  // 1 locks both tables, 0 lets the serial role decide.
  int LockState(const fw::NodeRecord& node) const;
  bool TemplateCurrent() const;

  MyCug2 m_master;
  MyCug3 m_slave;
};

}  // namespace gw

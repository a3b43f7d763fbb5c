// The "Slave Mode" page: the relay table MyCug3_1 (block 9), which tells the
// gateway as serial slave to which IP address each station's data goes.
// The serial word decides whether the table may be edited.
#pragma once

#include <optional>

#include "modules/gateway/core/gateway_block_page.h"
#include "modules/gateway/core/relay_grid.h"

namespace gw {

class CRelayDlg : public GatewayBlockPage {
 public:
  static constexpr int kDialogId = 604;
  enum ControlId : int { IDC_GRID = 1357 };
  static constexpr std::uint16_t kBlock = 9;
  static constexpr std::uint32_t kTableChanged = 0x80000000;
  // From 1.55 the device-server bit joins the serial role.
  static constexpr int kModeWordFirmware = 155;

  CRelayDlg();

  // 0x4CB from the grid.
  int OnGridChanged();
  MyCug3_1& Grid() { return m_grid; }

  // Whether the serial word lets the table be edited; nullopt leaves the
  // grid's flag as it is.
  static std::optional<bool> TableEditable(std::uint16_t serialWord, int firmwareNumber);

 protected:
  void LoadValues(const fw::NodeRecord& node) override;
  void StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) override;

 private:
  MyCug3_1 m_grid;
};

}  // namespace gw

// The "Slave Mode" page: the relay table MyCug3_1 (block 9), which tells the
// gateway as serial slave to which IP address each station's data goes.
// The serial word decides whether the table may be edited.
#pragma once

#include <optional>

#include "modules/gateway/core/gateway_block_page.h"
#include "modules/gateway/core/relay_grid.h"

namespace gw {

// How a variant's Slave Mode page differs from the family's.
struct RelayRules {
  // The EtherNet/IP gateway: a Modbus/TCP serial slave edits the table; a
  // device node also locks it for a User Define port, a refused last reply
  // (0x8005, 0x8007) or a pending login; no firmware distinction.
  bool applicationProtocol = false;
  // The string numbers of the grid's station and address messages.
  int stationRangeId = IDS_RELAY_STATION_RANGE, ipFormatId = IDS_RELAY_IP_FORMAT;
};

class CRelayDlg : public GatewayBlockPage {
 public:
  static constexpr int kDialogId = 604;
  enum ControlId : int { IDC_GRID = 1357 };
  static constexpr std::uint16_t kBlock = 9;
  static constexpr std::uint32_t kTableChanged = 0x80000000;
  // From 1.55 the device-server bit joins the serial role.
  static constexpr int kModeWordFirmware = 155;

  explicit CRelayDlg(RelayRules rules = {});
  const RelayRules& Rules() const { return m_rules; }

  // 0x4CB from the grid.
  int OnGridChanged();
  MyCug3_1& Grid() { return m_grid; }

  // Whether the serial word lets the table be edited; nullopt leaves the
  // grid's flag as it is.
  static std::optional<bool> TableEditable(std::uint16_t serialWord, int firmwareNumber);
  // The EtherNet/IP gateway's rule for a node (template or device).
  static std::optional<bool> ApplicationProtocolEditable(const fw::NodeRecord& node, bool isTemplate);
  // Block 0's application protocol word, and its Modbus/TCP value.
  static constexpr std::size_t kAppProtocolOffset = 60;
  static constexpr std::uint16_t kModbusTcp = 1;
  static constexpr std::uint16_t kRefusedStatuses[] = {0x8005, 0x8007};

 protected:
  void LoadValues(const fw::NodeRecord& node) override;
  void StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) override;

 private:
  MyCug3_1 m_grid;
  RelayRules m_rules;
};

}  // namespace gw

/*
 * Ties the relay table to its block and works out from a node whether it may be edited. LoadValues
 * picks one of two rules by m_rules, passes the answer to the grid and then loads the rows. Grid
 * changes come back through OnGridChanged, which marks the block changed, and StoreBlock lets the
 * grid write it.
 */
#include "modules/gateway/core/relay_page.h"

#include "comm/wire/byte_order.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/document/serial_word.h"

namespace gw {

CRelayDlg::CRelayDlg(RelayRules rules)
    : GatewayBlockPage(kDialogId, "Slave Mode"), m_rules(rules) {
  m_grid.SetMessageIds(rules.stationRangeId, rules.ipFormatId);
  AddBlock(kBlock, kTableChanged);
  // The callback captures this, so the page must stay at one address while the grid can notify.
  m_grid.SetNotify(MyCug3_1::kMessage, [this](int, int, int) { OnGridChanged(); });
}

int CRelayDlg::OnGridChanged() {
  OnFieldChanged(0, kTableChanged);
  return 1;
}

std::optional<bool> CRelayDlg::TableEditable(std::uint16_t serialWord, int firmwareNumber) {
  const fw::SerialWord word(serialWord);
  // Firmware number 154 is judged by the slave bit alone, 155 and up by the master mode below.
  if (firmwareNumber < kModeWordFirmware) return !word.AnyUserDefine() && word.SerialSlave();
  if (word.AnyUserDefine()) return false;
  switch (word.MasterMode()) {
    case 1: return true;
    case 3: return std::nullopt;
    default: return false;  // serial master or device server
  }
}

std::optional<bool> CRelayDlg::ApplicationProtocolEditable(const fw::NodeRecord& node,
                                                           bool isTemplate) {
  const fw::SerialWord word = fw::SerialWordOf(node);
  const auto b0 = node.Block(0);
  // The size test comes first, as the word occupies bytes 60 and 61.
  const bool modbusTcp =
      b0.size() >= kAppProtocolOffset + 2 && fw::GetBE16(&b0[kAppProtocolOffset]) == kModbusTcp;
  const bool slaveOnModbusTcp = word.SerialSlave() && modbusTcp;
  // A template is judged by its settings alone; the checks below concern a device's reply and
  // login.
  if (isTemplate) return slaveOnModbusTcp;
  if (word.AnyUserDefine()) return false;
  for (std::uint16_t status : kRefusedStatuses)
    if (node.header.CommandOrStatus() == status) return false;
  switch (node.header.LoginState()) {
    case 0: return slaveOnModbusTcp;
    case fw::kLoginRequired: return false;
    default: return std::nullopt;
  }
}

void CRelayDlg::LoadValues(const fw::NodeRecord& node) {
  // Without a document the node is treated as a device.
  const bool isTemplate =
      Document() && Document()->Nodes().CurrentIndex() == fw::NodeTable::kTemplateIndex;
  const auto editable = m_rules.applicationProtocol
                            ? ApplicationProtocolEditable(node, isTemplate)
                            : TableEditable(fw::SerialWordOf(node).Value(), FirmwareNumber());
  // An unset answer keeps the grid's earlier flag; the rows are loaded either way.
  if (editable) {
    m_grid.SetEditable(*editable);
  }
  m_grid.Load(node.Block(kBlock));
}

void CRelayDlg::StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) {
  if (id == kBlock) m_grid.Store(block);
}

}  // namespace gw

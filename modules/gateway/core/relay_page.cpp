#include "modules/gateway/core/relay_page.h"

#include "modules/framework/core/document/node_record.h"
#include "modules/gateway/core/serial_word.h"

namespace gw {

CRelayDlg::CRelayDlg() : GatewayBlockPage(kDialogId, "Slave Mode") {
  AddBlock(kBlock, kTableChanged);
  m_grid.SetNotify(MyCug3_1::kMessage, [this](int, int, int) { OnGridChanged(); });
}

int CRelayDlg::OnGridChanged() {
  OnFieldChanged(0, kTableChanged);
  return 1;
}

std::optional<bool> CRelayDlg::TableEditable(std::uint16_t serialWord, int firmwareNumber) {
  const SerialWord word(serialWord);
  if (firmwareNumber < kModeWordFirmware) return !word.AnyUserDefine() && word.SerialSlave();
  if (word.AnyUserDefine()) return false;
  switch (word.MasterMode()) {
    case 1: return true;
    case 3: return std::nullopt;
    default: return false;  // serial master or device server
  }
}

void CRelayDlg::LoadValues(const fw::NodeRecord& node) {
  if (const auto editable = TableEditable(SerialWordOf(node).Value(), FirmwareNumber())) {
    m_grid.SetEditable(*editable);
  }
  m_grid.Load(node.Block(kBlock));
}

void CRelayDlg::StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) {
  if (id == kBlock) m_grid.Store(block);
}

}  // namespace gw

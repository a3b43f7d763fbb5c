/*
 * Edits the enable flag, the condition code and the transfer table that share one block.
 * LoadValues reads the two header fields, switches the controls and then lets the grid load its
 * own part. StoreToRecord rebuilds the block in the protocol's work record in layers: the node's
 * held bytes, the page's fields, the grid's rows and last the change mask.
 */
#include "modules/framework/core/pages/data_exchange_table_page.h"

#include <algorithm>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/document/string_table.h"

namespace fw {

CDataExch1Dlg::CDataExch1Dlg(int entries)
    : TransferTablePage(kDialogId, "Data Exchange", kAllFields, kConditionBit, entries) {}

void CDataExch1Dlg::LoadValues(const NodeRecord& node) {
  const auto block = node.Block(MyCug2::kBlock);
  if (block.size() < MyCug2::kBlockSize) return;
  m_enable = GetBE16(block.data() + kEnableOffset) != 0;
  const int selection = ConditionSelection(GetBE16(block.data() + kConditionOffset));
  // A code outside the list gives -1 and leaves the present selection alone.
  if (selection >= 0) m_condition = selection;
  UpdateEnableControls();
  m_grid.LoadFromRecord();
}

int CDataExch1Dlg::ConditionSelection(int code) const {
  if (code == kConditionCodes[0]) return 0;
  if (code == kConditionCodes[1]) return 1;
  return -1;
}

// Bounds are checked before the array is indexed, so a missing selection comes back as -1, which
// StoreToRecord takes as "write no code".
int CDataExch1Dlg::ConditionCode(int selection) const {
  return selection == 0 || selection == 1 ? kConditionCodes[selection] : -1;
}

void CDataExch1Dlg::UpdateEnableControls() {
  auto all = [this](bool box, bool rest) {
    EnableControl(IDC_ENABLE, box);
    for (int id : {IDC_CONDITION, IDC_IMPORT, IDC_EXPORT}) EnableControl(id, rest);
    m_grid.SetColumnStyle(rest);
  };
  if (FirmwareNumber() < ModuleFirmware().tableSwitchFrom) return all(true, true);  // nothing is switched
  const NodeRecord* node = CurrentNode();
  // Without a current node the span is empty, fails the size test below and leaves the controls as
  // they are.
  const auto block0 = node ? node->Block(0) : std::span<const std::uint8_t>();
  if (block0.size() < kProtocolSelectOffset + 2) return;
  switch (GetBE16(block0.data() + kProtocolSelectOffset)) {
    case 0: return all(false, false);
    // The check box stays usable while the other controls and the grid's column style follow it.
    case 1: return all(true, m_enable);
    default: return;  // an unknown protocol changes nothing
  }
}

bool CDataExch1Dlg::StoreToRecord() {
  if (!UpdateData(true) || !Document()) return false;
  auto block = Document()->Protocol().WorkRecord().Block(MyCug2::kBlock);
  if (block.size() < MyCug2::kBlockSize) return false;
  // What the page does not edit goes back as the node holds it.
  const NodeRecord* node = CurrentNode();
  const auto held = node ? node->Block(MyCug2::kBlock) : std::span<const std::uint8_t>();
  if (held.size() == block.size()) {
    std::copy(held.begin(), held.end(), block.begin());
  } else {
    // With no held block of the same size there is nothing to keep, so the block starts from zeros
    // rather than from what the work record held before.
    std::fill(block.begin(), block.end(), 0);
  }
  PutBE16(block.data() + kEnableOffset, m_enable ? 1 : 0);
  // Without a selection the device's code stays as it is.
  if (const int code = ConditionCode(m_condition); code >= 0)
    PutBE16(block.data() + kConditionOffset, static_cast<std::uint16_t>(code));
  if (!m_grid.StoreToRecord()) return false;
  // The mask takes bytes 0-3 and is written after the grid has succeeded, replacing the mask word
  // that came along with the held copy.
  PutBE32(block.data(), Mask(0));
  return true;
}

}  // namespace fw

/*
 * Connects the MELSEC page's switch, condition and mapping grid with block 45. Loading fills the
 * members, sets what may be edited, then lets the grid read its rows. Storing starts from the
 * node's copy of the block and lays the page's values over it. What may be edited depends on the
 * firmware number and on the protocol selected in block 0.
 */
#include "modules/kq40/core/melsec_page.h"

#include <algorithm>

#include "modules/kq40/core/basic_page.h"
#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/document/string_table.h"

namespace kq40 {

CDataExch2Dlg::CDataExch2Dlg()
    : TransferTablePage(kDialogId, "MELSEC Protocol", kAllFields, kConditionBit) {}

void CDataExch2Dlg::LoadValues(const fw::NodeRecord& node) {
  const auto block = node.Block(MyCug4::kBlock);
  if (block.size() < MyCug4::kBlockSize) return;
  // Set before UpdateEnableControls, which reads it to unlock the condition and the grid.
  m_enable = fw::GetBE16(block.data() + kEnableOffset) != 0;
  // Another code leaves the selection as it is.
  const int condition = fw::GetBE16(block.data() + kConditionOffset);
  if (condition == kConditionCodes[0]) m_condition = 0;
  if (condition == kConditionCodes[1]) m_condition = 1;
  UpdateEnableControls();
  m_grid.LoadFromRecord();
}

void CDataExch2Dlg::UpdateEnableControls() {
  auto set = [this](bool box, bool rest, bool files) {
    EnableControl(IDC_ENABLE, box);
    EnableControl(IDC_CONDITION, rest);
    EnableControl(IDC_IMPORT, files);
    EnableControl(IDC_EXPORT, files);
    m_grid.SetColumnStyle(rest);
  };
  // At this firmware number or below only import and export are available; block 0 is not
  // consulted.
  if (FirmwareNumber() <= kNoSwitchFirmware) return set(false, false, true);
  const fw::NodeRecord* node = CurrentNode();
  const auto block0 = node ? node->Block(0) : std::span<const std::uint8_t>();
  if (block0.size() < kProtocolSelectOffset + 2) return;
  switch (fw::GetBE16(block0.data() + kProtocolSelectOffset)) {
    case CBasicDlg::kModbusTcp: return set(false, false, false);
    // The switch itself stays usable while off, or it could not be turned on again; everything
    // else follows it.
    case CBasicDlg::kMelsec: return set(true, m_enable, m_enable);
    default: return;  // an unknown protocol changes nothing
  }
}

bool CDataExch2Dlg::StoreToRecord() {
  if (!UpdateData(true) || !Document()) return false;
  const fw::NodeRecord* node = CurrentNode();
  auto block = Document()->Protocol().WorkRecord().Block(MyCug4::kBlock);
  const auto held = node ? node->Block(MyCug4::kBlock) : std::span<const std::uint8_t>();
  // Equal sizes are required because the copy below writes as many bytes as the node holds. A
  // missing node gives an empty span and fails here too.
  if (block.size() < MyCug4::kBlockSize || held.size() != block.size()) return false;
  // The node's copy goes back for what the page does not edit: listen port,
  // transport mode and entries 10-15.
  std::copy(held.begin(), held.end(), block.begin());
  fw::PutBE16(block.data() + kEnableOffset, m_enable ? 1 : 0);
  // Without a selection the device's code stays as it is.
  if (m_condition == 0 || m_condition == 1) {
    fw::PutBE16(block.data() + kConditionOffset,
                static_cast<std::uint16_t>(kConditionCodes[m_condition]));
  }
  // Has to follow the copy, which would otherwise overwrite the grid's entries. If the grid
  // refuses, the work record is already partly filled, so the caller must heed the false.
  if (!m_grid.StoreToRecord()) return false;
  // The change mask takes the block's first four bytes, replacing those copied from the node. The
  // 0 is the page's block index, not block 0.
  fw::PutBE32(block.data(), Mask(0));
  return true;
}

}  // namespace kq40

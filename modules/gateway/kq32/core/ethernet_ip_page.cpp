/*
 * Ties the three grids to block 12 of the current node. Loading first decides from block 0 whether
 * the connections may be edited, then fills the grids. An edit comes back as a notification that
 * marks its connection changed, and storing lets each grid write its own fields into the outgoing
 * block.
 */
#include "modules/gateway/kq32/core/ethernet_ip_page.h"

#include <algorithm>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/document/serial_word.h"
#include "modules/framework/core/document/string_table.h"
#include "modules/gateway/kq32/core/ethernet_ip_block.h"

namespace kq32 {

CEthernetIPDlg::CEthernetIPDlg() : SettingsPage(kDialogId, "EtherNet/IP") {
  AddBlock(eip::kBlock, eip::kAllConnections);
  for (EthernetIpGrid* grid : {static_cast<EthernetIpGrid*>(&m_params),
                               static_cast<EthernetIpGrid*>(&m_instances)}) {
    // The status grid gets no handler, as it is never edited.
    grid->SetNotify(EthernetIpGrid::kMessage, [this](int, int, int row) { OnGridChanged(row); });
  }
}

void CEthernetIPDlg::OnGridChanged(int row) {
  if (row < 0 || row >= eip::kConnections) return;
  // Row 2 sets 0x80000000 >> 2 = 0x20000000.
  OnFieldChanged(0, eip::ConnectionBit(row));
}

void CEthernetIPDlg::LoadValues(const fw::NodeRecord& node) {
  const auto b0 = node.Block(0);
  // A block 0 too short to hold the protocol word counts as Modbus/TCP, which locks the grids;
  // testing the size first also keeps the read in bounds.
  const bool modbusTcp =
      b0.size() < kAppProtocolOffset + 2 || fw::GetBE16(&b0[kAppProtocolOffset]) == kModbusTcp;
  const bool editable = fw::SerialWordOf(node).SerialSlave() && !modbusTcp;
  m_params.SetEditable(editable);
  m_instances.SetEditable(editable);
  const auto b12 = node.Block(eip::kBlock);
  m_params.LoadFromRecord(b12);
  m_instances.LoadFromRecord(b12);
  m_statuses.LoadFromRecord(b12);
}

void CEthernetIPDlg::StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) {
  // The block holds the node's copy: what no grid shows travels back as read.
  if (id != eip::kBlock || block.size() < eip::kBlockBytes) return;
  m_params.StoreToRecord(block);
  m_instances.StoreToRecord(block);
  m_statuses.StoreToRecord(block);
  // The parameter template keeps what its grids stored in its own record.
  fw::ModuleDocumentCore* doc = Document();
  fw::NodeRecord* node = CurrentNode();
  if (doc && node && doc->Nodes().CurrentIndex() == fw::NodeTable::kTemplateIndex) {
    auto own = node->Block(eip::kBlock);
    // The record's first four bytes stay as they are, and the size test keeps the copy within both
    // blocks.
    if (own.size() == block.size()) std::copy(block.begin() + 4, block.end(), own.begin() + 4);
  }
}

}  // namespace kq32

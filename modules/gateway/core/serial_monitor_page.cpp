/*
 * Moves the two tables between their grids and the node record, and decides at each load which
 * grid takes edits. A message from a grid marks its block as changed, with the mask bit of the
 * list that was touched. LoadValues sets the locks and fills both grids from the record, and
 * StoreBlock writes them back. While the template node is current, StoreToRecord also copies the
 * stored entries into it.
 */
#include "modules/gateway/core/serial_monitor_page.h"

#include <algorithm>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/document/serial_word.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/node_record.h"

namespace gw {

CMonitorDlg::CMonitorDlg() : GatewayBlockPage(kDialogId, "Monitor") {
  AddBlock(kMasterBlock, kBitListChanged | kWordListChanged);
  AddBlock(kSlaveBlock, kRelayChanged);
  m_master.SetNotify(MyCug2::kMessage, [this](int, int column, int) { OnMasterGridChanged(column); });
  m_slave.SetNotify(MyCug3::kMessage, [this](int, int, int) { OnSlaveGridChanged(); });
}

bool CMonitorDlg::OnSetActive() {
  if (const fw::NodeRecord* node = CurrentNode()) {
    // Returning false keeps the page from becoming active while the node is in either of these
    // login states.
    const std::uint16_t state = node->header.LoginState();
    if (state == fw::kLoginRequired || state == fw::kLoginCarried) return false;
  }
  return GatewayBlockPage::OnSetActive();
}

int CMonitorDlg::OnMasterGridChanged(int column) {
  // Columns left of kColWordStation belong to the bit list, the others to the word list, so one
  // grid drives two mask bits of block 8.
  OnFieldChanged(0, column < MyCug2::kColWordStation ? kBitListChanged : kWordListChanged);
  return 1;
}

int CMonitorDlg::OnSlaveGridChanged() {
  OnFieldChanged(1, kRelayChanged);
  return 1;
}

bool CMonitorDlg::TemplateCurrent() const {
  return Document() && Document()->Nodes().CurrentIndex() == fw::NodeTable::kTemplateIndex;
}

int CMonitorDlg::LockState(const fw::NodeRecord& node) const {
  // Tested first, so neither a status word nor a login state can lock the template.
  if (TemplateCurrent()) return 0;
  const std::uint16_t status = node.header.CommandOrStatus();
  if (status == 0x8005 || status == 0x8007) return 1;
  if (fw::SerialWordOf(node).AnyUserDefine()) return 1;
  return node.header.LoginState();
}

void CMonitorDlg::LoadValues(const fw::NodeRecord& node) {
  const int state = LockState(node);
  // With any state other than 0 or 1 both grids keep the editability they had.
  if (state == 1) {
    m_master.SetEditable(false);
    m_slave.SetEditable(false);
  } else if (state == 0) {
    const bool slave = fw::SerialWordOf(node).SerialSlave();
    const auto block0 = node.Block(0);
    // The size test must come first: the word at offset 60 needs a block of at least 62 bytes.
    const bool relayAllowed = block0.size() >= kRelayAllowedOffset + 2 &&
                              fw::GetBE16(block0.data() + kRelayAllowedOffset) == 1;
    m_master.SetEditable(!slave);
    m_slave.SetEditable(slave && relayAllowed);
  }
  m_master.Load(node.Block(kMasterBlock));
  m_slave.Load(node.Block(kSlaveBlock));
}

void CMonitorDlg::StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) {
  if (id == kMasterBlock) m_master.Store(block);
  if (id == kSlaveBlock) m_slave.Store(block);
}

bool CMonitorDlg::StoreToRecord() {
  if (!GatewayBlockPage::StoreToRecord()) return false;
  if (!TemplateCurrent()) return true;
  // The template keeps the same entries as the work record, mask aside.
  fw::NodeRecord& work = Document()->Protocol().WorkRecord();
  fw::NodeRecord* tmpl = CurrentNode();
  for (const std::uint16_t id : {kMasterBlock, kSlaveBlock}) {
    const auto from = work.Block(id);
    const auto to = tmpl->Block(id);
    // The first four bytes hold the mask. Blocks too short for it or of unequal size are skipped,
    // which keeps the copy inside both.
    if (from.size() < 4 || to.size() != from.size()) continue;
    std::copy(from.begin() + 4, from.end(), to.begin() + 4);
  }
  return true;
}

}  // namespace gw

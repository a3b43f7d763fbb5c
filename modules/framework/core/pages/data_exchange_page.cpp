/*
 * Carries an enable flag, four address words and four host IP addresses between block 3 of a node
 * record and the page's members. LoadValues fills the members and sets the controls, the change
 * handlers report the touched mask bit, and StoreBlock writes the members back in big-endian
 * order. StoreToRecord runs the base class's store first and, when the template is the current
 * node, copies the finished work block into that node as well.
 */
#include "modules/framework/core/pages/data_exchange_page.h"

#include <algorithm>
#include <charconv>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/node_record.h"

namespace fw {

namespace {

// The shown address text back to its 16-bit word; the page only ever shows
// what it loaded, so anything else reads as 0.
std::uint16_t ParseCommAddress(const std::string& text) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be digits: an empty text or "12a" gives 0, and so does "65536", while
  // "65535" still passes.
  if (error != std::errc() || end != text.data() + text.size() || value > 0xFFFF) return 0;
  return static_cast<std::uint16_t>(value);
}

}  // namespace

CDataExchDlg::CDataExchDlg() : SettingsPage(kDialogId, "Data Exchange") {
  AddBlock(kBlock, kAllFields);
}

void CDataExchDlg::LoadValues(const NodeRecord& node) {
  const auto block = node.Block(kBlock);
  // The four addresses end at 16 + 4 * 4 = 32 bytes; a shorter block leaves members and controls
  // as they were.
  if (block.size() < kHostIpOffset + 4 * kHosts) return;
  m_enable = GetBE16(block.data() + kEnableOffset) != 0;
  for (int k = 0; k < kHosts; ++k) {
    m_commAddress[k] = std::to_string(GetBE16(block.data() + kCommAddressOffset + 2 * k));
    m_hostIp[k] = GetBE32(block.data() + kHostIpOffset + 4 * k);
  }
  EnableControl(IDC_ENABLE, true);
  UpdateEnableControls();
}

void CDataExchDlg::UpdateEnableControls() {
  for (int k = 0; k < kHosts; ++k) EnableControl(IDC_HOST_IP1 + k, m_enable);
}

void CDataExchDlg::OnEnableClicked() {
  OnFieldChanged(0, kEnableBit);
  UpdateEnableControls();
}

void CDataExchDlg::OnHostIpChanged(int host) {
  // Host 0 maps to 0x40000000 and host 3 to 0x08000000; the range check also keeps the shift count
  // from going negative.
  if (host >= 0 && host < kHosts) OnFieldChanged(0, HostBit(host));
}

void CDataExchDlg::StoreBlock(std::uint16_t, std::span<std::uint8_t> block) {
  if (block.size() < kHostIpOffset + 4 * kHosts) return;
  PutBE16(block.data() + kEnableOffset, m_enable ? 1 : 0);
  for (int k = 0; k < kHosts; ++k) {
    PutBE16(block.data() + kCommAddressOffset + 2 * k, ParseCommAddress(m_commAddress[k]));
    PutBE32(block.data() + kHostIpOffset + 4 * k, m_hostIp[k]);
  }
}

bool CDataExchDlg::StoreToRecord() {
  if (!SettingsPage::StoreToRecord()) return false;
  // The parameter template takes the values at once; its work block goes
  // without a change mask.
  if (Document() && Document()->Nodes().CurrentIndex() == NodeTable::kTemplateIndex) {
    auto work = Document()->Protocol().WorkRecord().Block(kBlock);
    if (work.size() >= 4) {
      // The first four bytes are the mask word, so it has to be zeroed before the copy below takes
      // the block over.
      PutBE32(work.data(), 0);
      if (NodeRecord* node = CurrentNode()) {
        auto own = node->Block(kBlock);
        std::copy(work.begin(), work.end(), own.begin());
      }
    }
  }
  return true;
}

}  // namespace fw

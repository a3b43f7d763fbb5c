/*
 * Keeps a filter switch and eight address and netmask pairs in step with block 6 of the node
 * record. LoadValues and StoreBlock mirror each other over the same offsets, and the change
 * handlers report one mask bit for the switch or one for each pair. The entry controls are enabled
 * by m_enable alone, so they are refreshed after a load and after a click.
 */
#include "modules/framework/core/pages/ip_filter_page.h"

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/node_record.h"

namespace fw {

namespace {

// Block 6 layout.
constexpr std::size_t kFilterEnableOffset = 4;
constexpr std::size_t kFilterAddressOffset = 8;
// Eight addresses of 4 bytes from offset 8 end at 40, and eight netmasks from there end at 72, the
// block size below.
constexpr std::size_t kFilterNetmaskOffset = 40;
constexpr std::size_t kBlockBytes = 72;

}  // namespace

CIPFilterDlg::CIPFilterDlg(int dialogId) : SettingsPage(dialogId, "IP Filter") {
  AddBlock(kBlock, kAllFields);
}

void CIPFilterDlg::LoadValues(const NodeRecord& node) {
  auto block = node.Block(kBlock);
  // A short block is ignored whole, so the members never hold a half-read table.
  if (block.size() < kBlockBytes) return;
  m_enable = GetBE16(block.data() + kFilterEnableOffset) != 0;
  for (int i = 0; i < kEntries; ++i) {
    m_address[i] = GetBE32(block.data() + kFilterAddressOffset + 4 * i);
    m_netmask[i] = GetBE32(block.data() + kFilterNetmaskOffset + 4 * i);
  }
  EnableControl(IDC_ENABLE_FILTER, true);
  EnableFilterControls();
}

void CIPFilterDlg::StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) {
  if (id != kBlock || block.size() < kBlockBytes) return;
  // Every entry goes out; the mask tells the device which of them changed.
  PutBE16(block.data() + kFilterEnableOffset, m_enable ? 1 : 0);
  for (int i = 0; i < kEntries; ++i) {
    PutBE32(block.data() + kFilterAddressOffset + 4 * i, m_address[i]);
    PutBE32(block.data() + kFilterNetmaskOffset + 4 * i, m_netmask[i]);
  }
}

void CIPFilterDlg::EnableFilterControls() {
  // Entries count from 1 here, as the control and bit helpers expect, while the arrays count from
  // 0.
  for (int n = 1; n <= kEntries; ++n) {
    EnableControl(AddressControl(n), m_enable);
    EnableControl(NetmaskControl(n), m_enable);
  }
}

void CIPFilterDlg::OnEnableClicked() {
  OnFieldChanged(0, kEnableBit);
  EnableFilterControls();
}

void CIPFilterDlg::OnEntryChanged(int n) {
  // Entry 1 gives 0x40000000 and entry 8 gives 0x00800000; entry 0 would shift by -1.
  if (n < 1 || n > kEntries) return;
  OnFieldChanged(0, EntryBit(n));
}

}  // namespace fw

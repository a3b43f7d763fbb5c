/*
 * Carries the fixed ARP table between the node record and the page's members. Addresses are held
 * as numbers for IP and as text for MAC, so a half-typed MAC can exist in a member; OnMacKillFocus
 * and ValidateValues catch it before StoreBlock turns the text into bytes. Rows count from 1 in
 * the handlers and from 0 in the arrays.
 */
#include "modules/kq40/core/static_arp_page.h"

#include <algorithm>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/document/node_view_geometry.h"
#include "modules/framework/core/document/string_table.h"

namespace kq40 {
namespace {

// The last of the eight MACs ends at 40 + 8 * 6 = 88.
constexpr std::size_t kBlockSize = 88;

std::string WithoutColons(const std::string& text) {
  std::string digits = text;
  std::erase(digits, ':');
  return digits;
}

// Gives -1 for a character that is no hex digit, which ParseMacText uses to skip it.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The caller must have checked the block size: row 8 reads bytes 82 to 87.
std::string RowMacText(std::span<const std::uint8_t> block, int row) {
  fw::MacAddress mac{};
  std::copy_n(block.begin() + CStaticARPDlg::kMacOffset + 6 * (row - 1), 6, mac.begin());
  return fw::MacText(mac);
}

}  // namespace

CStaticARPDlg::CStaticARPDlg() : SettingsPage(kDialogId, "Static ARP Table") {
  AddBlock(kBlock, kAllFields);
}

void CStaticARPDlg::LoadValues(const fw::NodeRecord& node) {
  auto block = node.Block(kBlock);
  // With a shorter block the members keep their values, but the controls are still set below.
  if (block.size() >= kBlockSize) {
    m_enable = fw::GetBE16(&block[kEnableOffset]) != 0;
    for (int k = 1; k <= kRows; ++k) {
      m_ip[k - 1] = fw::GetBE32(&block[kIpOffset + 4 * (k - 1)]);
      m_mac[k - 1] = RowMacText(block, k);
    }
  }
  EnableControl(IDC_ENABLE, true);
  UpdateEnableControls();
}

void CStaticARPDlg::UpdateEnableControls() {
  for (int k = 1; k <= kRows; ++k) {
    EnableControl(IDC_IP1 + k - 1, m_enable);
    EnableControl(IDC_MAC1 + k - 1, m_enable);
  }
}

void CStaticARPDlg::OnEnableClicked() {
  OnFieldChanged(0, kEnableBit);
  UpdateEnableControls();
}

void CStaticARPDlg::OnIpChanged(int row) {
  // Row 1 raises 0x40000000 and row 8 0x00800000; the top bit is the enable box's.
  if (row >= 1 && row <= kRows) OnFieldChanged(0, RowBit(row));
}

void CStaticARPDlg::OnMacSetFocus(int row) {
  if (row >= 1 && row <= kRows) OnFieldChanged(0, RowBit(row));
}

void CStaticARPDlg::OnMacKillFocus(int row) {
  if (row < 1 || row > kRows) return;
  // The field's text must be in m_mac before it can be judged.
  UpdateData(true);
  if (IsWholeMac(m_mac[row - 1])) return;
  Message(fw::IDS_MAC_INPUT_ERROR);
  m_mac[row - 1] = StoredMacText(row);
  UpdateData(false);
}

// Colons don't count, so an address passes with or without them.
bool CStaticARPDlg::IsWholeMac(const std::string& text) { return WithoutColons(text).size() == 12; }

std::string CStaticARPDlg::StoredMacText(int row) const {
  const fw::NodeRecord* node = CurrentNode();
  // Without a record to read, the text of a zero-initialised address stands in.
  if (!node || node->Block(kBlock).size() < kBlockSize) return fw::MacText({});
  return RowMacText(node->Block(kBlock), row);
}

// A MAC left short (Apply before the field lost the focus) would go out as
// a wrong address: told as on leaving the field, and the Apply is refused
// with every edit kept and the caret in that field.
bool CStaticARPDlg::ValidateValues() {
  // Rows are checked even when the table is off or the row is unchanged, because StoreBlock writes
  // all eight.
  for (int k = 1; k <= kRows; ++k) {
    if (IsWholeMac(m_mac[k - 1])) continue;
    Message(fw::IDS_MAC_INPUT_ERROR);
    RefuseApply(IDC_MAC1 + k - 1);
    return false;
  }
  return true;
}

std::array<std::uint8_t, 6> CStaticARPDlg::ParseMacText(const std::string& text) {
  std::array<std::uint8_t, 6> mac{};
  // Byte i comes from characters 2i and 2i + 1, so the colons must be gone already. "0A1B" gives
  // 0x0A and 0x1B, and the four bytes without characters stay 0.
  for (std::size_t i = 0; i < mac.size(); ++i) {
    int byte = 0;
    for (std::size_t j = 2 * i; j < 2 * i + 2 && j < text.size(); ++j) {
      const int digit = HexValue(text[j]);
      // The shift happens only for a valid digit, so a skipped character leaves no gap: "G5" gives
      // 0x05.
      if (digit >= 0) byte = (byte << 4) + digit;
    }
    mac[i] = static_cast<std::uint8_t>(byte);
  }
  return mac;
}

void CStaticARPDlg::StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) {
  if (id != kBlock || block.size() < kBlockSize) return;
  // Bit 31 comes only from a click on the box: an Apply of other pages
  // leaves an enabled table alone.
  fw::PutBE16(&block[kEnableOffset], m_enable ? 1 : 0);
  for (int k = 1; k <= kRows; ++k) {
    // Each IP takes four bytes, so row 3 lies at 8 + 4 * 2 = 16.
    fw::PutBE32(&block[kIpOffset + 4 * (k - 1)], m_ip[k - 1]);
    const auto mac = ParseMacText(WithoutColons(m_mac[k - 1]));
    std::copy(mac.begin(), mac.end(), block.begin() + kMacOffset + 6 * (k - 1));
  }
}

}  // namespace kq40

/*
 * Carries the SNMP settings between the node record and the page's members. LoadValues fills the
 * members from the block, the change handlers raise the single page bit, ValidateValues refuses a
 * blank community, and StoreBlock writes the members back. CommunityOf serves both loading and the
 * restoring of a refused text, so both read a field the same way.
 */
#include "modules/kq40/core/snmp_page.h"

#include <algorithm>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/document/string_table.h"
#include "modules/framework/core/document/block_text.h"

namespace kq40 {

namespace {

constexpr const char* kBlanks = " \t\r\n";

// Once a non-blank is found, the search from the end must find one too, so the length is at least
// 1.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::string CommunityOf(std::span<const std::uint8_t> block, int k) {
  // Community 1 starts at 8 + 64 = 72 and its text field ends before byte 104. A negative k gives
  // a meaningless offset here, but the next line returns before it is used.
  const std::size_t offset = CSNMPDlg::kCommunityOffset + CSNMPDlg::kCommunitySlot * k;
  if (k < 0 || block.size() < offset + CSNMPDlg::kCommunityField) return {};
  const auto field = block.subspan(offset, CSNMPDlg::kCommunityField);
  // A field without a zero gives all 32 bytes.
  const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
  return std::string(field.begin(), end);
}

CSNMPDlg::CSNMPDlg() : SettingsPage(kDialogId, "SNMP") { AddBlock(kBlock, kPageBit); }

void CSNMPDlg::LoadValues(const fw::NodeRecord& node) {
  const auto block = node.Block(kBlock);
  // The four slots end at 8 + 64 * 4 = 264. A shorter block leaves the members and the controls as
  // they were.
  if (block.size() < kCommunityOffset + kCommunitySlot * kCommunities) return;
  m_enable = fw::GetBE16(block.data() + kEnableOffset) != 0;
  const std::uint16_t bits = fw::GetBE16(block.data() + kAccessBitsOffset);
  for (int k = 0; k < kCommunities; ++k) {
    // Bit k, counted from the lowest, belongs to community k: 0x0005 gives Get/Set to communities
    // 0 and 2.
    m_access[k] = (bits >> k) & 1 ? kAccessGetSet : kAccessGet;
  }
  // Rows 3 and 4 are hidden but hold the device's communities all the same.
  for (int k = 0; k < kCommunities; ++k) m_community[k] = CommunityOf(block, k);
  UpdateEnableControls();
}

void CSNMPDlg::UpdateEnableControls() {
  for (int k = 0; k < kCommunities; ++k) {
    EnableControl(IDC_COMMUNITY1 + k, m_enable);
    EnableControl(IDC_ACCESS1 + k, m_enable);
  }
}

void CSNMPDlg::OnEnableClicked() {
  OnFieldChanged(0, kPageBit);
  UpdateEnableControls();
}

void CSNMPDlg::OnCommunityChanged(int) { OnFieldChanged(0, kPageBit); }

void CSNMPDlg::OnAccessChanged(int) { OnFieldChanged(0, kPageBit); }

std::string CSNMPDlg::RecordCommunity(int k) const {
  const fw::NodeRecord* node = CurrentNode();
  return node ? CommunityOf(node->Block(kBlock), k) : std::string();
}

void CSNMPDlg::OnCommunityKillFocus(int k) {
  if (k < 0 || k >= kCommunities) return;
  // Blanks pass here; Apply refuses them.
  if (!m_community[k].empty()) return;
  Message(fw::IDS_COMMUNITY_EMPTY);
  m_community[k] = RecordCommunity(k);
  UpdateData(false);
}

// Trimming serves the test only: a text that passes keeps its blanks until StoreBlock.
bool CSNMPDlg::CheckCommunity(int k, std::string& text) {
  if (!Trimmed(text).empty()) return true;
  Message(fw::IDS_COMMUNITY_EMPTY);
  text = RecordCommunity(k);
  return false;
}

bool CSNMPDlg::ValidateValues() {
  // Stops at the first blank community, so one Apply shows one message.
  for (int k = 0; k < kEditedCommunities; ++k) {
    if (CheckCommunity(k, m_community[k])) continue;
    // The other edits stay for the user to correct this one.
    UpdateData(false);
    RefuseApply(IDC_COMMUNITY1 + k);
    return false;
  }
  return true;
}

void CSNMPDlg::StoreBlock(std::uint16_t, std::span<std::uint8_t> block) {
  if (block.size() < kCommunityOffset + kCommunitySlot * kCommunities) return;
  fw::PutBE16(block.data() + kEnableOffset, m_enable ? 1 : 0);
  // The word is built anew from all four rows, so the hidden rows keep their access only because
  // LoadValues read it.
  std::uint16_t bits = 0;
  for (int k = 0; k < kCommunities; ++k) {
    if (m_access[k] == kAccessGetSet) bits |= static_cast<std::uint16_t>(1u << k);
  }
  fw::PutBE16(block.data() + kAccessBitsOffset, bits);
  // Communities 3 and 4 stay in the block as the device holds them.
  for (int k = 0; k < kEditedCommunities; ++k) {
    // Trimmed before it is cut, so leading blanks take none of the 30 characters.
    fw::PutBlockText(block.data() + kCommunityOffset + kCommunitySlot * k, kCommunityField,
                     Trimmed(m_community[k]).substr(0, kMaxCommunityChars));
  }
}

}  // namespace kq40

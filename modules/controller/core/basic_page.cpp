/*
 * Moves the page's values between block 0 of the current node and the edit fields. LoadValues
 * fills the members from the block, the change handlers mark the touched fields in the mask,
 * ValidateValues refuses a bad name or keep-alive, and StoreBlock builds a fresh block and settles
 * which mask bits go with it. The mask decides what counts as changed, so a field's bytes and its
 * bit have to be kept in step.
 */
#include "modules/controller/core/basic_page.h"

#include <algorithm>
#include <cstring>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/document/string_table.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/controller/core/family_profile.h"

namespace ctl {

namespace {

// Block 0 layout.
constexpr std::size_t kNameOffset = 4, kNameBytes = 32, kIpOffset = 36, kNetmaskOffset = 40,
                      kGatewayOffset = 44, kIpConfigOffset = 58, kKeepAliveOffset = 62;
constexpr std::size_t kBlockBytes = 64;

// The digits of the keep-alive edit as a number; an empty text counts as 0
// and a text too long for any valid value as out of range.
long KeepAliveValue(const std::string& text) {
  if (text.empty()) return 0;
  // Five digits at most keep std::stol from overflowing: "99999" still parses and fails the range
  // check later, while "-5" or "123456" gives -1.
  if (text.size() > 5 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  return std::stol(text);
}

}  // namespace

CBasicDlg::CBasicDlg(int ipConfigChoices)
    : SettingsPage(kDialogId, "Basic"), m_ipConfigChoices(ipConfigChoices) {
  AddBlock(0, kNameBit | kIpBit | kNetmaskBit | kGatewayBit | kIpConfigBit | kKeepAliveBit);
  // Present in the dialog but never shown, loaded or stored.
  ShowPageControl(IDC_LANGUAGE, false);
}

void CBasicDlg::LoadValues(const fw::NodeRecord& node) {
  auto block = node.Block(0);
  // A block too short for the fields leaves the members and the controls as they were.
  if (block.size() < kBlockBytes) return;
  const char* name = reinterpret_cast<const char*>(block.data() + kNameOffset);
  // The stored name may fill its 32 bytes without a terminator, so the length is bounded here and
  // then cut to the 31 characters the page accepts.
  m_name.assign(name, strnlen(name, kNameBytes));
  if (m_name.size() > kNameMaxChars) m_name.resize(kNameMaxChars);
  m_ipConfig = fw::GetBE16(block.data() + kIpConfigOffset);
  m_ip = fw::GetBE32(block.data() + kIpOffset);
  m_netmask = fw::GetBE32(block.data() + kNetmaskOffset);
  m_gateway = fw::GetBE32(block.data() + kGatewayOffset);
  m_keepAlive = std::to_string(fw::GetBE16(block.data() + kKeepAliveOffset));
  for (int id : {IDC_NAME, IDC_IP_CONFIG, IDC_KEEP_ALIVE}) EnableControl(id, true);
  UpdateIPConfigControls();
}

void CBasicDlg::UpdateIPConfigControls() {
  const bool fixed = m_ipConfig == 0;
  for (int id : {IDC_IP, IDC_NETMASK, IDC_GATEWAY}) EnableControl(id, fixed);
}

void CBasicDlg::OnIpConfigChanged() {
  OnFieldChanged(0, kIpConfigBit);
  UpdateIPConfigControls();
}

// The empty name matters only when some field is marked as changed; the keep-alive range is
// checked either way.
bool CBasicDlg::ValidateValues() {
  const fw::NodeRecord* node = CurrentNode();
  if (m_name.empty() && Mask(0) != 0) {
    // Without a name the device would be left nameless: nothing is
    // written, and the edits stay for the user to mend.
    Message(fw::IDS_MODULE_NAME_EMPTY);
    RefuseApply(IDC_NAME);
    return false;
  }
  const long keepAlive = KeepAliveValue(m_keepAlive);
  if (keepAlive < kKeepAliveMin || keepAlive > kKeepAliveMax) {
    MessageText(IDS_OUT_OF_RANGE, "Out of range");
    // The refused text gives way to the stored time; without a complete block 0 the typed text
    // stays.
    if (node && node->Block(0).size() >= kBlockBytes)
      m_keepAlive = std::to_string(fw::GetBE16(node->Block(0).data() + kKeepAliveOffset));
    UpdateData(false);
    RefuseApply(IDC_KEEP_ALIVE);
    return false;
  }
  return true;
}

void CBasicDlg::StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) {
  if (id != 0 || block.size() < kBlockBytes) return;
  std::fill(block.begin(), block.end(), 0);
  // At most 31 bytes are copied, so the last byte of the name field stays zero and ends the
  // string.
  std::memcpy(block.data() + kNameOffset, m_name.data(), std::min(m_name.size(), kNameBytes - 1));
  fw::PutBE32(block.data() + kIpOffset, m_ip);
  fw::PutBE32(block.data() + kNetmaskOffset, m_netmask);
  fw::PutBE32(block.data() + kGatewayOffset, m_gateway);
  std::uint32_t mask = Mask(0);
  // A changed configuration takes the three addresses along: mask 0x02000000 becomes 0x72000000.
  // If the user went away from the stored configuration and came back, its bit is dropped, and so
  // is the bit of an address equal to the stored one: 0x42000000 with the old IP ends as 0.
  if (mask & kIpConfigBit) {
    const fw::NodeRecord* node = CurrentNode();
    auto held = node ? node->Block(0) : std::span<const std::uint8_t>();
    if (held.size() >= kBlockBytes &&
        m_ipConfig == fw::GetBE16(held.data() + kIpConfigOffset)) {
      // Back to the stored configuration: only addresses that differ go.
      mask &= ~kIpConfigBit;
      if (m_ip == fw::GetBE32(held.data() + kIpOffset)) mask &= ~kIpBit;
      if (m_netmask == fw::GetBE32(held.data() + kNetmaskOffset)) mask &= ~kNetmaskBit;
      if (m_gateway == fw::GetBE32(held.data() + kGatewayOffset)) mask &= ~kGatewayBit;
    } else {
      fw::PutBE16(block.data() + kIpConfigOffset, static_cast<std::uint16_t>(m_ipConfig));
      mask |= kIpBit | kNetmaskBit | kGatewayBit;
    }
  }
  // Relies on ValidateValues having passed: the -1 of an invalid text would turn into 65535 in
  // this cast.
  fw::PutBE16(block.data() + kKeepAliveOffset, static_cast<std::uint16_t>(KeepAliveValue(m_keepAlive)));
  SetMask(0, mask);
}

}  // namespace ctl

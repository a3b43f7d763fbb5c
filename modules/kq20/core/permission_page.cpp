/*
 * Carries the permission and stop settings between the node record's block and the page's
 * controls. CardBlock is the one decoder of the record, and loading, comparing and restoring a
 * refused timeout all start from it; StoreBlock is its inverse and uses the same offsets. Click
 * handlers change the members first and then show them with UpdateData(false). OnApply runs the
 * other way: it takes the controls, checks both timeouts, sets the change mask from the comparison
 * and only then hands over to CardPage.
 */
#include "modules/kq20/core/permission_page.h"

#include <cstdlib>
#include <utility>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/document/string_table.h"
#include "modules/kq20/core/kq20_profile.h"
#include "modules/kq20/core/kq20_strings.h"

namespace kq20 {

namespace {
// Byte offsets in the block. The last field starts at 32 and takes four bytes, which gives the 36
// bytes that CardBlock and StoreBlock require before touching anything.
constexpr std::size_t kIpOffset = 4, kSrvRwOffset = 8, kClnConnOffset = 10, kComDeteOffset = 12,
                      kComCondOffset = 14, kEthDisconnOffset = 16, kModCondOffset = 22,
                      kModTimeoutOffset = 24, kEipCondOffset = 30, kEipTimeoutOffset = 32,
                      kBlockBytes = 36;

// Two words, high word first.
std::uint32_t GetTimeout(const std::uint8_t* p) {
  // Bytes 00 01 86 A0 give 65536 + 34464 = 100000 ms, the longest timeout the page accepts and too
  // large for one word.
  return (std::uint32_t{fw::GetBE16(p)} << 16) | fw::GetBE16(p + 2);
}
void PutTimeout(std::uint8_t* p, std::uint32_t ms) {
  fw::PutBE16(p, static_cast<std::uint16_t>(ms >> 16));
  fw::PutBE16(p + 2, static_cast<std::uint16_t>(ms & 0xFFFF));
}
// Empty or non-numeric text gives 0, which lies below kTimeoutMin and so is refused by
// ValidateTimeout.
int Units(const std::string& text) { return std::atoi(text.c_str()); }
using Page = CCommunctionParameterSettingDialog;
}  // namespace

// The block's fields as the record holds them: conditions still as bit masks, timeouts in
// milliseconds. Nothing is initialised, so the values may be used only after CardBlock has
// returned true.
struct CCommunctionParameterSettingDialog::CardValues {
  std::uint32_t ip;
  int srvRw, comDete, comCond, modCond, eipCond;
  std::uint32_t modTimeoutMs, eipTimeoutMs;
};

CCommunctionParameterSettingDialog::CCommunctionParameterSettingDialog()
    : CardPage(kDialogId, "Permission and Stop Drive Condition") {
  // The page's only block; OnApply sets its mask under index 0.
  AddBlock(kPermissionBlock, kChangeBit);
}

// Returns false and leaves v untouched when there is no current node or its block is too short.
bool CCommunctionParameterSettingDialog::CardBlock(CardValues& v) const {
  const fw::NodeRecord* node = CurrentNode();
  if (!node) return false;
  const auto b = node->Block(kPermissionBlock);
  if (b.size() < kBlockBytes) return false;
  v.ip = fw::GetBE32(&b[kIpOffset]);
  v.srvRw = fw::GetBE16(&b[kSrvRwOffset]);
  v.comDete = fw::GetBE16(&b[kComDeteOffset]);
  v.comCond = fw::GetBE16(&b[kComCondOffset]);
  v.modCond = fw::GetBE16(&b[kModCondOffset]);
  v.eipCond = fw::GetBE16(&b[kEipCondOffset]);
  v.modTimeoutMs = GetTimeout(&b[kModTimeoutOffset]);
  v.eipTimeoutMs = GetTimeout(&b[kEipTimeoutOffset]);
  return true;
}

void CCommunctionParameterSettingDialog::LoadValues(const fw::NodeRecord&) {
  CardValues v;
  // Without a usable block the controls keep what they held.
  if (!CardBlock(v)) return;
  m_writePermission = v.srvRw != 0;
  m_majorMasterIp = v.ip;
  m_detection = v.comDete;
  m_condition = v.comCond;
  // Bit 0 is the major master, bit 1 all masters. The EtherNet/IP mask below has the implicit
  // condition in bit 0 and these two one bit higher, so 5 means implicit and all.
  m_modbusMajor = v.modCond & 1;
  m_modbusAll = v.modCond & 2;
  // Whole units only: 1550 ms shows as 15. IsChanged divides in the same way, so the lost 50 ms
  // does not count as a change.
  m_modbusTimeout = std::to_string(v.modTimeoutMs / kTimeoutUnitMs);
  m_eipImplicit = v.eipCond & 1;
  m_eipMajor = v.eipCond & 2;
  m_eipAll = v.eipCond & 4;
  m_eipTimeout = std::to_string(v.eipTimeoutMs / kTimeoutUnitMs);
  ShowPageControl(IDC_CABLE_UNPLUGGED, false);
}

void CCommunctionParameterSettingDialog::LoadFromRecord() {
  CardPage::LoadFromRecord();
  // The controls follow the loaded box as after a click, but a load is no
  // edit: the page stays unmodified, so showing it leaves Apply off.
  FollowWritePermission();
}

int CCommunctionParameterSettingDialog::OnQuerySiblings() {
  LoadFromRecord();
  // Restored values equal the record they were restored into: they still
  // have to reach the card, so the next Apply writes the block.
  if (const CKQ20DocCore* doc = Kq20Document(); doc && doc->restorePending) {
    m_restored = true;
    SetModified(true);
  }
  return 0;
}

void CCommunctionParameterSettingDialog::OnWritePermissionClicked() {
  FollowWritePermission();
  SetModified(true);
}

void CCommunctionParameterSettingDialog::FollowWritePermission() {
  if (!m_writePermission) {
    CardValues v;
    // StoreBlock writes the address and both major conditions even without permission, so an
    // abandoned edit must not stay in the members behind disabled controls.
    if (CardBlock(v)) m_majorMasterIp = v.ip;
    m_eipMajor = false;
    m_modbusMajor = false;
  }
  for (int id : {IDC_MAJOR_MASTER_IP, IDC_EIP_MAJOR_EXPLICIT, IDC_MODBUS_MAJOR})
    EnableControl(id, m_writePermission);
  UpdateData(false);
}

// The member pointer tells which box was clicked. With the EtherNet/IP major box clicked while
// Modbus major and EtherNet/IP all are checked, the first pair clears the former and the second
// pair the latter.
void CCommunctionParameterSettingDialog::OnPairedBoxClicked(bool Page::*box) {
  const std::pair<bool Page::*, bool Page::*> pairs[] = {
      {&Page::m_eipMajor, &Page::m_modbusMajor},
      {&Page::m_eipMajor, &Page::m_eipAll},
      {&Page::m_modbusMajor, &Page::m_modbusAll},
  };
  for (const auto& [first, second] : pairs) {
    // Unchecking a box clears nothing, because both members of a pair must be set. Boxes are only
    // ever cleared here, so no pair can break one handled earlier.
    if ((box == first || box == second) && this->*first && this->*second) this->*(box == first ? second : first) = false;
  }
  UpdateData(false);
  SetModified(true);
}

void CCommunctionParameterSettingDialog::OnEipMajorClicked() { OnPairedBoxClicked(&Page::m_eipMajor); }
void CCommunctionParameterSettingDialog::OnEipAllClicked() { OnPairedBoxClicked(&Page::m_eipAll); }
void CCommunctionParameterSettingDialog::OnModbusMajorClicked() { OnPairedBoxClicked(&Page::m_modbusMajor); }
void CCommunctionParameterSettingDialog::OnModbusAllClicked() { OnPairedBoxClicked(&Page::m_modbusAll); }

void CCommunctionParameterSettingDialog::OnKillfocusTimeout(int controlId) {
  const bool valid = controlId == IDC_EIP_TIMEOUT ? ValidateExplicitTimeout() : ValidateModbusTimeout();
  // A refused entry has been put back by then, so it does not mark the page as modified.
  if (valid) SetModified(true);
}

// The offset only selects which of the card's two timeouts replaces a refused text.
bool CCommunctionParameterSettingDialog::ValidateTimeout(std::string& text, std::size_t offset) {
  const int units = Units(text);
  if (units >= kTimeoutMin && units <= kTimeoutMax) return true;
  CardValues v;
  // If the block cannot be read the text stays as typed, but the entry is still refused.
  if (CardBlock(v))
    text = std::to_string((offset == kModTimeoutOffset ? v.modTimeoutMs : v.eipTimeoutMs) /
                          kTimeoutUnitMs);
  UpdateData(false);
  MessageText(IDS_OUT_OF_RANGE, Kq20String(IDS_OUT_OF_RANGE));
  return false;
}

bool CCommunctionParameterSettingDialog::ValidateModbusTimeout() {
  return ValidateTimeout(m_modbusTimeout, kModTimeoutOffset);
}

bool CCommunctionParameterSettingDialog::ValidateExplicitTimeout() {
  return ValidateTimeout(m_eipTimeout, kEipTimeoutOffset);
}

// With no block to compare against, nothing counts as changed.
bool CCommunctionParameterSettingDialog::IsChanged() const {
  CardValues v;
  if (!CardBlock(v)) return false;
  // Timeouts are compared as numbers of units, not as text: "05" equals a card value of 500 ms.
  return m_writePermission != (v.srvRw != 0) || m_majorMasterIp != v.ip ||
         m_detection != v.comDete || m_condition != v.comCond ||
         m_modbusMajor != bool(v.modCond & 1) || m_modbusAll != bool(v.modCond & 2) ||
         static_cast<std::uint32_t>(Units(m_modbusTimeout)) != v.modTimeoutMs / kTimeoutUnitMs ||
         m_eipImplicit != bool(v.eipCond & 1) || m_eipMajor != bool(v.eipCond & 2) ||
         m_eipAll != bool(v.eipCond & 4) ||
         static_cast<std::uint32_t>(Units(m_eipTimeout)) != v.eipTimeoutMs / kTimeoutUnitMs;
}

// Bytes 0-3, 18-21 and 28-29 are not written and keep what the caller's block holds.
void CCommunctionParameterSettingDialog::StoreBlock(std::uint16_t id, std::span<std::uint8_t> b) {
  if (id != kPermissionBlock || b.size() < kBlockBytes) return;
  fw::PutBE32(&b[kIpOffset], m_majorMasterIp);
  fw::PutBE16(&b[kSrvRwOffset], m_writePermission ? 1 : 0);
  // This field and the one at kEthDisconnOffset have no control on the page and go out as zero;
  // IsChanged does not look at them.
  fw::PutBE16(&b[kClnConnOffset], 0);
  fw::PutBE16(&b[kComDeteOffset], static_cast<std::uint16_t>(m_detection));
  fw::PutBE16(&b[kComCondOffset], static_cast<std::uint16_t>(m_condition));
  fw::PutBE16(&b[kEthDisconnOffset], 0);
  // The boxes add up to the mask LoadValues takes apart: all masters alone gives 2.
  fw::PutBE16(&b[kModCondOffset], static_cast<std::uint16_t>(m_modbusMajor + 2 * m_modbusAll));
  PutTimeout(&b[kModTimeoutOffset], static_cast<std::uint32_t>(Units(m_modbusTimeout)) * kTimeoutUnitMs);
  fw::PutBE16(&b[kEipCondOffset],
              static_cast<std::uint16_t>(m_eipImplicit + 2 * m_eipMajor + 4 * m_eipAll));
  PutTimeout(&b[kEipTimeoutOffset], static_cast<std::uint32_t>(Units(m_eipTimeout)) * kTimeoutUnitMs);
}

void CCommunctionParameterSettingDialog::OnDeviceLinkFailed() { Message(fw::IDS_COMM_ERROR); }

bool CCommunctionParameterSettingDialog::OnApply() {
  // The controls are taken first so that the checks see the current text, and the first refusal
  // ends the Apply, so at most one range message appears.
  if (!UpdateData(true) || !ValidateExplicitTimeout() || !ValidateModbusTimeout()) return false;
  // The store below sends the whole block; only a real change is written.
  SetMask(0, IsChanged() || m_restored ? kChangeBit : 0);
  // The mask already carries the flag; clearing it lets a later Apply without changes write
  // nothing.
  m_restored = false;
  return CardPage::OnApply();
}

}  // namespace kq20

/*
 * Carries the card's name, IPv4 settings, keep-alive time and loss handling between the record's
 * blocks and the page, and sends changed blocks to the card. LoadValues fills the members from the
 * record, the change handlers mark bits in a mask per block, and StoreBlock puts the members back
 * and settles the network mask. OnApply depends on its order: check, store, confirm, write, drop
 * CardAsRead, reload.
 */
#include "modules/kq20/core/basic_page.h"

#include <cstdlib>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/document/string_table.h"
#include "modules/framework/core/pages/network_settings.h"
#include "modules/kq20/core/kq20_profile.h"
#include "modules/kq20/core/kq20_strings.h"

namespace kq20 {

namespace {
// Each minimum size is the end of the last word read: 58 + 2 = 60 in block 0, and 30 + 2 = 32 in
// the card block.
constexpr std::size_t kIpConfigOffset = 58, kBlock0Bytes = 60;
constexpr std::size_t kLossConnOffset = 20, kKeepAliveOffset = 30, kCardBytes = 32;
constexpr int kBootpFirmware = 106;  // "BOOTP" offered above 1.05
}  // namespace

CBasicDlg::CBasicDlg() : NetworkFieldsPage(kDialogId, "Basic") {
  // The order of these calls has to match PageBlockIndex, since masks are looked up as kBlock0 = 0
  // and kCard = 1.
  AddBlock(kNetworkBlock, kNameBit | kNetworkBits);
  AddBlock(kCardBlock, kKeepAliveBit);
}

bool CBasicDlg::OnInitDialog() {
  // The size test keeps a second initialisation from adding the entry again. Firmware 105 leaves
  // two entries, 106 gives three.
  if (FirmwareNumber() >= kBootpFirmware && m_ipConfigItems.size() < 3)
    m_ipConfigItems.push_back("BOOTP");
  return CardPage::OnInitDialog();
}

void CBasicDlg::LoadValues(const fw::NodeRecord& node) {
  const auto b0 = node.Block(kNetworkBlock);
  const auto card = node.Block(kCardBlock);
  // A block too short for the offsets below leaves every member as it was.
  if (b0.size() < kBlock0Bytes || card.size() < kCardBytes) return;
  LoadNetworkAddresses(node, b0);
  const int ipConfig = fw::GetBE16(&b0[kIpConfigOffset]);
  // Words 0 to 2 are taken as they are; anything higher, say 7, is shown as DHCP.
  m_ipConfig = ipConfig >= 3 ? kDhcp : ipConfig;
  m_keepAlive = std::to_string(fw::GetBE16(&card[kKeepAliveOffset]));
  m_lossConn = fw::GetBE16(&card[kLossConnOffset]);
  const int firmware = FirmwareNumber();
  const bool lossConn = firmware >= kLossConnFirstFirmware && firmware <= kLossConnLastFirmware;
  for (int id : {IDC_EXCEPTION_GROUP, IDC_LOSS_CONN_LABEL, IDC_LOSS_CONN}) ShowPageControl(id, lossConn);
  UpdateIPConfigControls();
}

void CBasicDlg::UpdateIPConfigControls() {
  for (int id : {IDC_IP, IDC_NETMASK, IDC_GATEWAY}) EnableControl(id, m_ipConfig == kStatic);
}

void CBasicDlg::OnIpConfigChanged() {
  UpdateIPConfigControls();
  OnFieldChanged(kBlock0, kIpConfigBit);
}

bool CBasicDlg::ValidateKeepAlive() {
  // As the card's own tool reads it: leading digits, 0 for none.
  const long value = std::atol(m_keepAlive.c_str());
  // "12abc" counts as 12 and passes; an empty edit counts as 0 and is refused. The upper limit
  // also lets StoreBlock narrow the value to 16 bits without loss.
  if (value >= kKeepAliveMin && value <= kKeepAliveMax) return true;
  if (const fw::NodeRecord* node = CurrentNode()) {
    const auto card = node->Block(kCardBlock);
    if (card.size() >= kCardBytes) m_keepAlive = std::to_string(fw::GetBE16(&card[kKeepAliveOffset]));
  }
  UpdateData(false);
  MessageText(IDS_OUT_OF_RANGE, Kq20String(IDS_OUT_OF_RANGE));
  return false;
}

void CBasicDlg::StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) {
  const fw::NodeRecord* node = CurrentNode();
  if (!node) return;
  if (id == kNetworkBlock) {
    // After a restore the record holds the restored addresses; what counts
    // as a change is what differs from the card.
    const CKQ20DocCore* doc = Kq20Document();
    const auto card = doc && doc->CardAsRead ? doc->CardAsRead->Block(kNetworkBlock)
                                             : node->Block(kNetworkBlock);
    std::uint32_t mask = fw::StoreNetworkFields(
        {m_name.substr(0, kNameMaxChars), m_ipConfig, m_ip, m_netmask, m_gateway}, card, block,
        Mask(kBlock0));
    // A new IP configuration goes with the three addresses, changed or not.
    if (mask & kIpConfigBit) {
      // StoreNetworkFields drops the bits of addresses equal to the card's, so they are set again
      // here and the values put in the block.
      mask |= kIpBit | kNetmaskBit | kGatewayBit;
      fw::PutBE32(&block[fw::kBlock0IpOffset], m_ip);
      fw::PutBE32(&block[fw::kBlock0IpOffset + 4], m_netmask);
      fw::PutBE32(&block[fw::kBlock0IpOffset + 8], m_gateway);
    }
    // This replaces the bits the handlers set, so a field typed back to the card's value no longer
    // causes a write.
    SetMask(kBlock0, mask);
  } else if (id == kCardBlock && block.size() >= kCardBytes) {
    // The rest of the block goes back as last read from the card.
    fw::PutBE16(&block[kKeepAliveOffset],
                static_cast<std::uint16_t>(std::atol(m_keepAlive.c_str())));
    const int firmware = FirmwareNumber();
    // Firmware below the range leaves the word untouched, inside it the page's choice is stored,
    // and above it the word becomes 0.
    if (firmware >= kLossConnFirstFirmware)
      fw::PutBE16(&block[kLossConnOffset],
                  static_cast<std::uint16_t>(firmware <= kLossConnLastFirmware ? m_lossConn : 0));
  }
}

void CBasicDlg::OnDeviceLinkFailed() { Message(fw::IDS_COMM_ERROR); }

bool CBasicDlg::OnApply() {
  // UpdateData comes first because the check looks at m_keepAlive, not at the control.
  if (!UpdateData(true) || !ValidateKeepAlive()) return false;
  if (!StoreToRecord()) return false;
  CKQ20DocCore* doc = Kq20Document();
  if (!doc || !CurrentNode()) return false;
  if (Mask(kBlock0) != 0) {
    // A change of name alone has no bit in kNetworkBits and goes out without the question.
    if (Mask(kBlock0) & kNetworkBits) {
      if (MessageText(IDS_NETWORK_CHANGE_WARNING, Kq20String(IDS_NETWORK_CHANGE_WARNING),
                      fw::BoxStyle::OkCancelQuestion) != fw::BoxAnswer::Ok)
        return false;
      if (doc->toolStart) doc->SetRemoteIPAddr(CKQ20DocCore::kNoRemoteAddress);
    }
    WriteCardBlock(kNetworkBlock);
    // The host's link follows the card to the address it now reports.
    if (doc->toolStart) doc->SetRemoteIPAddr(CurrentNode()->IpAddress());
  }
  if (Mask(kCard) != 0) WriteCardBlock(kCardBlock);
  doc->CardAsRead.reset();  // what this page had to write has gone out
  LoadFromRecord();
  return true;
}

}  // namespace kq20

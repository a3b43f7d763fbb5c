/*
 * Moves the network and timer settings between a node's blocks and the page's members, which hold
 * the timers as decimal text. LoadValues decodes the big-endian words and the change handlers mark
 * mask bits. On Apply, ValidateValues checks the timers again before StoreBlock encodes the
 * members into the outgoing payload. Checking and storing share one table of member, range and
 * offset, so they cannot disagree about a timer.
 */
#include "modules/kq10/core/basic_page.h"

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/document/string_table.h"
#include "modules/framework/core/pages/network_settings.h"
#include "modules/kq10/core/kq10_profile.h"
#include "modules/kq10/core/kq10_strings.h"

namespace kq10 {

namespace {
constexpr std::size_t kIpConfigOffset = 58;
constexpr std::size_t kKeepAliveOffset = 4, kTimeoutOffset = 6, kDelayOffset = 8,
                      kLossCommOffset = 10, kTimerBytes = 12;
using namespace fw::network_bits;
}  // namespace

CBasicDlg::CBasicDlg() : NetworkFieldsPage(kDialogId, "Basic") {
  AddBlock(kNetworkBlock, kName | kIp | kNetmask | kGateway | kIpConfig);
  AddBlock(kTimerBlock, kKeepAliveBit | kTimeoutBit | kDelayBit | kLossCommBit);
}

// An id outside the three timers gives nullptr. ValidateValues and StoreBlock dereference the
// result untested, which holds only while their id lists match this switch.
const CBasicDlg::Timer* CBasicDlg::TimerOf(int controlId) {
  static const Timer timers[] = {
      {&CBasicDlg::m_keepAlive, kKeepAliveRange, kKeepAliveOffset},
      {&CBasicDlg::m_timeout, kTimeoutRange, kTimeoutOffset},
      {&CBasicDlg::m_delay, kDelayRange, kDelayOffset},
  };
  switch (controlId) {
    case IDC_KEEP_ALIVE: return &timers[0];
    case IDC_TIMEOUT: return &timers[1];
    case IDC_DELAY: return &timers[2];
    default: return nullptr;
  }
}

void CBasicDlg::LoadValues(const fw::NodeRecord& node) {
  const auto b0 = node.Block(kNetworkBlock);
  const auto b21 = node.Block(kTimerBlock);
  // Both sizes are tested before anything is assigned, so a short block leaves the whole page as
  // it was instead of half loaded.
  if (b0.size() < kIpConfigOffset + 2 || b21.size() < kTimerBytes) return;
  LoadNetworkAddresses(node, b0);
  m_ipConfig = fw::GetBE16(&b0[kIpConfigOffset]);
  m_keepAlive = std::to_string(fw::GetBE16(&b21[kKeepAliveOffset]));
  m_timeout = std::to_string(fw::GetBE16(&b21[kTimeoutOffset]));
  m_delay = std::to_string(fw::GetBE16(&b21[kDelayOffset]));
  m_lossComm = fw::GetBE16(&b21[kLossCommOffset]);
  // The word is loaded whatever the firmware, because StoreBlock writes it back even while the
  // choice is hidden.
  const bool lossComm = FirmwareNumber() >= kLossCommFirmware;
  ShowPageControl(IDC_LOSS_COMM_LABEL, lossComm);
  ShowPageControl(IDC_LOSS_COMM, lossComm);
  UpdateIPConfigControls();
}

void CBasicDlg::UpdateIPConfigControls() {
  // A configuration word other than 0 or 1 leaves the three address edits as they were.
  if (m_ipConfig != kStatic && m_ipConfig != kDhcp) return;
  for (int id : {IDC_IP, IDC_NETMASK, IDC_GATEWAY}) EnableControl(id, m_ipConfig == kStatic);
}

void CBasicDlg::OnIpConfigChanged() {
  UpdateIPConfigControls();
  OnFieldChanged(kBlock0, kIpConfigChoice);
}

// ExchangeInt returns zero for an accepted value. A keep-alive of "4" is below 5, so the message
// appears and the edit returns to the word in the node's block. With no node or a short block the
// typed text stays, but the result is still false.
bool CBasicDlg::CheckTimer(const Timer& timer) {
  std::string& text = this->*timer.text;
  int value = 0;
  if (!fw::ExchangeInt(text, timer.range, value)) return true;
  MessageText(IDS_OUT_OF_RANGE, Kq10String(IDS_OUT_OF_RANGE));
  if (const fw::NodeRecord* node = CurrentNode()) {
    const auto b21 = node->Block(kTimerBlock);
    if (b21.size() >= kTimerBytes) text = std::to_string(fw::GetBE16(&b21[timer.offset]));
  }
  UpdateData(false);
  return false;
}

bool CBasicDlg::OnKillfocusTimer(int controlId) {
  const Timer* timer = TimerOf(controlId);
  return !timer || CheckTimer(*timer);
}

bool CBasicDlg::ValidateValues() {
  // A value that reaches Apply without its focus check is checked here:
  // nothing is written, and no value is cut to 16 bits.
  for (int id : {IDC_KEEP_ALIVE, IDC_TIMEOUT, IDC_DELAY})
    if (!CheckTimer(*TimerOf(id))) return false;
  return true;
}

void CBasicDlg::StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) {
  const fw::NodeRecord* node = CurrentNode();
  if (!node) return;
  if (id == kNetworkBlock) {
    // The helper gets both the device's block and the outgoing one, and the mask it returns
    // replaces the page's. kBlock0 is the index of the block on this page, not its id.
    SetMask(kBlock0, fw::StoreNetworkFields({m_name, m_ipConfig, m_ip, m_netmask, m_gateway},
                                            node->Block(kNetworkBlock), block, Mask(kBlock0)));
  } else if (id == kTimerBlock && block.size() >= kTimerBytes) {
    for (int control : {IDC_KEEP_ALIVE, IDC_TIMEOUT, IDC_DELAY}) {
      const Timer& t = *TimerOf(control);
      int value = 0;
      // Text that fails the range leaves the payload's own word in place.
      if (!fw::ExchangeInt(this->*t.text, t.range, value))
        fw::PutBE16(&block[t.offset], static_cast<std::uint16_t>(value));
    }
    fw::PutBE16(&block[kLossCommOffset], static_cast<std::uint16_t>(m_lossComm));
  }
}

void CBasicDlg::OnDeviceLinkFailed() { Message(fw::IDS_COMM_ERROR); }

}  // namespace kq10

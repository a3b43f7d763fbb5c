// The Basic page's way back to the device: the timer checks, blocks 0 and
// 11 of the work record, the writes, and the refresh of block 0.
#include <algorithm>
#include <cstring>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/pages/security_page.h"
#include "modules/framework/core/document/block_text.h"
#include "modules/gateway/core/basic_page.h"
#include "modules/gateway/core/basic_page_layout.h"
#include "modules/framework/core/pages/network_settings.h"
#include "modules/framework/core/document/string_table.h"

namespace gw {

using namespace basic_layout;

// A timer outside its range stops the Apply: the edit gets the device's
// value back, selected, and the other edits keep what was typed.
bool CBasicDlg::CheckTimer(std::string& text, fw::IntRange range, std::size_t offset,
                           int controlId) {
  int value = 0;
  if (!fw::ExchangeInt(text, range, value)) return true;
  MessageText(m_rules.outOfRangeId, kOutOfRangeText);
  const fw::NodeRecord* node = CurrentNode();
  auto b11 = node ? node->Block(fw::kSerialBlock) : std::span<const std::uint8_t>{};
  if (b11.size() >= kBlock11MinBytes) text = std::to_string(fw::GetBE16(&b11[offset]));
  UpdateData(false);
  const bool focuses = controlId != IDC_DELAY || m_rules.delayRefusalFocuses;
  if (focuses && m_sheet) m_sheet->FocusControl(controlId);
  return false;
}

bool CBasicDlg::ValidateValues() {
  // Block 0 without a name would drop every change made to it.
  if (m_name.empty() && Mask(kBlock0) != 0) {
    Message(fw::IDS_MODULE_NAME_EMPTY);
    FocusControl(IDC_NAME);
    return false;
  }
  return CheckTimer(m_keepAlive, m_ranges.keepAlive, kKeepAliveOffset, IDC_KEEP_ALIVE) &&
         CheckTimer(m_modbusTimeout, m_ranges.modbusTimeout, kModbusTimeoutOffset,
                    IDC_MODBUS_TIMEOUT) &&
         CheckTimer(m_delay, m_ranges.delay, kDelayOffset, IDC_DELAY);
}

void CBasicDlg::StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) {
  if (id == 0 && block.size() >= kIpv4Block0Bytes) StoreNetwork(block);
  if (id == fw::kSerialBlock && block.size() >= kBlock11MinBytes) StoreSerial(block);
}

void CBasicDlg::StoreNetwork(std::span<std::uint8_t> block) {
  const fw::NodeRecord* node = CurrentNode();
  auto stored = node ? node->Block(0) : std::span<const std::uint8_t>{};
  if (stored.size() < kIpv4Block0Bytes || stored.size() != block.size()) return;
  // The EtherNet/IP gateway's block 0 starts from zero: the device takes
  // only the fields under the mask, and nothing else of the node's (its
  // password) travels.
  if (m_rules.applicationProtocol) std::fill(block.begin(), block.end(), 0);
  const std::uint32_t mask =
      fw::StoreNetworkFields({m_name, m_ipConfig, m_ip, m_netmask, m_gateway}, stored, block, Mask(kBlock0));
  if (m_rules.applicationProtocol && block.size() >= kAppProtocolBlock0Bytes) {
    // Every Apply carries the application protocol and the gateway.
    fw::PutBE16(&block[kAppProtocolOffset],
                m_appProtocol == kNoSelection ? fw::GetBE16(&stored[kAppProtocolOffset])
                                              : static_cast<std::uint16_t>(m_appProtocol + 1));
    fw::PutBE32(&block[kGatewayOffset], m_gateway);
  }
  if (IsAboveFirmware154() && block.size() >= kBlock0Bytes) {
    fw::PutBE16(&block[kIpv6EnableOffset], m_enableIpv6 ? 1 : 0);
    if (!m_ipv6.empty()) {
      // A partly typed address does not replace the device's one.
      const auto bytes = ParseIpv6Text(m_ipv6);
      if (bytes)
        std::copy(bytes->begin(), bytes->end(), block.begin() + kIpv6Offset);
      else
        std::copy_n(stored.begin() + kIpv6Offset, kIpv6Bytes, block.begin() + kIpv6Offset);
    }
  }
  SetMask(kBlock0, mask);
}

std::uint16_t CBasicDlg::ComposeSerialWord(std::uint16_t stored) const {
  std::uint16_t w = 0;
  if (m_masterConfig == kSerialSlaveChoice) w |= fw::kSerialSlave;
  if (m_masterConfig == kDeviceServerChoice && IsAboveFirmware154()) w |= fw::kDeviceServer;
  // A role the combo cannot show stays as the device has it.
  if (m_masterConfig == kNoSelection) w |= stored & (fw::kSerialSlave | fw::kDeviceServer);
  switch (m_protocol) {
    case fw::kProtocolModbusCom1: w |= fw::kModbusCom1; break;
    case fw::kProtocolUserDefineCom1: w |= fw::kUserDefineCom1; break;
    case fw::kProtocolUserDefineCom2: w |= fw::kUserDefineCom2; break;
    default: break;
  }
  if (m_mode == kRtu) w |= fw::kModeRtu;
  if (m_stopBits == 1) w |= fw::kTwoStopBits;
  if (m_parity == fw::kParityOdd) w |= 0x02;
  if (m_parity == fw::kParityEven) w |= 0x06;
  if ((m_mode == kRtu && RtuFixesDataLength()) || m_dataLength == 1) w |= fw::kEightDataBits;
  return w;
}

void CBasicDlg::StoreSerial(std::span<std::uint8_t> block) {
  const fw::NodeRecord* node = CurrentNode();
  auto stored = node ? node->Block(fw::kSerialBlock) : std::span<const std::uint8_t>{};
  if (stored.size() < kBlock11MinBytes) return;
  // Fields this page does not edit go back as the device sent them.
  std::copy_n(stored.begin(), std::min(stored.size(), block.size()), block.begin());
  fw::PutBE16(&block[fw::kSerialWordOffset],
              ComposeSerialWord(fw::GetBE16(&stored[fw::kSerialWordOffset])));
  int station = 0;
  if (!fw::ExchangeInt(m_station, kStationRange, station))
    fw::PutBE16(&block[kStationOffset], static_cast<std::uint16_t>(station));
  std::uint16_t codes = fw::GetBE16(&stored[kBaudCodesOffset]);
  if (m_baud >= 0) {
    const auto code = static_cast<std::uint16_t>(m_baud + 1);
    codes = ProtocolOnCom1() ? static_cast<std::uint16_t>((codes & 0xFF00) | code)
                             : static_cast<std::uint16_t>((codes & 0x00FF) | code << 8);
  }
  fw::PutBE16(&block[kBaudCodesOffset], codes);
  // Checked in ValidateValues before anything was stored.
  int value = 0;
  if (!fw::ExchangeInt(m_keepAlive, m_ranges.keepAlive, value))
    fw::PutBE16(&block[kKeepAliveOffset], static_cast<std::uint16_t>(value));
  if (!fw::ExchangeInt(m_modbusTimeout, m_ranges.modbusTimeout, value))
    fw::PutBE16(&block[kModbusTimeoutOffset], static_cast<std::uint16_t>(value));
  if (!fw::ExchangeInt(m_delay, m_ranges.delay, value))
    fw::PutBE16(&block[kDelayOffset], static_cast<std::uint16_t>(value));
}

bool CBasicDlg::OnApply() {
  const bool com1 = ProtocolOnCom1();
  if (!SettingsPage::OnApply()) return false;
  // Over a serial line a COM1 protocol takes the line away from this
  // program; the EtherNet/IP gateway's sheet stays open all the same.
  if (com1 && !m_rules.applicationProtocol && Document() && Document()->Protocol().IsSerialLink() && m_sheet)
    m_sheet->CloseSheet();
  return true;
}

void CBasicDlg::OnRefresh() {
  fw::ModuleDocumentCore* doc = Document();
  if (!doc || !CurrentNode()) return;
  if (!fw::RefreshBlock0(*doc)) {
    Message(fw::IDS_COMM_ERROR);
    return;
  }
  LoadFromRecord();
}

}  // namespace gw

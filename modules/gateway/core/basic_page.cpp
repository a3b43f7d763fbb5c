/*
 * Turns the stored bytes of block 0 and block 11 into the Basic page's values and keeps its
 * controls consistent while the user edits. LoadValues decodes both blocks and ends in
 * UpdateEnableControls, which opens or closes controls from the decoded values. The change
 * handlers adjust the dependent values and mark the block's bits through OnFieldChanged. The
 * protocol choice matters most: it names the port, and with it the stored speed, and decides
 * whether Mode and Data Length can be edited. The firmware number and BasicRules select the
 * variant's behaviour.
 */
#include "modules/gateway/core/basic_page.h"

#include <cstdio>
#include <cstring>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/gateway/core/basic_page_layout.h"

namespace gw {

CBasicDlg::CBasicDlg(TimerRanges ranges, BasicRules rules)
    : SettingsPage(kDialogId, "Basic"), m_ranges(ranges), m_rules(rules) {
  // 0xF2000000 joins the name, IP, netmask, gateway and IP configuration bits; the application
  // protocol bit makes it 0xF3000000. The two calls follow the order of kBlock0 and kBlock11.
  AddBlock(0, m_rules.applicationProtocol ? 0xF2000000 | kAppProtocolBit : 0xF2000000);
  AddBlock(fw::kSerialBlock, kSerialBit);
}

void CBasicDlg::LoadValues(const fw::NodeRecord& node) {
  using namespace basic_layout;
  auto b0 = node.Block(0);
  // The fields up to the IP configuration stand in every block 0; the IPv6
  // tail only in the 80-byte one.
  if (b0.size() >= kIpv4Block0Bytes) {
    const char* name = reinterpret_cast<const char*>(b0.data() + kNameOffset);
    // strnlen stops at 31 characters, so a name stored without a terminator does not run on into
    // the next field.
    m_name.assign(name, strnlen(name, kNameMaxChars));
    m_ipConfig = fw::GetBE16(&b0[kIpConfigOffset]);
    m_ip = fw::GetBE32(&b0[kIpOffset]);
    m_netmask = fw::GetBE32(&b0[kNetmaskOffset]);
    m_gateway = fw::GetBE32(&b0[kGatewayOffset]);
    if (m_rules.applicationProtocol && b0.size() >= kAppProtocolBlock0Bytes) {
      // A word outside the list shows no choice and goes back as it came.
      const int value = fw::GetBE16(&b0[kAppProtocolOffset]);
      // A stored 1 becomes index 0 and a 2 becomes index 1; 0 or 3 gives kNoSelection.
      m_appProtocol = value >= 1 && value <= static_cast<int>(std::size(kAppProtocols))
                          ? value - 1
                          : kNoSelection;
    }
    if (IsAboveFirmware154() && b0.size() >= kBlock0Bytes) {
      m_enableIpv6 = fw::GetBE16(&b0[kIpv6EnableOffset]) != 0;
      m_ipv6 = Ipv6Text(b0.subspan(kIpv6Offset, kIpv6Bytes));
    }
  }
  // The address a DHCP server has not given yet can be asked for again.
  ShowPageControl(IDC_REFRESH, m_ip == 0);
  auto b11 = node.Block(fw::kSerialBlock);
  // A shorter block leaves the serial values as they were.
  if (b11.size() >= kBlock11MinBytes) {
    m_station = std::to_string(fw::GetBE16(&b11[kStationOffset]));
    const fw::SerialWord w(fw::GetBE16(&b11[fw::kSerialWordOffset]));
    m_mode = w.Rtu() ? kRtu : kAscii;
    m_protocol = w.Protocol();
    const int master = w.MasterModeFor(FirmwareNumber());
    // Both role bits at once name no choice of the combo.
    m_masterConfig = master < MasterConfigItems() ? master : kNoSelection;
    m_dataLength = w.EightDataBits() ? 1 : 0;
    // An unknown parity keeps the previous choice instead of clearing it.
    if (w.LineParity() != fw::kParityUnknown) m_parity = w.LineParity();
    m_stopBits = w.TwoStopBits() ? 1 : 0;
    m_keepAlive = std::to_string(fw::GetBE16(&b11[kKeepAliveOffset]));
    m_modbusTimeout = std::to_string(fw::GetBE16(&b11[kModbusTimeoutOffset]));
    m_delay = std::to_string(fw::GetBE16(&b11[kDelayOffset]));
  }
  // Comes last because it reads the role, protocol, mode and IP configuration decoded above.
  UpdateEnableControls();
}

// Depends on m_protocol, so set that first. The word holds COM1's code in the low byte and COM2's
// in the high byte: 0x0908 gives code 8, index 7, 9600 for COM1 and code 9, index 8, 19200 for
// COM2.
int CBasicDlg::StoredBaudIndex() const {
  const fw::NodeRecord* node = CurrentNode();
  if (!node) return kNoSelection;
  auto b11 = node->Block(fw::kSerialBlock);
  if (b11.size() < basic_layout::kBlock11MinBytes) return kNoSelection;
  const std::uint16_t codes = fw::GetBE16(&b11[basic_layout::kBaudCodesOffset]);
  const int code = ProtocolOnCom1() ? (codes & 0xFF) : (codes >> 8);
  // A code outside the list shows as no selection.
  return code >= 1 && code <= static_cast<int>(std::size(kBaudRates)) ? code - 1 : kNoSelection;
}

void CBasicDlg::UpdateEnableControls() {
  // Everything is opened first and the rules below then close what does not apply, so nothing
  // stays closed from an earlier node.
  for (int id : {IDC_NAME, IDC_MASTER_CONFIG, IDC_IP_CONFIG, IDC_IP, IDC_NETMASK, IDC_GATEWAY,
                 IDC_COM_PROTOCOL, IDC_STATION, IDC_STATION_SPIN, IDC_BAUDRATE, IDC_PARITY,
                 IDC_STOP_BITS, IDC_MODE, IDC_DELAY, IDC_KEEP_ALIVE, IDC_MODBUS_TIMEOUT,
                 IDC_REFRESH, IDC_DATA_LENGTH})
    EnableControl(id, true);
  if (m_rules.applicationProtocol) {
    // Combo 1075 is the application protocol, open only to a serial slave.
    ShowPageControl(IDC_IPV6, false);
    EnableControl(IDC_APP_PROTOCOL, m_masterConfig == kSerialSlaveChoice);
  } else {
    const bool ipv6 = IsAboveFirmware154();
    ShowPageControl(IDC_ENABLE_IPV6, ipv6);
    ShowPageControl(IDC_IPV6, ipv6);
    EnableControl(IDC_IPV6, ipv6 && m_enableIpv6);
  }
  UpdateIPConfigControls();
  m_baud = StoredBaudIndex();
  if (!ModbusProtocol()) {
    if (m_rules.applicationProtocol) m_mode = kRtu;
    ApplyModeRule();
    EnableControl(IDC_MODE, false);
  }
  // Needed for Modbus, where the branch above, and ApplyModeRule with it, is skipped.
  if (m_mode == kRtu && RtuFixesDataLength()) EnableControl(IDC_DATA_LENGTH, false);
}

void CBasicDlg::UpdateIPConfigControls() {
  const bool fixed = m_ipConfig == kStatic;
  for (int id : {IDC_IP, IDC_NETMASK, IDC_GATEWAY}) EnableControl(id, fixed);
}

void CBasicDlg::OnIpConfigChanged() {
  UpdateIPConfigControls();
  // The bits are 0x72000000: the configuration word together with IP, netmask and gateway, but not
  // the name.
  OnFieldChanged(kBlock0, kIpConfigChoiceBits);
}

void CBasicDlg::OnEnableIpv6Clicked() {
  EnableControl(IDC_IPV6, m_enableIpv6);
  OnFieldChanged(kBlock0, kIpv6Bit);
}

// Changes only the member and the enabling; the edit handlers call UpdateData(false) afterwards to
// show the forced "8".
void CBasicDlg::ApplyModeRule() {
  if (m_mode == kRtu && RtuFixesDataLength()) {
    m_dataLength = 1;
    EnableControl(IDC_DATA_LENGTH, false);
  } else {
    EnableControl(IDC_DATA_LENGTH, true);
  }
}

void CBasicDlg::OnSelchangeMode() {
  ApplyModeRule();
  OnFieldChanged(kBlock11, kSerialBit);
  UpdateData(false);
}

void CBasicDlg::ApplyProtocolRule() {
  if (IsAboveFirmware154() && m_masterConfig == kDeviceServerChoice) {
    const bool com2UserDefine =
        m_rules.deviceServerCom1Only && m_protocol == fw::kProtocolUserDefineCom2;
    // With the device-server role, a Modbus choice is replaced by User Define COM1, and so is
    // COM2's User Define where the variant demands it. The combo is corrected before the message
    // appears.
    if (ModbusProtocol() || com2UserDefine) {
      m_protocol = fw::kProtocolUserDefineCom1;
      UpdateData(false);
      MessageText(fw::IDS_NONE, com2UserDefine ? kDualModeCom2Text : kDualModeModbusText);
      return;
    }
  }
  // The protocol may now name the other port, so the speed is read again from the node, replacing
  // the one shown.
  m_baud = StoredBaudIndex();
  if (!ModbusProtocol()) {
    if (!m_rules.userDefineKeepsMode) m_mode = kRtu;
    ApplyModeRule();
    EnableControl(IDC_MODE, false);
  } else {
    EnableControl(IDC_MODE, true);
    EnableControl(IDC_DATA_LENGTH, true);
  }
  if (m_mode == kRtu && ModbusProtocol()) EnableControl(IDC_DATA_LENGTH, false);
  OnFieldChanged(kBlock11, kSerialBit);
  UpdateData(false);
  if (ProtocolOnCom1()) MessageText(m_rules.rs232TextId, kRs232Text);
}

void CBasicDlg::OnSelchangeComProtocol() { ApplyProtocolRule(); }

void CBasicDlg::OnSelchangeMasterConfig() {
  if (m_rules.applicationProtocol) {
    // The role only opens or closes the application protocol.
    EnableControl(IDC_APP_PROTOCOL, m_masterConfig != kSerialMaster);
    OnFieldChanged(kBlock11, kSerialBit);
    return;
  }
  // Setting the protocol beforehand keeps ApplyProtocolRule from finding a Modbus choice and
  // reporting it as unsupported.
  if (IsAboveFirmware154() && m_masterConfig == kDeviceServerChoice)
    m_protocol = fw::kProtocolUserDefineCom1;
  ApplyProtocolRule();
  OnFieldChanged(kBlock11, kSerialBit);
}

void CBasicDlg::OnKillfocusStation() {
  int value = 0;
  // A true result is the refused case: the message follows and the node's stored station replaces
  // the text. Without a node or a long enough block, m_station stays as it is.
  if (!fw::ExchangeInt(m_station, kStationRange, value)) return;
  MessageText(m_rules.stationRangeId, kStationRangeText);
  const fw::NodeRecord* node = CurrentNode();
  auto b11 = node ? node->Block(fw::kSerialBlock) : std::span<const std::uint8_t>{};
  if (b11.size() >= basic_layout::kBlock11MinBytes)
    m_station = std::to_string(fw::GetBE16(&b11[basic_layout::kStationOffset]));
  UpdateData(false);
}

}  // namespace gw

/*
 * Moves the Basic page's settings between a node's stored blocks 0, 4 and 45 and the dialog
 * members, and decides which controls are shown and enabled. LoadValues fills the members, then
 * runs the Update methods, which work from those members and so must come after them. The change
 * handlers mark bits in a mask per block. On applying, ValidateValues judges the members and
 * StoreBlock encodes them into one block per call. Firmware number and subtype select among three
 * layouts: Modbus on or off, protocol choice, and compact.
 */
#include "modules/kq40/core/basic_page.h"

#include <algorithm>
#include <cstring>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/pages/page_data_exchange.h"
#include "common/core/controls/time_zone_list.h"
#include "modules/framework/core/document/block_text.h"
#include "modules/framework/core/document/string_table.h"

namespace kq40 {
namespace {

// Block 0.
constexpr std::size_t kNetmaskOffset = 40, kGatewayOffset = 44, kLanguageOffset = 56,
                      kIpConfigOffset = 58, kProtocolOffset = 60, kNetworkStationOffset = 62;
// Block 4.
constexpr std::size_t kTimeServerOffset = 4, kDaylightOffset = 5, kTimeZoneOffset = 6,
                      kTimeServerIpOffset = 8, kZoneSecondsOffset = 16;
// Block 45.
constexpr std::size_t kListenPortOffset = 6, kModeOffset = 8;

// Both must stay inside kStationRange (1 to 64) and kListenPortRange (1024 to 65535), because
// ValidateValues checks them on a compact device too, where the user can't see or correct them.
constexpr int kCompactDefaultStation = 64, kCompactDefaultPort = 5000;

}  // namespace

// The calls follow PageBlockIndex (0, 1, 2), the numbers by which the handlers and Mask name a
// block, so reorder both together. 0xF7800000 joins all eight block 0 bits: 0xF0000000 for name
// and addresses, 0x07000000 for language, IP configuration and protocol, 0x00800000 for network
// and station.
CBasicDlg::CBasicDlg() : fw::SettingsPage(kDialogId, "Basic") {
  AddBlock(0, 0xF7800000);  // every bit but the password's
  AddBlock(4, 0xF0000000);
  AddBlock(45, 0);  // a refresh leaves the MELSEC page's block alone
}

// Without a current node the answer is false, so the page takes the layout of a full device.
bool CBasicDlg::IsCompactDevice() const {
  const fw::NodeRecord* node = CurrentNode();
  if (!node) return false;
  const std::uint16_t subtype = node->header.DeviceSubtype();
  return ModuleFirmware().IsCompact(FirmwareNumber(), subtype);
}

// A block 0 shorter than 64 bytes leaves its members as they were. The name may fill its whole
// field without a closing zero, hence strnlen with the field size.
void CBasicDlg::LoadValues(const fw::NodeRecord& node) {
  auto b0 = node.Block(0);
  if (b0.size() >= 64) {
    const char* name = reinterpret_cast<const char*>(b0.data() + fw::kBlock0NameOffset);
    m_name.assign(name, strnlen(name, fw::kBlock0NameSize));
    m_language = fw::GetBE16(&b0[kLanguageOffset]);
    m_ipConfig = fw::GetBE16(&b0[kIpConfigOffset]);
    m_ip = fw::GetBE32(&b0[fw::kBlock0IpOffset]);
    m_netmask = fw::GetBE32(&b0[kNetmaskOffset]);
    m_gateway = fw::GetBE32(&b0[kGatewayOffset]);
  }
  if (IsCompactDevice())
    LoadCompactDefaults();
  else
    LoadDeviceValues(node);
  // The order matters: UpdateFirmwareControls shows all four MELSEC fields when the firmware has
  // the protocol choice, and UpdateProtocolControls then hides them again unless MELSEC is chosen.
  UpdateFirmwareControls();
  UpdateProtocolControls();
}

// A compact device has no time server and no second protocol: the hidden
// controls hold fixed values.
void CBasicDlg::LoadCompactDefaults() {
  m_timeServer = false;
  m_daylight = false;
  m_timeServerIp = 0;
  m_timeZone = qrv::kTaipeiTimeZone;
  m_protocol = kModbusTcp;
  m_network = 1;
  m_station = kCompactDefaultStation;
  m_mode = 0;
  m_listenPort = kCompactDefaultPort;
}

// The 16 bits at kProtocolOffset have two readings: a protocol code from protocolChoiceFrom on, a
// plain on/off flag before it. StoreBlock must split at the same firmware number.
void CBasicDlg::LoadDeviceValues(const fw::NodeRecord& node) {
  auto b4 = node.Block(4);
  if (b4.size() >= 20) {
    m_timeServer = b4[kTimeServerOffset] != 0;
    m_daylight = b4[kDaylightOffset] != 0;
    m_timeServerIp = fw::GetBE32(&b4[kTimeServerIpOffset]);
    m_timeZone = fw::GetBE16(&b4[kTimeZoneOffset]);
  }
  auto b0 = node.Block(0);
  if (b0.size() < 64) return;
  if (FirmwareNumber() >= ModuleFirmware().protocolChoiceFrom) {
    m_protocol = fw::GetBE16(&b0[kProtocolOffset]);
    // The network is the high byte and the station the low one: 0x020A gives network 2, station
    // 10.
    const std::uint16_t networkStation = fw::GetBE16(&b0[kNetworkStationOffset]);
    m_network = networkStation >> 8;
    m_station = networkStation & 0xFF;
    auto b45 = node.Block(45);
    if (b45.size() >= 10) {
      m_mode = fw::GetBE16(&b45[kModeOffset]);
      m_listenPort = fw::GetBE16(&b45[kListenPortOffset]);
    }
  } else {
    m_enableModbus = fw::GetBE16(&b0[kProtocolOffset]) != 0;
  }
}

// UpdateIPConfigControls goes by m_ipConfig, so the member must hold the new choice by the time it
// runs.
void CBasicDlg::OnIpConfigChanged() {
  OnFieldChanged(kBlock0, kIpConfigBit);
  UpdateIPConfigControls();
}

void CBasicDlg::OnProtocolChanged() {
  OnFieldChanged(kBlock0, kProtocolBit);
  UpdateProtocolControls();
}

void CBasicDlg::OnTimeServerClicked() {
  OnFieldChanged(kBlock4, kTimeServerBit);
  UpdateTimeServerControls();
}

// An id that ShowControl was never called for, such as IDC_NAME, counts as shown.
bool CBasicDlg::IsControlShown(int controlId) const {
  auto it = m_shown.find(controlId);
  return it == m_shown.end() || it->second;
}

// A compact device hides both groups, older firmware shows the single Modbus switch, and newer
// firmware shows the protocol fields. Each id is set either way, so nothing stays behind from a
// node shown before.
void CBasicDlg::UpdateFirmwareControls() {
  const bool compact = IsCompactDevice();
  const bool protocolChoice = FirmwareNumber() >= ModuleFirmware().protocolChoiceFrom;
  m_timeServerGroupShown = !compact;
  m_protocolGroupShown = !compact;
  for (int id : {IDC_TIME_SERVER, IDC_DAYLIGHT, IDC_TIME_SERVER_IP, IDC_TIME_ZONE})
    ShowControl(id, !compact);
  m_protocolGroupCaption = !compact && !protocolChoice ? "MODBUS TCP" : "Protocol Select";
  ShowControl(IDC_ENABLE_MODBUS, !compact && !protocolChoice);
  for (int id : {IDC_PROTOCOL, IDC_NETWORK, IDC_STATION, IDC_MODE, IDC_LISTEN_PORT})
    ShowControl(id, !compact && protocolChoice);
  if (!compact) {
    EnableControl(protocolChoice ? IDC_PROTOCOL : IDC_ENABLE_MODBUS, true);
    for (int id : {IDC_TIME_SERVER, IDC_DAYLIGHT, IDC_TIME_SERVER_IP, IDC_TIME_ZONE})
      EnableControl(id, true);
  }
  // Only shows the device's mode; nothing enables it.
  EnableControl(IDC_MODE, false);
  // Enables broadly first; the two calls below then take away what the IP configuration and the
  // time server switch rule out. Run earlier, their result would be overwritten here.
  for (int id : {IDC_NAME, IDC_LANGUAGE, IDC_IP_CONFIG, IDC_IP, IDC_NETMASK, IDC_GATEWAY})
    EnableControl(id, true);
  UpdateIPConfigControls();
  UpdateTimeServerControls();
}

// Any code other than kStatic, including one the list does not know, locks the three addresses.
void CBasicDlg::UpdateIPConfigControls() {
  const bool fixed = m_ipConfig == kStatic;
  for (int id : {IDC_IP, IDC_NETMASK, IDC_GATEWAY}) EnableControl(id, fixed);
}

void CBasicDlg::UpdateTimeServerControls() {
  for (int id : {IDC_TIME_SERVER_IP, IDC_DAYLIGHT, IDC_TIME_ZONE}) EnableControl(id, m_timeServer);
}

void CBasicDlg::UpdateProtocolControls() {
  // Only the protocol choice has these fields (before it: Modbus TCP on or off).
  if (IsCompactDevice() || FirmwareNumber() < ModuleFirmware().protocolChoiceFrom) return;
  const bool melsec = m_protocol == kMelsec;
  for (int id : {IDC_NETWORK, IDC_STATION, IDC_MODE, IDC_LISTEN_PORT}) ShowControl(id, melsec);
}

// The ranges the window checked with its messages; a value that got past
// it is not written.
bool CBasicDlg::ValidateValues() {
  // Refuses without a message. The bounds also keep the packed network and station within 16 bits:
  // at most 237 * 256 + 64 = 60736.
  if (!(static_cast<int>(m_name.size()) <= kNameMaxChars &&
        InRange(m_station, kStationRange) && InRange(m_network, kNetworkRange) &&
        InRange(m_listenPort, kListenPortRange))) {
    return false;
  }
  // Block 0 without a name would drop every change made to it.
  if (m_name.empty() && Mask(kBlock0) != 0) {
    // Reached only when block 0 has changes, so a nameless device can still take changes to blocks
    // 4 and 45.
    Message(fw::IDS_MODULE_NAME_EMPTY);
    RefuseApply(IDC_NAME);
    return false;
  }
  return true;
}

// Choosing the IP configuration and back again is no change; the addresses
// go with a new configuration because the device applies them together.
void CBasicDlg::DropUnchangedIpConfig(const fw::NodeRecord& node) {
  // Compares with the node's stored block, not the one being filled. Mask 0x42000000 (IP
  // configuration and IP) becomes 0 if both equal the stored values; with a new configuration it
  // becomes 0x72000000, all three addresses included. An address that really differs keeps its
  // bit.
  std::uint32_t mask = Mask(kBlock0);
  if (!(mask & kIpConfigBit)) return;
  auto stored = node.Block(0);
  if (stored.size() < 64) return;
  if (m_ipConfig == fw::GetBE16(&stored[kIpConfigOffset])) {
    mask &= ~kIpConfigBit;
    if (m_ip == fw::GetBE32(&stored[fw::kBlock0IpOffset])) mask &= ~kIpBit;
    if (m_netmask == fw::GetBE32(&stored[kNetmaskOffset])) mask &= ~kNetmaskBit;
    if (m_gateway == fw::GetBE32(&stored[kGatewayOffset])) mask &= ~kGatewayBit;
  } else {
    mask |= kIpBit | kNetmaskBit | kGatewayBit;
  }
  SetMask(kBlock0, mask);
}

void CBasicDlg::StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) {
  const bool protocolChoice = FirmwareNumber() >= ModuleFirmware().protocolChoiceFrom;
  if (id == 0 && block.size() >= 64) {
    // The cut to one byte less than the field keeps its last byte free of name text.
    fw::PutBlockText(&block[fw::kBlock0NameOffset], fw::kBlock0NameSize,
                 m_name.substr(0, fw::kBlock0NameSize - 1));
    fw::PutBE16(&block[kLanguageOffset], static_cast<std::uint16_t>(m_language));
    fw::PutBE32(&block[fw::kBlock0IpOffset], m_ip);
    fw::PutBE32(&block[kNetmaskOffset], m_netmask);
    fw::PutBE32(&block[kGatewayOffset], m_gateway);
    // Must precede the test below, since it may clear kIpConfigBit. Without that bit the block
    // keeps the configuration bytes it already has.
    if (const fw::NodeRecord* node = CurrentNode()) DropUnchangedIpConfig(*node);
    if (Mask(kBlock0) & kIpConfigBit)
      fw::PutBE16(&block[kIpConfigOffset], static_cast<std::uint16_t>(m_ipConfig));
    // In both layouts 1 means MODBUS TCP, as kModbusTcp is 1 too.
    if (protocolChoice) {
      fw::PutBE16(&block[kProtocolOffset], static_cast<std::uint16_t>(m_protocol));
      fw::PutBE16(&block[kNetworkStationOffset],
              static_cast<std::uint16_t>(m_network * 256 + m_station));
    } else {
      fw::PutBE16(&block[kProtocolOffset], m_enableModbus ? 1 : 0);
    }
  } else if (id == 4 && block.size() >= 20) {
    block[kTimeServerOffset] = m_timeServer ? 1 : 0;
    block[kDaylightOffset] = m_daylight ? 1 : 0;
    fw::PutBE32(&block[kTimeServerIpOffset], m_timeServerIp);
    // The zone goes out twice, as list index and as time offset; loading reads back only the
    // index.
    fw::PutBE16(&block[kTimeZoneOffset], static_cast<std::uint16_t>(m_timeZone));
    // A zone the list does not have counts as GMT.
    fw::PutBE32(&block[kZoneSecondsOffset],
            static_cast<std::uint32_t>(qrv::TimeZoneOffset(m_timeZone).value_or(0)));
  } else if (id == 45 && block.size() >= 10 && protocolChoice) {
    // Only these two fields are touched; the rest of block 45 stays as the caller passed it.
    fw::PutBE16(&block[kModeOffset], static_cast<std::uint16_t>(m_mode));
    fw::PutBE16(&block[kListenPortOffset], static_cast<std::uint16_t>(m_listenPort));
  }
}

}  // namespace kq40

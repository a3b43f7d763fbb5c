/*
 * Translates block 0x22 into combo indexes and a station text, and back. The block numbers mode
 * and speed from 1 while the combos count from 0, and data bits, parity and stop bits share one
 * format byte. The station check runs both on leaving the edit and on Apply, and each change also
 * goes to the host page.
 */
#include "modules/kq10/core/com_setup_page.h"

#include "comm/wire/byte_order.h"
#include "modules/framework/core/document/serial_word.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/document/string_table.h"
#include "modules/kq10/core/kq10_profile.h"
#include "modules/kq10/core/kq10_strings.h"

namespace kq10 {

namespace {
constexpr std::size_t kStationOffset = 4, kFormatOffset = 12, kBaudOffset = 13, kModeOffset = 14,
                      kComBytes = 16;
}  // namespace

CComSetupDlg::CComSetupDlg() : fw::SettingsPage(kDialogId, "COM Setup") {
  AddBlock(kComBlock, kStationBit | kLineBit | kModeBit);
}

void CComSetupDlg::LoadValues(const fw::NodeRecord& node) {
  const auto b = node.Block(kComBlock);
  if (b.size() < kComBytes) return;
  m_station = std::to_string(fw::GetBE16(&b[kStationOffset]));
  // A stored 2 becomes index 1, Modbus RTU Master; a stored 0 becomes -1, no choice. StoreBlock
  // adds the 1 back.
  m_mode = fw::GetBE16(&b[kModeOffset]) - 1;
  // A stored 8 becomes index 7, which is 9600 in kBaudRates.
  m_baud = b[kBaudOffset] - 1;
  const fw::SerialWord format(b[kFormatOffset]);
  m_dataLength = format.EightDataBits() ? 1 : 0;
  // Parity bits 10 name no choice: the combo keeps what it showed.
  if (const fw::Parity parity = format.LineParity(); parity != fw::kParityUnknown) m_parity = parity;
  m_stopBits = format.TwoStopBits() ? 1 : 0;
  EnableControl(IDC_DATA_LENGTH, m_mode != kRtuMaster);
}

void CComSetupDlg::Changed(std::uint32_t bit) {
  OnFieldChanged(0, bit);
  // Calling an empty std::function throws, so a page without a host must skip this.
  if (notifyHost) notifyHost();
}

// Leaving RTU master unlocks the data bits but keeps the 8 that was forced, as the earlier choice
// is not remembered.
void CComSetupDlg::ApplyModeRule() {
  if (m_mode == kRtuMaster) m_dataLength = 1;
  EnableControl(IDC_DATA_LENGTH, m_mode != kRtuMaster);
}

void CComSetupDlg::OnSelchangeMode() {
  ApplyModeRule();
  // Shows the forced data length; without this the combo would keep its old text.
  UpdateData(false);
  Changed(kModeBit);
}

bool CComSetupDlg::OnKillfocusStation() {
  int value = 0;
  if (!fw::ExchangeInt(m_station, kStationRange, value)) return true;
  MessageText(IDS_STATION_RANGE, Kq10String(IDS_STATION_RANGE));
  if (const fw::NodeRecord* node = CurrentNode()) {
    const auto b = node->Block(kComBlock);
    if (b.size() >= kComBytes) m_station = std::to_string(fw::GetBE16(&b[kStationOffset]));
  }
  UpdateData(false);
  return false;
}

void CComSetupDlg::StoreBlock(std::uint16_t id, std::span<std::uint8_t> b) {
  if (id != kComBlock || b.size() < kComBytes) return;
  int station = 0;
  if (!fw::ExchangeInt(m_station, kStationRange, station))
    fw::PutBE16(&b[kStationOffset], static_cast<std::uint16_t>(station));
  fw::PutBE16(&b[kModeOffset], static_cast<std::uint16_t>(m_mode + 1));
  // The byte is built from zero, so no bit of the old format survives. Parity None adds nothing.
  std::uint8_t format = 0;
  if (m_dataLength == 1) format |= fw::kEightDataBits;
  if (m_parity == fw::kParityOdd) format |= 0x02;
  if (m_parity == fw::kParityEven) format |= fw::kParityBits;
  if (m_stopBits == 1) format |= fw::kTwoStopBits;
  b[kFormatOffset] = format;
  b[kBaudOffset] = static_cast<std::uint8_t>(m_baud + 1);
}

void CComSetupDlg::OnDeviceLinkFailed() { Message(fw::IDS_COMM_ERROR); }

}  // namespace kq10

/*
 * Moves the time client's settings between block 51 and the page's members, and enables the
 * controls that fit the chosen daylight mode. LoadValues and StoreBlock use the same big-endian
 * offsets, so a field moved in one must move in the other. StoreToRecord then puts the fixed
 * marker over the block's first four bytes. Each edit handler marks the block as changed.
 */
#include "modules/controller/core/ntp_page.h"

#include <algorithm>
#include <cstdlib>

#include "comm/wire/byte_order.h"
#include "common/core/controls/time_zone_list.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace ctl {

namespace {

// The last field starts at offset 48 and ends before 50, so one check against this size covers
// every access below.
constexpr std::size_t kNtpBlockBytes = 52;

// The leading digits of a text, as the device's edits are read: a text
// that is no number stores 0.
std::uint16_t TextNumber(const std::string& text) {
  // "15 min" gives 15. Only the low 16 bits are kept, so "70000" gives 4464.
  return static_cast<std::uint16_t>(std::strtoul(text.c_str(), nullptr, 10));
}

}  // namespace

CNTPDlg::CNTPDlg() : SettingsPage(kDialogId, "NTP") { AddBlock(kBlock, kChangedBit); }

// The month counts from 0: 1 is February, 3 is April. An index outside 0-11 gets 31 days.
int CNTPDlg::DaysInMonth(int month) {
  if (month == 1) return 29;
  if (month == 3 || month == 5 || month == 8 || month == 10) return 30;
  return 31;
}

int CNTPDlg::ZoneCount() { return static_cast<int>(qrv::TimeZoneList().size()); }

std::string CNTPDlg::ZoneText(int index) {
  // The zones with a blank after the label; both "(GMT)" entries read so.
  return qrv::GatewayTimeZoneText(index);
}

std::int32_t CNTPDlg::ZoneOffset(int index) {
  // Both "(GMT)" entries are GMT itself: 0 s.
  return qrv::TimeZoneOffset(index).value_or(-1);
}

bool CNTPDlg::OnInitDialog() {
  // Loading comes first because the daylight controls are enabled from the loaded mode;
  // UpdateData(false) comes last to show the final values.
  LoadFromRecord();
  // The block is sent on the first Apply after the page opened, changed
  // or not: the device keeps no mask for it.
  OnChanged();
  UpdateDaylightControls();
  UpdateData(false);
  return true;
}

void CNTPDlg::LoadValues(const fw::NodeRecord& node) {
  auto b = node.Block(kBlock);
  // A short block leaves the members and controls as they were.
  if (b.size() < kNtpBlockBytes) return;
  const std::uint8_t* d = b.data();
  m_enable = fw::GetBE16(d + 4) != 0;
  m_cycle = std::to_string(fw::GetBE16(d + 6));
  m_server = fw::GetBE32(d + 8);
  m_daylight = fw::GetBE16(d + 12);
  m_fixedHour = fw::GetBE16(d + 14);
  // The day is in the lower byte and the month in the next; the month is taken first because it
  // sets the length of the day list.
  m_startMonth = d[17];
  m_startDays = DaysInMonth(m_startMonth);
  m_startDay = d[16];
  m_endMonth = d[19];
  m_endDays = DaysInMonth(m_endMonth);
  m_endDay = d[18];
  const int zone = fw::GetBE16(d + 20);
  // An index beyond the list selects nothing. A page stored with no zone holds FF FF, which reads
  // as 65535 and so becomes -1 again.
  m_timeZone = zone < ZoneCount() ? zone : -1;
  m_difference = std::to_string(fw::GetBE16(d + 22));
  m_startWeek = fw::GetBE16(d + 34);
  m_startWeekday = fw::GetBE16(d + 36);
  m_startRelMonth = fw::GetBE16(d + 38);
  m_startHour = fw::GetBE16(d + 40);
  m_endWeek = fw::GetBE16(d + 42);
  // The end rule keeps month before weekday, the start rule weekday before month; the array in
  // StoreBlock follows the same order.
  m_endRelMonth = fw::GetBE16(d + 44);
  m_endWeekday = fw::GetBE16(d + 46);
  m_endHour = fw::GetBE16(d + 48);
  EnableControl(IDC_ENABLE, true);
  EnableServerControls();
}

void CNTPDlg::EnableServerControls() {
  EnableControl(IDC_SERVER, m_enable);
  EnableControl(IDC_CYCLE, m_enable);
}

void CNTPDlg::UpdateDaylightControls() {
  const int fixed[] = {IDC_FIXED_START_MONTH, IDC_FIXED_START_DAY, IDC_FIXED_END_MONTH,
                       IDC_FIXED_END_DAY, IDC_FIXED_HOUR};
  const int related[] = {IDC_RELATED_START_WEEK,    IDC_RELATED_START_WEEKDAY, IDC_RELATED_START_MONTH,
                         IDC_RELATED_START_HOUR,    IDC_RELATED_END_WEEK,      IDC_RELATED_END_WEEKDAY,
                         IDC_RELATED_END_MONTH,     IDC_RELATED_END_HOUR};
  // An unknown mode from the device leaves the enable states as they are. The difference applies
  // to both daylight modes, while each group of date controls belongs to just one.
  if (m_daylight >= kDisable && m_daylight <= kRelatedDate) {
    EnableControl(IDC_DIFFERENCE, m_daylight != kDisable);
    for (int id : fixed) EnableControl(id, m_daylight == kFixedDate);
    for (int id : related) EnableControl(id, m_daylight == kRelatedDate);
  }
  OnChanged();
}

void CNTPDlg::OnEnableClicked() {
  EnableServerControls();
  OnChanged();
}

void CNTPDlg::OnDaylightChanged() { UpdateDaylightControls(); }

void CNTPDlg::OnStartMonthChanged() {
  m_startDays = DaysInMonth(m_startMonth);
  // The old day may not exist in the new month: index 30 from January is beyond February's 29
  // entries. So the first day is selected.
  m_startDay = 0;
  OnChanged();
}

void CNTPDlg::OnEndMonthChanged() {
  m_endDays = DaysInMonth(m_endMonth);
  m_endDay = 0;
  OnChanged();
}

void CNTPDlg::StoreBlock(std::uint16_t id, std::span<std::uint8_t> b) {
  if (id != kBlock || b.size() < kNtpBlockBytes) return;
  // Clears the bytes no field covers, 28-33 and those from 50 on, so they go out as zeros.
  std::fill(b.begin(), b.end(), 0);
  std::uint8_t* d = b.data();
  auto u16 = [](int v) { return static_cast<std::uint16_t>(v); };
  auto u8 = [](int v) { return static_cast<std::uint8_t>(v); };
  fw::PutBE16(d + 4, m_enable ? 1 : 0);
  fw::PutBE16(d + 6, TextNumber(m_cycle));
  fw::PutBE32(d + 8, m_server);
  fw::PutBE16(d + 12, u16(m_daylight));
  fw::PutBE16(d + 14, u16(m_fixedHour));
  d[16] = u8(m_startDay);
  d[17] = u8(m_startMonth);
  d[18] = u8(m_endDay);
  d[19] = u8(m_endMonth);
  fw::PutBE16(d + 20, u16(m_timeZone));
  fw::PutBE16(d + 22, TextNumber(m_difference));
  // The offset goes beside the index, but LoadValues reads only the index back. An offset of 3600
  // s is stored as 00 00 0E 10, no zone as FF FF FF FF.
  fw::PutBE32(d + 24, static_cast<std::uint32_t>(ZoneOffset(m_timeZone)));
  const int related[] = {m_startWeek, m_startWeekday, m_startRelMonth, m_startHour,
                         m_endWeek,   m_endRelMonth,  m_endWeekday,    m_endHour};
  // Eight words at offsets 34, 36 and so on up to 48.
  for (int i = 0; i < 8; ++i) fw::PutBE16(d + 34 + 2 * i, u16(related[i]));
}

bool CNTPDlg::StoreToRecord() {
  if (!SettingsPage::StoreToRecord()) return false;
  if (!Document()) return false;
  auto b = Document()->Protocol().WorkRecord().Block(kBlock);
  if (b.size() < kNtpBlockBytes) return false;
  // In place of a change mask: the value 1, least significant byte first.
  const std::uint8_t marker[4] = {0x01, 0x00, 0x00, 0x00};
  // Must follow the base call, since StoreBlock zeroes these four bytes.
  std::copy(std::begin(marker), std::end(marker), b.begin());
  return true;
}

}  // namespace ctl

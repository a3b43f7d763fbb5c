// KQ-50's "NTP" page: the module's time client (server, update cycle, time
// zone) and its daylight saving rule, none, a fixed date range or the n-th
// weekday of a month, all in block 51. The block has no change mask: its
// first four bytes are always 01 00 00 00, and the page writes it on every
// Apply after it was opened. It does not ask the controller's run state.
#pragma once

#include <cstdint>
#include <string>

#include "modules/framework/core/pages/settings_page.h"

namespace ctl {

class CNTPDlg : public fw::SettingsPage {
 public:
  static constexpr int kDialogId = 104;
  static constexpr std::uint16_t kBlock = 51;
  enum ControlId : int {
    IDC_ENABLE = 1150,
    IDC_SERVER = 1151,
    IDC_CYCLE = 1152,
    IDC_DIFFERENCE = 1153,
    IDC_FIXED_START_MONTH = 1154,
    IDC_FIXED_START_DAY = 1155,
    IDC_FIXED_END_MONTH = 1156,
    IDC_FIXED_END_DAY = 1157,
    IDC_FIXED_HOUR = 1158,
    IDC_TIME_ZONE = 1160,
    IDC_RELATED_START_MONTH = 1159,
    IDC_RELATED_START_WEEKDAY = 1161,
    IDC_RELATED_START_HOUR = 1164,
    IDC_RELATED_END_WEEKDAY = 1165,
    IDC_RELATED_END_MONTH = 1166,
    IDC_RELATED_END_HOUR = 1167,
    IDC_RELATED_END_WEEK = 1168,
    IDC_RELATED_START_WEEK = 1169,
    IDC_DAYLIGHT = 1171,
  };
  enum Daylight : int { kDisable = 0, kFixedDate = 1, kRelatedDate = 2 };
  static constexpr std::uint32_t kChangedBit = 0x80000000;
  static constexpr int kCycleMaxChars = 4;

  static inline const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sept", "Oct", "Nov", "Dec "};
  static inline const char* const kWeeks[5] = {"First", "Second", "Third", "Fourth", "Last"};
  static inline const char* const kWeekdays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
  static inline const char* const kDaylightModes[3] = {"Disable", "Fixed Date", "Related Date"};

  CNTPDlg();

  // Days a month's day list offers (29 for February, never 28).
  static int DaysInMonth(int monthIndex);
  // The zone list's texts, and the seconds east of GMT stored beside an
  // index (-1 for no zone).
  static int ZoneCount();
  static std::string ZoneText(int index);
  static std::int32_t ZoneOffset(int index);

  bool OnInitDialog() override;
  // The block with 01 00 00 00 in its first four bytes.
  bool StoreToRecord() override;

  void UpdateDaylightControls();
  // Change handlers.
  void OnEnableClicked();
  void OnDaylightChanged();
  void OnStartMonthChanged();
  void OnEndMonthChanged();
  void OnChanged() { OnFieldChanged(0, kChangedBit); }

  bool Changed() const { return Mask(0) != 0; }

  // The exchanged values; lists by index (-1: none).
  bool m_enable = false;
  std::uint32_t m_server = 0;
  std::string m_cycle;
  int m_timeZone = -1;
  int m_daylight = kDisable;
  std::string m_difference;
  int m_fixedHour = 0;
  int m_startDay = 0, m_startMonth = 0, m_endDay = 0, m_endMonth = 0;
  int m_startWeek = 0, m_startWeekday = 0, m_startRelMonth = 0, m_startHour = 0;
  int m_endWeek = 0, m_endRelMonth = 0, m_endWeekday = 0, m_endHour = 0;
  // How many days the start and end day lists offer now.
  int m_startDays = 31, m_endDays = 31;

 protected:
  void LoadValues(const fw::NodeRecord& node) override;
  void StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) override;

 private:
  void EnableServerControls();
};

}  // namespace ctl

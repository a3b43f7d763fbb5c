/*
 * Shows clock schedules as grid rows, checks what the user enters and packs the rows back into the
 * block. The cells are the working state: Load fills them from decoded schedules, and Store
 * rebuilds the schedules from their texts and pictures. SetRowEnabled derives a row's look from
 * its Enable, Auto Reset and Cyclic cells, so it must follow a change to them. MayEdit and
 * MayOpenList decide what a row accepts, and the edit and list handlers enforce the number ranges.
 */
#include "modules/kq10/core/rtc_page.h"

#include <algorithm>
#include <array>

#include "modules/framework/core/document/node_record.h"
#include "modules/kq10/core/decimal_prefix.h"
#include "modules/kq10/core/smart_plc_strings.h"

namespace kq10 {

namespace {

// The position in this list is the stored unit value, and the same holds for kCycles, so
// reordering either changes what is written to the block.
const std::vector<std::string> kUnits{"Second", "Minute", "Hour"};
const std::vector<std::string> kCycles{"Single", "Daily", "Weekly", "Monthly"};
// The drop list starts on Sunday, unlike the stored numbering. Its positions are therefore never
// stored; Store looks the text up in kWeekdays, and the spellings in both must match.
const std::vector<std::string> kWeekList{"Sun.", "Mon.", "Tue.", "Wed.", "Thu.", "Fri.", "Sat."};
// Weekday words 1-7 from Monday.
const std::array<const char*, 7> kWeekdays{"Mon.", "Tue.", "Wed.", "Thu.", "Fri.", "Sat.", "Sun."};

// The date cells each cycle uses: year, month, day, week.
constexpr std::array<std::array<bool, 4>, 4> kCycleUses{{
    {true, true, true, false},    // Single
    {false, false, false, false},  // Daily
    {false, false, false, true},   // Weekly
    {false, false, true, false},   // Monthly
}};

int RtcListIndex(const std::vector<std::string>& list, const std::string& text) {
  const auto it = std::find(list.begin(), list.end(), text);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

}  // namespace

// The column descriptions must follow the order of the Column enum, because cells are addressed by
// those numbers.
MyCug6::MyCug6()
    : RuleGrid({{SmartPlcText(IDS_COL_ENABLE), 55},
                {SmartPlcText(IDS_COL_AUTO_RESET), 85},
                {SmartPlcText(IDS_COL_AUTO_RESET_TIME), 85},
                {SmartPlcText(IDS_COL_UNIT), 65},
                {SmartPlcText(IDS_COL_CYCLIC), 70},
                {SmartPlcText(IDS_COL_YEAR), 50},
                {SmartPlcText(IDS_COL_MONTH), 50},
                {SmartPlcText(IDS_COL_DAY), 50},
                {SmartPlcText(IDS_COL_WEEK), 65},
                {SmartPlcText(IDS_COL_HOUR), 50},
                {SmartPlcText(IDS_COL_MINUTE), 50},
                {SmartPlcText(IDS_COL_SECOND), 50}}) {
  MakeCheckColumn(kColEnable);
  MakeCheckColumn(kColAutoReset);
  MakeEditColumn(kColTime, "99999");
  MakeListColumn(kColUnit, kUnits);
  MakeListColumn(kColCycle, kCycles);
  MakeEditColumn(kColYear, "9999");
  MakeEditColumn(kColMonth, "99");
  MakeEditColumn(kColDay, "99");
  MakeListColumn(kColWeek, kWeekList);
  for (int c : {kColHour, kColMinute, kColSecond}) MakeEditColumn(c, "99");
  for (int r = 0; r < kRows; ++r) SetRowEnabled(r);
}

// The result indexes kCycleUses, so a text that names no cycle must not come through as -1.
int MyCug6::CycleOf(int row) const {
  const int cycle = RtcListIndex(kCycles, Text(kColCycle, row));
  return cycle < 0 ? RtcSchedule::kSingle : cycle;
}

void MyCug6::SetRowEnabled(int row) {
  const bool enabled = RowEnabled(row);
  const bool autoReset = IsTicked(kColAutoReset, row);
  // A disabled row keeps showing whether auto-reset was ticked, using the grey form of the
  // picture.
  SetPicture(kColAutoReset, row,
             enabled ? (autoReset ? kTicked : kUnticked) : (autoReset ? kTickedGrey : kUntickedGrey));
  const auto& uses = kCycleUses[CycleOf(row)];
  // Tells whether a cell is in use. Time and unit follow the auto-reset tick, date cells follow
  // the cycle, and the rest need just an enabled row. A Monthly row thus has Day in black and
  // Year, Month and Week in grey.
  auto active = [&](int column) {
    if (!enabled) return false;
    switch (column) {
      case kColTime: case kColUnit: return autoReset;
      case kColYear: return uses[0];
      case kColMonth: return uses[1];
      case kColDay: return uses[2];
      case kColWeek: return uses[3];
      default: return true;
    }
  };
  for (int c = kColTime; c < kColumns; ++c)
    Cell(c, row).textColour = active(c) ? fw::kRgbBlack : kGreyText;
  // A list the row refuses does not open at all.
  for (int c : {kColUnit, kColCycle, kColWeek})
    Cell(c, row).kind = MayOpenList(c, row) ? fw::CellKind::DropList : fw::CellKind::Text;
}

void MyCug6::Load(std::span<const std::uint8_t> block) {
  // A block that is too short leaves the grid as it was; Store likewise leaves such a block
  // unwritten.
  if (block.size() < kRtcBlockBytes) return;
  for (int r = 0; r < kRows; ++r) {
    const RtcSchedule s = RtcSchedule::Decode(block.subspan(RtcScheduleOffset(r)));
    SetPicture(kColEnable, r, (s.flags & RtcSchedule::kEnabled) ? kTicked : kUnticked);
    SetPicture(kColAutoReset, r, (s.flags & RtcSchedule::kAutoReset) ? kTicked : kUnticked);
    SetText(kColCycle, r, kCycles[s.CycleBits()]);
    // Unit 3 and a weekday outside 1-7 name nothing: their cells stay empty.
    SetText(kColUnit, r, s.UnitBits() < 3 ? kUnits[s.UnitBits()] : std::string());
    SetText(kColTime, r, std::to_string(s.autoResetTime));
    SetText(kColYear, r, std::to_string(s.year));
    SetText(kColMonth, r, std::to_string(s.month));
    SetText(kColDay, r, std::to_string(s.day));
    SetText(kColHour, r, std::to_string(s.hour));
    SetText(kColMinute, r, std::to_string(s.minute));
    SetText(kColSecond, r, std::to_string(s.second));
    SetText(kColWeek, r, s.weekday >= 1 && s.weekday <= 7 ? kWeekdays[s.weekday - 1] : "");
    // Comes last because it reads the pictures and the cycle text set above.
    SetRowEnabled(r);
  }
  Redraw();
}

void MyCug6::Store(std::span<std::uint8_t> block) const {
  if (block.size() < kRtcBlockBytes) return;
  auto number = [this](int column, int row) {
    // Keeps the low 16 bits, the width of a schedule word: 70000 would be stored as 4464.
    return static_cast<std::uint16_t>(DecimalPrefix(Text(column, row)) & 0xFFFF);
  };
  for (int r = 0; r < kRows; ++r) {
    RtcSchedule s;
    if (IsTicked(kColEnable, r)) s.flags |= RtcSchedule::kEnabled;
    const int cycle = RtcListIndex(kCycles, Text(kColCycle, r));
    // The cycle goes in from bit 12 and the unit from bit 8: Weekly is 2 << 12 = 0x2000, Hour is 2
    // << 8 = 0x0200. A text not in its list adds no bits, so an empty unit cell is stored like
    // Second.
    if (cycle > 0) s.flags |= static_cast<std::uint16_t>(cycle << 12);
    if (IsTicked(kColAutoReset, r)) s.flags |= RtcSchedule::kAutoReset;
    const int unit = RtcListIndex(kUnits, Text(kColUnit, r));
    if (unit > 0) s.flags |= static_cast<std::uint16_t>(unit << 8);
    s.autoResetTime = number(kColTime, r);
    s.year = number(kColYear, r);
    s.month = number(kColMonth, r);
    s.day = number(kColDay, r);
    s.hour = number(kColHour, r);
    s.minute = number(kColMinute, r);
    s.second = number(kColSecond, r);
    const auto* day = std::find(kWeekdays.begin(), kWeekdays.end(), Text(kColWeek, r));
    // Monday is stored as 1 and Sunday as 7; an empty or unknown text becomes 0, which Load shows
    // as an empty cell.
    s.weekday = day == kWeekdays.end() ? 0 : static_cast<std::uint16_t>(day - kWeekdays.begin() + 1);
    s.Encode(block.subspan(RtcScheduleOffset(r)));
  }
}

// Covers typed cells; check and list columns are refused because clicks and MayOpenList handle
// them. The tests on the cycle name the ones that refuse, so an empty cycle cell behaves like
// Single.
bool MyCug6::MayEdit(int column, int row) const {
  if (!Editable() || !Valid(column, row)) return false;
  switch (column) {
    case kColEnable: case kColAutoReset: case kColUnit: case kColCycle: case kColWeek:
      return false;
    default: break;
  }
  if (!RowEnabled(row)) return false;
  if (column == kColTime) return IsTicked(kColAutoReset, row);
  const std::string& cycle = Text(kColCycle, row);
  const bool notSingle = cycle == "Daily" || cycle == "Weekly" || cycle == "Monthly";
  if (column == kColYear || column == kColMonth) return !notSingle;
  if (column == kColDay) return !(cycle == "Daily" || cycle == "Weekly");
  return true;
}

bool MyCug6::MayOpenList(int column, int row) const {
  if (!Editable() || !Valid(column, row)) return false;
  if (column != kColUnit && column != kColCycle && column != kColWeek) return false;
  if (!RowEnabled(row)) return false;
  // The unit has a meaning only together with an auto-reset time, so it opens under the same
  // condition as the time cell.
  if (column == kColUnit) return IsTicked(kColAutoReset, row);
  if (column == kColWeek) {
    const std::string& cycle = Text(kColCycle, row);
    return !(cycle == "Single" || cycle == "Daily" || cycle == "Monthly");
  }
  return true;
}

// Tells units apart by their first letter, so the names in kUnits must keep different initials. An
// empty unit passes. With Hour, 24 passes and 25 returns IDS_HOURS_RANGE.
int MyCug6::UnitCheck(const std::string& unit, long long t) {
  if (unit.empty()) return 0;
  switch (unit[0]) {
    case 'H': return t >= 1 && t <= 24 ? 0 : IDS_HOURS_RANGE;
    case 'M': return t >= 1 && t <= 3600 ? 0 : IDS_MINUTES_RANGE;
    case 'S': return t >= 1 && t <= 32767 ? 0 : IDS_SECONDS_RANGE;
    default: return 0;
  }
}

int MyCug6::NumberCheck(int column, int row, long long v) const {
  switch (column) {
    case kColYear: return v >= 2000 && v <= 2037 ? 0 : IDS_YEAR_RANGE;
    case kColMonth: return v >= 1 && v <= 12 ? 0 : IDS_MONTH_RANGE;
    case kColDay: return v >= 1 && v <= 31 ? 0 : IDS_DAY_RANGE;
    case kColHour: return v >= 0 && v <= 23 ? 0 : IDS_HOUR_RANGE;
    case kColMinute: return v >= 0 && v <= 59 ? 0 : IDS_MINUTE_RANGE;
    case kColSecond: return v >= 0 && v <= 59 ? 0 : IDS_SECOND_RANGE;
    // The limit depends on the unit in the same row, so OnDropListChanged has to repeat this check
    // when the unit changes.
    case kColTime: return UnitCheck(Text(kColUnit, row), v);
    default: return 0;
  }
}

void MyCug6::OnLClicked(int column, int row, bool down) {
  if (!Editable() || !down) return;
  if (column == kColAutoReset) {
    if (!RowEnabled(row)) return;  // a disabled row's check does nothing
    Toggle(column, row);
    // Must run before the next click or edit, since the tick just changed decides which cells are
    // grey and which lists open.
    SetRowEnabled(row);
    Redraw();
  } else if (column == kColEnable) {
    Toggle(column, row);
    SetRowEnabled(row);
    Redraw();
  }
  Notify(column, row);
  // Asked after the toggles, so the decision rests on the row's new state. Check columns never
  // pass it.
  if (MayEdit(column, row)) StartEdit(column, row);
}

bool MyCug6::KeyToggles(int column, int row) const {
  // The keyboard follows the same rule as the mouse: Auto Reset toggles in an enabled row alone.
  return column == kColEnable || (column == kColAutoReset && RowEnabled(row));
}

void MyCug6::AfterKeyToggle(int row) { SetRowEnabled(row); }

bool MyCug6::OnEditStart(int column, int row) { return MayEdit(column, row); }

bool MyCug6::OnEditFinish(int column, int row, const std::string& text, bool cancelled) {
  // A cancelled edit skips the range check, so the user can leave a cell after typing a bad
  // number.
  if (!cancelled) {
    if (const int message = NumberCheck(column, row, DecimalPrefix(text))) {
      ShowMessage(message, SmartPlcText(message));
      return false;
    }
  }
  Notify(column, row);
  return true;
}

void MyCug6::OnDropListStart(int column, int row) {
  // Cleared before the permission test, so a refused list cannot inherit the cell of an earlier
  // one.
  m_openList.reset();
  if (!MayOpenList(column, row)) return;
  m_openList = {column, row};
  // Saved while the old text is still in the cell; OnDropListChanged needs it to undo a refused
  // unit.
  m_restore = Text(column, row);
}

bool MyCug6::OnDropListChanged(int column, int row, const std::string& text) {
  // An empty m_openList compares unequal to any cell, so a change is accepted only for the list
  // that OnDropListStart admitted.
  if (m_openList != std::make_pair(column, row)) return false;  // the list was refused
  m_openList.reset();
  if (column == kColUnit) {
    // Checks the time already entered against the new unit: 30 with Minute passes, but choosing
    // Hour shows the message and puts Minute back.
    if (const int message = UnitCheck(text, DecimalPrefix(Text(kColTime, row)))) {
      ShowMessage(message, SmartPlcText(message));
      SetText(column, row, m_restore);  // the unit goes back
    }
  }
  // A new cycle changes which date cells are in use, so colours and list cells are worked out
  // again.
  SetRowEnabled(row);
  return true;
}

CRTDlg::CRTDlg() : GridTabPage(kDialogId, SmartPlcText(IDS_TAB_RTC), kRtcBlock) {}

void CRTDlg::PrepareRows(MyCug6& grid) {
  // Whether a list cell opens also depends on Editable(), so the rows are worked out afresh here
  // even when their contents are unchanged.
  for (int r = 0; r < MyCug6::kRows; ++r) grid.SetRowEnabled(r);
}

}  // namespace kq10

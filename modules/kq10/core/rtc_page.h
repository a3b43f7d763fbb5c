// The RTC tab of the Smart PLC page (block 0x26): sixteen clock schedules in
// the grid MyCug6. A row's cycle decides which of its date cells are in use;
// the others are grey and refuse edits, and a disabled row refuses all.
// Numbers are checked when an edit ends (938-943) and the auto-reset time
// against its unit (935-937; a refused unit choice goes back).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "modules/kq10/core/rtc_schedule.h"
#include "modules/kq10/core/rule_tab_page.h"

namespace kq10 {

class MyCug6 : public RuleGrid {
 public:
  static constexpr int kMessage = 0x4CE;  // WM_RTC_GRID_CHANGED
  enum Column : int {
    kColEnable = 0, kColAutoReset, kColTime, kColUnit, kColCycle, kColYear, kColMonth, kColDay,
    kColWeek, kColHour, kColMinute, kColSecond, kColumns
  };

  MyCug6();

  void Load(std::span<const std::uint8_t> block);
  void Store(std::span<std::uint8_t> block) const;

  bool RowEnabled(int row) const { return Picture(kColEnable, row) == kTicked; }
  // Whether an edit or a list may open in the cell as the row stands.
  bool MayEdit(int column, int row) const;
  bool MayOpenList(int column, int row) const;
  // Column 0's state to the row: column 1's bitmap, the colours and which
  // list cells open.
  void SetRowEnabled(int row);

 protected:
  void OnLClicked(int column, int row, bool down) override;
  bool KeyToggles(int column, int row) const override;
  void AfterKeyToggle(int row) override;
  bool OnEditStart(int column, int row) override;
  bool OnEditFinish(int column, int row, const std::string& text, bool cancelled) override;
  void OnDropListStart(int column, int row) override;
  bool OnDropListChanged(int column, int row, const std::string& text) override;

 private:
  int CycleOf(int row) const;  // by its cell's text, Single when none
  // The auto-reset time t against a unit text; 0 passes, else the message.
  static int UnitCheck(const std::string& unit, long long t);
  int NumberCheck(int column, int row, long long v) const;

  std::optional<std::pair<int, int>> m_openList;
  std::string m_restore;
};

class CRTDlg : public GridTabPage<MyCug6> {
 public:
  static constexpr int kDialogId = 612;
  static constexpr int IDC_GRID = 1950;

  CRTDlg();

 protected:
  void PrepareRows(MyCug6& grid) override;
};

}  // namespace kq10

// The IF-THEN tab of the Smart PLC page (block 0x23): an editor of four
// condition rows and four action rows, and the list of the rules in the
// node's sixteen slots. Add, Modify, Delete, Up and Down change the node's
// record at once; Apply sends the block when bit 31 of its mask is set.
// Each list row keeps the slot it shows, so a table with gaps loses no rule.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "modules/framework/core/pages/settings_page.h"
#include "modules/kq10/core/if_then_rule.h"

namespace kq10 {

class CAlarmDlg : public fw::SettingsPage {
 public:
  static constexpr int kDialogId = 609;
  enum ControlId : int {
    IDC_ENABLE = 1801,
    IDC_ADD = 1802,
    IDC_DELETE = 1803,
    IDC_MODIFY = 1804,
    IDC_CLEAR = 1805,
    IDC_LIST = 1806,
    IDC_UP = 1807,
    IDC_DOWN = 1808,
    IDC_RELATION = 1809,
  };
  // Editor rows 0-3 are the conditions, 4-7 the actions; each row's device
  // combo has its id, the number combo id + 1, the operator combo id + 2
  // and the value box id + 3.
  static constexpr int kEditorRows = 8;
  static constexpr std::array<int, kEditorRows> kDeviceIds{1810, 1815, 1820, 1825,
                                                           1830, 1835, 1840, 1845};
  static constexpr int kNumberOffset = 1, kOperatorOffset = 2, kValueOffset = 3;
  static constexpr std::uint32_t kChanged = 0x80000000;
  static constexpr int kMaxRules = 16;

  struct ListRow {
    std::size_t slot;
    std::string no, enable, ifText, thenText;
  };

  CAlarmDlg();

  bool OnInitDialog() override;

  static bool IsConditionRow(int row) { return row < 4; }
  RuleEditorRow& Row(int row);
  // What the row's device offers its number and operator combos.
  OperandChoices RowChoices(int row) const;

  // Handlers; the window moves the controls' values in first.
  void OnSelchangeDevice(int row);
  void OnSetfocusValue(int row);
  // False when the value was refused (802) and its earlier text put back.
  bool OnKillfocusValue(int row);
  void OnAdd();
  void OnModify();
  void OnDelete();
  void OnUp();
  void OnDown();
  void OnClear();
  // The list's selected row, -1 for none.
  void OnClickRuleList(int row);
  // The tab was shown or hidden: the list is read again.
  void OnShowWindow();

  const std::vector<ListRow>& ListRows() const { return m_rows; }
  int SelectionMark() const { return m_selection; }
  std::uint32_t ChangeMask() const { return Mask(0); }

  // Told of every change (the Smart PLC page marks itself modified).
  std::function<void()> notifyHost;

  // The exchanged values: "Enable", the relation (0 OR, 1 AND) and rows.
  RuleEditor m_editor;

 protected:
  void LoadValues(const fw::NodeRecord& node) override;
  bool KeepsEditsAfterFailedWrite() const override { return true; }
  void OnDeviceLinkFailed() override;

 private:
  void HideRuleEditors();
  void LoadRuleList();
  void ApplyDevice(int row);
  void UpdateAddButton();
  void Changed();
  void Select(int row);
  int RowOfSlot(std::size_t slot) const;
  std::span<std::uint8_t> Rules();
  IfThenRule SlotRule(std::size_t slot);
  void PutSlotRule(std::size_t slot, const IfThenRule& rule);
  void StoreRule(std::size_t slot);
  void LoadRuleIntoEditor(std::size_t slot);

  std::vector<ListRow> m_rows;
  int m_selection = -1;
  std::string m_valueAtFocus;
};

}  // namespace kq10

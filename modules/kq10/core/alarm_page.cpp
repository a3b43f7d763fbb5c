/*
 * Edits a list of if/then rules that are stored as fixed-size records, one per slot, in a block of
 * the current node. The list rows are rebuilt from the slots and skip those with nothing to list,
 * so a row number and a slot number can differ; the selection is a row. The editor is a separate
 * copy: a click on a row decodes its slot into it, and Add and Modify encode it back. Rebuilding
 * the list drops the selection, so the handlers that change rules write the slots first, then
 * rebuild, then select again.
 */
#include "modules/kq10/core/alarm_page.h"

#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/document/string_table.h"
#include "modules/kq10/core/decimal_prefix.h"
#include "modules/kq10/core/smart_plc_strings.h"

namespace kq10 {

CAlarmDlg::CAlarmDlg() : fw::SettingsPage(kDialogId, SmartPlcText(IDS_TAB_IF_THEN)) {
  AddBlock(kIfThenBlock, kChanged);
  HideRuleEditors();
}

bool CAlarmDlg::OnInitDialog() {
  LoadFromRecord();
  return true;
}

void CAlarmDlg::LoadValues(const fw::NodeRecord&) {
  HideRuleEditors();
  LoadRuleList();
}

void CAlarmDlg::OnDeviceLinkFailed() { Message(fw::IDS_COMM_ERROR); }

// Editor rows count through the conditions and then the actions, which start at row 4: row 5 is
// action 1. A row out of range throws from at(), so the handlers that are given a row check it
// first.
RuleEditorRow& CAlarmDlg::Row(int row) {
  return IsConditionRow(row) ? m_editor.conditions.at(row) : m_editor.actions.at(row - 4);
}

OperandChoices CAlarmDlg::RowChoices(int row) const {
  const RuleEditorRow& r =
      IsConditionRow(row) ? m_editor.conditions.at(row) : m_editor.actions.at(row - 4);
  return IsConditionRow(row) ? ConditionChoices(r.device) : ActionChoices(r.device);
}

// A view into the node's own block, so encoding into it changes the record directly. It is empty
// when there is no node or the block is too short, and callers must test for that before they take
// a slot's part.
std::span<std::uint8_t> CAlarmDlg::Rules() {
  fw::NodeRecord* node = CurrentNode();
  if (!node) return {};
  const auto block = node->Block(kIfThenBlock);
  return block.size() >= kIfThenBlockBytes ? block : std::span<std::uint8_t>();
}

// Gives a default rule when there is no block or the slot is out of range.
IfThenRule CAlarmDlg::SlotRule(std::size_t slot) {
  const auto rules = Rules();
  if (rules.empty() || slot >= kRuleSlots) return {};
  return IfThenRule::Decode(rules.subspan(RuleSlotOffset(slot), IfThenRule::kBytes));
}

void CAlarmDlg::PutSlotRule(std::size_t slot, const IfThenRule& rule) {
  const auto rules = Rules();
  if (rules.empty() || slot >= kRuleSlots) return;
  rule.Encode(rules.subspan(RuleSlotOffset(slot), IfThenRule::kBytes));
}

// Blanks the editor and turns its buttons off, but leaves the stored rules, the list and the
// selection alone. Numbers, operators and values keep their old contents until ApplyDevice()
// resets them.
void CAlarmDlg::HideRuleEditors() {
  for (int row = 0; row < kEditorRows; ++row) {
    Row(row).device = 0;
    for (int offset : {kNumberOffset, kOperatorOffset, kValueOffset})
      ShowPageControl(kDeviceIds[row] + offset, false);
  }
  for (int id : {IDC_ADD, IDC_DELETE, IDC_MODIFY, IDC_CLEAR, IDC_UP, IDC_DOWN})
    EnableControl(id, false);
  m_editor.enable = true;
  m_editor.relation = 0;
}

void CAlarmDlg::LoadRuleList() {
  m_rows.clear();
  m_selection = -1;
  for (std::size_t slot = 0; slot < kRuleSlots; ++slot) {
    const RuleTexts texts = RuleListTexts(SlotRule(slot));
    if (!texts.Listed()) continue;
    // The shown number is the row's, counted from 0: with rules in slots 0 and 2 only, slot 2 is
    // listed as "1".
    m_rows.push_back({slot, std::to_string(m_rows.size()), texts.enable, texts.ifText,
                      texts.thenText});
  }
}

// Gives -1 for a slot that is not listed, which OnAdd() reads as free and Select() turns into no
// selection.
int CAlarmDlg::RowOfSlot(std::size_t slot) const {
  for (std::size_t r = 0; r < m_rows.size(); ++r)
    if (m_rows[r].slot == slot) return static_cast<int>(r);
  return -1;
}

void CAlarmDlg::Select(int row) {
  m_selection = row >= 0 && row < static_cast<int>(m_rows.size()) ? row : -1;
}

void CAlarmDlg::Changed() {
  OnFieldChanged(0, kChanged);
  if (notifyHost) notifyHost();
}

// Fits a row's controls to its device and resets the other fields, since number and operator are
// positions in lists that depend on the device. Callers that have values to keep must set them
// afterwards.
void CAlarmDlg::ApplyDevice(int row) {
  RuleEditorRow& r = Row(row);
  const OperandChoices choices = RowChoices(row);
  const bool shown = choices.numbers > 0;
  if (!shown) r.device = 0;  // an item no table names is the blank one
  ShowPageControl(kDeviceIds[row] + kNumberOffset, shown);
  ShowPageControl(kDeviceIds[row] + kOperatorOffset, shown);
  ShowPageControl(kDeviceIds[row] + kValueOffset, choices.value);
  if (choices.value) r.value = "0";
  r.number = 0;
  r.op = 0;
  UpdateAddButton();
}

// A rule needs at least one condition and one action with a device; the sums are above zero once
// one is chosen.
void CAlarmDlg::UpdateAddButton() {
  int conditions = 0, actions = 0;
  for (const RuleEditorRow& r : m_editor.conditions) conditions += r.device;
  for (const RuleEditorRow& r : m_editor.actions) actions += r.device;
  if (conditions > 0 && actions > 0) {
    EnableControl(IDC_ADD, true);
    EnableControl(IDC_CLEAR, true);
    Changed();
  } else {
    for (int id : {IDC_ADD, IDC_DELETE, IDC_MODIFY}) EnableControl(id, false);
  }
}

void CAlarmDlg::OnSelchangeDevice(int row) {
  if (row < 0 || row >= kEditorRows) return;
  ApplyDevice(row);
  UpdateData(false);
}

void CAlarmDlg::OnSetfocusValue(int row) {
  if (row >= 0 && row < kEditorRows) m_valueAtFocus = Row(row).value;
}

// Accepts the signed 16-bit range: 32767 passes, while 32768 brings the message, puts back the
// text saved by OnSetfocusValue() and returns false. That saved text is shared by all rows, so the
// focus call for the same row must come first.
bool CAlarmDlg::OnKillfocusValue(int row) {
  if (row < 0 || row >= kEditorRows) return true;
  const long long v = DecimalPrefix(Row(row).value);
  if (v >= -32768 && v <= 32767) return true;
  MessageText(IDS_TRIGGER_RANGE, SmartPlcText(IDS_TRIGGER_RANGE));
  Row(row).value = m_valueAtFocus;
  UpdateData(false);
  return false;
}

void CAlarmDlg::StoreRule(std::size_t slot) { PutSlotRule(slot, RuleFromEditor(m_editor)); }

void CAlarmDlg::LoadRuleIntoEditor(std::size_t slot) {
  const RuleEditor loaded = EditorFromRule(SlotRule(slot));
  m_editor.enable = loaded.enable;
  m_editor.relation = loaded.relation;
  for (int row = 0; row < kEditorRows; ++row) {
    const RuleEditorRow& from =
        IsConditionRow(row) ? loaded.conditions[row] : loaded.actions[row - 4];
    // The device goes first because ApplyDevice() looks up the choices by it; the other fields
    // follow because ApplyDevice() has just reset them.
    Row(row).device = from.device;
    ApplyDevice(row);
    Row(row).op = from.op;
    Row(row).number = from.number;
    Row(row).value = from.value;
  }
}

void CAlarmDlg::OnAdd() {
  if (static_cast<int>(m_rows.size()) < kMaxRules) {
    // The first slot that no listed rule holds: a gap is filled, never a rule.
    std::size_t slot = 0;
    while (slot < kRuleSlots && RowOfSlot(slot) >= 0) ++slot;
    // Must run before HideRuleEditors() below clears the devices it reads. With slots 0, 1 and 3
    // listed the new rule goes into slot 2 and appears above the rule in slot 3.
    StoreRule(slot);
    LoadRuleList();
    Select(RowOfSlot(slot));
    EnableControl(IDC_DELETE, false);
    EnableControl(IDC_MODIFY, false);
  } else {
    MessageText(IDS_MAX_RULES, SmartPlcText(IDS_MAX_RULES));
  }
  HideRuleEditors();
  Changed();
  UpdateData(false);
}

void CAlarmDlg::OnModify() {
  if (m_selection >= 0 && m_selection < static_cast<int>(m_rows.size())) {
    // Copied out because LoadRuleList() rebuilds m_rows.
    const std::size_t slot = m_rows[m_selection].slot;
    StoreRule(slot);
    LoadRuleList();
    Select(RowOfSlot(slot));
  }
  Changed();
  UpdateData(false);
}

// With rows in slots 0, 2 and 5, deleting row 0 copies slot 2 into 0 and 5 into 2, then blanks
// slot 5. Going upwards reads each rule before it is overwritten.
void CAlarmDlg::OnDelete() {
  const int r = m_selection;
  const int n = static_cast<int>(m_rows.size());
  if (r >= 0 && r < n) {
    // The later rules move up one row, each into the slot of the row above.
    for (int k = r; k < n - 1; ++k) PutSlotRule(m_rows[k].slot, SlotRule(m_rows[k + 1].slot));
    PutSlotRule(m_rows[n - 1].slot, IfThenRule{});
  }
  LoadRuleList();
  // The same row now holds the rule that followed; past the end of the list nothing is selected.
  Select(r);
  Changed();
  UpdateData(false);
}

// Swaps the contents of two neighbouring slots, which need not have adjacent numbers, and the
// selection follows the moved rule. On the top row nothing moves and the Up button goes off.
void CAlarmDlg::OnUp() {
  const int r = m_selection;
  const int n = static_cast<int>(m_rows.size());
  if (r > 0 && r < n) {
    EnableControl(IDC_DOWN, true);
    const IfThenRule above = SlotRule(m_rows[r - 1].slot);
    PutSlotRule(m_rows[r - 1].slot, SlotRule(m_rows[r].slot));
    PutSlotRule(m_rows[r].slot, above);
    LoadRuleList();
    Select(r - 1);
  } else if (r == 0) {
    EnableControl(IDC_UP, false);
  }
  Changed();
  UpdateData(false);
}

// The mirror of OnUp(). With an empty list both r and n - 1 are -1, so the last branch turns Down
// off.
void CAlarmDlg::OnDown() {
  const int r = m_selection;
  const int n = static_cast<int>(m_rows.size());
  if (r >= 0 && r < n - 1) {
    EnableControl(IDC_UP, true);
    const IfThenRule below = SlotRule(m_rows[r + 1].slot);
    PutSlotRule(m_rows[r + 1].slot, SlotRule(m_rows[r].slot));
    PutSlotRule(m_rows[r].slot, below);
    LoadRuleList();
    Select(r + 1);
  } else if (r == n - 1) {
    EnableControl(IDC_DOWN, false);
  }
  Changed();
  UpdateData(false);
}

// Empties only the editor; no stored rule changes, so no change is reported.
void CAlarmDlg::OnClear() {
  HideRuleEditors();
  UpdateData(false);
}

void CAlarmDlg::OnClickRuleList(int row) {
  Select(row);
  if (m_selection < 0) {
    for (int id : {IDC_DELETE, IDC_MODIFY, IDC_UP, IDC_DOWN}) EnableControl(id, false);
  } else {
    EnableControl(IDC_UP, m_selection >= 1);
    EnableControl(IDC_DOWN, m_selection != static_cast<int>(m_rows.size()) - 1);
    LoadRuleIntoEditor(m_rows[m_selection].slot);
    // Enabled only after the load, because UpdateAddButton() can turn both off while the rows are
    // half filled.
    EnableControl(IDC_DELETE, true);
    EnableControl(IDC_MODIFY, true);
  }
  UpdateData(false);
}

void CAlarmDlg::OnShowWindow() {
  LoadRuleList();
  UpdateData(false);
}

}  // namespace kq10

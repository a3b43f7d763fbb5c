/*
 * Shows the rows of one BACnet map in a list and edits a single row in a dialog of its own. The
 * list addresses the map by its index and reads the rows from the project's records again at each
 * refill, so the records stay the only source. A double click loads a row into the row editor, and
 * the values go back into the record only when runParam reports success. Changes to the rows end
 * in a refill, which also brings the buttons up to date.
 */
#include "brellix/core/editors/bacnet_editors.h"

#include <cstdio>

#include "brellix/core/editors/command_editors.h"

namespace blx::editors {

namespace {

const std::vector<std::string> kObjectNames = {"AV", "BV"};
const std::vector<std::string> kRegisterNames = {"D", "M"};
constexpr int kRowsByAdd = 32;
constexpr int kRowsAtMost = 256;

std::string Range(const std::string& name, long long first, long long last) {
  return name + std::to_string(first) + " - " + name + std::to_string(last);
}

}  // namespace

// Type 1 is shown as BV and any other value as AV. A start of 5 with a length of 4 reads "AV5 -
// AV8".
std::string BACnetObjectText(const BACnetObject& row) {
  const std::string& name = kObjectNames[row.BlxType == 1 ? 1 : 0];
  return Range(name, row.BlxStart, static_cast<long long>(row.BlxStart) + row.ObjLength - 1);
}

// With a start of 100 and a length of 3, type 1 gives "M100 - M102" and any other type "D100 -
// D105".
std::string BACnetRegisterText(const BACnetObject& row) {
  // Two D registers per analog value; one M relay per binary value.
  if (row.PlcType == 1) return Range("M", row.PlcStart, static_cast<long long>(row.PlcStart) + row.ObjLength - 1);
  return Range("D", row.PlcStart, static_cast<long long>(row.PlcStart) + 2LL * row.ObjLength - 1);
}

// --- Row editor

CBACnetParamDlg::CBACnetParamDlg(const Parts& project) : m_project(project) {
  SetLimit(kBlxAddress, 3, true);
  SetLimit(kLength, 3, true);
  SetLimit(kPlcAddress, 4, true);
  SetLimit(kDescription, 30, false);
}

// The two types are only kept in members here, because the boxes get their choices in
// OnInitDialog, which then selects from these members. The row therefore has to be loaded before
// the dialog is initialised.
void CBACnetParamDlg::LoadRow(const BACnetObject& row, const std::string& description) {
  m_nObjectType = row.BlxType;
  m_nRegisterType = row.PlcType;
  SetText(kBlxAddress, DecimalText(row.BlxStart));
  SetText(kLength, DecimalText(row.ObjLength));
  SetText(kPlcAddress, DecimalText(row.PlcStart));
  SetText(kDescription, description);
}

// Relies on OnOK having run: it takes the types from the boxes and checks the numbers that are
// narrowed here. A type with no selection (-1) is stored as 0. The description is not part of the
// row and has to be saved by the caller.
void CBACnetParamDlg::StoreRow(BACnetObject& row) const {
  row.BlxType = static_cast<std::uint8_t>(m_nObjectType < 0 ? 0 : m_nObjectType);
  row.PlcType = static_cast<std::uint8_t>(m_nRegisterType < 0 ? 0 : m_nRegisterType);
  row.BlxStart = static_cast<std::uint16_t>(Number(kBlxAddress));
  row.ObjLength = static_cast<std::uint16_t>(Number(kLength));
  row.PlcStart = static_cast<std::uint16_t>(Number(kPlcAddress));
}

// The choices must be in place before a selection is made. If the loaded types do not belong
// together, the object type wins and the register type is changed to fit it.
void CBACnetParamDlg::OnInitDialog() {
  SetChoices(kObject, kObjectNames);
  SetChoices(kRegister, kRegisterNames);
  Select(kObject, m_nObjectType);
  Select(kRegister, m_nRegisterType);
  if (Selection(kObject) >= 0) OnSelchangeObject();
  else if (Selection(kRegister) >= 0) OnSelchangeRegister();
}

void CBACnetParamDlg::OnSelchangeObject() {
  m_nObjectType = Selection(kObject);
  if (m_nObjectType < 0) return;
  m_nRegisterType = m_nObjectType;  // AV with D, BV with M
  Select(kRegister, m_nRegisterType);
}

// The mirror of OnSelchangeObject: the two boxes share their index, so whichever the user changes
// pulls the other along. An empty selection leaves the other box as it is.
void CBACnetParamDlg::OnSelchangeRegister() {
  m_nRegisterType = Selection(kRegister);
  if (m_nRegisterType < 0) return;
  m_nObjectType = m_nRegisterType;
  Select(kObject, m_nObjectType);
}

// Always returns false, so that OnOK can show the message, move the focus and refuse in a single
// return.
bool CBACnetParamDlg::Refuse(int message, const std::string& a1, const std::string& a2, int field) {
  EditorMessage(m_project.notifier, message, a1, a2);
  FocusField(field);
  return false;
}

// The checks run in order and the first that fails ends them, so the user sees one message at a
// time. The record is not touched here.
bool CBACnetParamDlg::OnOK() {
  m_nObjectType = Selection(kObject);
  m_nRegisterType = Selection(kRegister);
  const int series = m_project.records.Family();
  const long long address = Number(kBlxAddress), length = Number(kLength), plc = Number(kPlcAddress);
  const int limit = series == kKesto ? 95 : series == kOrunel ? 383 : 0;
  if (address > limit)
    return Refuse(85, EditorUiText(m_project.notifier, 202, "BLX Address"), "[0 - " + DecimalText(limit) + "]",
                  kBlxAddress);
  if (length < 1 || length > 384)
    return Refuse(85, EditorUiText(m_project.notifier, 203, "BLX Length"), "[1 - 384]", kLength);
  if (address + length > 96)
    return Refuse(85, EditorUiText(m_project.notifier, 206, "BLX (Address + Length)"), "[0 - 95]", kLength);
  // Each value takes two registers and 9999 is the last one: address 9990 with length 5 ends
  // exactly there and passes, length 6 is refused. A missing register selection is checked as D.
  // The address is set to 0 before the refusal.
  if (m_nRegisterType != 1 && plc + 2 * length > 10000) {
    SetText(kPlcAddress, "0");
    return Refuse(87, "9999", {}, kPlcAddress);
  }
  if (m_nRegisterType == 1) {
    const CommParam& comm = m_project.records.comm;
    // A space of 0 means that no relay limit is known for this series and model, and the check is
    // skipped. With 4096, address 4090 and length 6 just fit, and the message names 4095 as the
    // highest relay.
    long long space = 0;
    if (series == kKesto && (comm[kKestoModelGroup] == 0 || comm[kKestoModelGroup] == 1)) space = 4096;
    if (series == kOrunel && (comm[kOrunelCpuSeries] == 0 || comm[kOrunelCpuSeries] == 1)) space = 8192;
    if (space && plc + length > space) {
      SetText(kPlcAddress, "0");
      return Refuse(87, DecimalText(space - 1), {}, kPlcAddress);
    }
  }
  return true;
}

// --- Object list

CBACnetObjDlg::CBACnetObjDlg(const Parts& project) : m_project(project) {}

int CBACnetObjDlg::RowCount() const {
  const int count = m_project.records.GetBACnetObjectCount(m_nMapIndex);
  return count < 0 ? 0 : count;
}

// Without a map it gives up before any column is inserted. The description column gets the width
// that the four fixed columns, the scroll bar and a margin of 2 leave over.
bool CBACnetObjDlg::OnInitDialog() {
  if (!m_project.records.BACnets().Get(m_nMapIndex)) return false;
  m_list.SetEmptyMessage(" ");
  const int fixed = 40 + 140 + 30 + 140;
  m_list.InsertColumn(0, EditorUiText(m_project.notifier, 17, "No."), views::Align::Centre, 40);
  m_list.InsertColumn(1, EditorUiText(m_project.notifier, 200, "BLX BACnet Object"), views::Align::Centre, 140);
  m_list.InsertColumn(2, "", views::Align::Centre, 30);
  m_list.InsertColumn(3, EditorUiText(m_project.notifier, 201, "PLC Register"), views::Align::Centre, 140);
  m_list.InsertColumn(4, EditorUiText(m_project.notifier, 82, "Description"), views::Align::Left,
                      m_nListWidth - m_nScrollWidth - 2 - fixed);
  Fill();
  return true;
}

// Rows are inserted in map order, so an index in the list is also the index in the map; Delete,
// Copy and OnDblClk depend on that. Redrawing is off during the refill, and the closing
// OnItemChanged matches the buttons to the new contents.
void CBACnetObjDlg::Fill() {
  m_list.SetRedraw(false);
  m_list.DeleteAllItems();
  BACnet* map = m_project.records.BACnets().Get(m_nMapIndex);
  const int count = map ? map->UsedRows() : 0;
  for (int r = 0; r < count; ++r) {
    const BACnetObject& row = map->rows[static_cast<std::size_t>(r)];
    const int i = m_list.InsertItem(r, DecimalText(r + 1));
    m_list.SetItemText(i, 1, BACnetObjectText(row));
    m_list.SetItemText(i, 3, BACnetRegisterText(row));
    m_list.SetItemText(i, 4, m_project.records.GetBACnetObjectDesc(m_nMapIndex, r));
  }
  m_list.SetRedraw(true);
  OnItemChanged();
}

void CBACnetObjDlg::OnItemChanged() {
  Enable(kDelete, m_list.GetSelectedCount() > 0);
  Enable(kAdd, m_list.GetItemCount() < kRowsAtMost);
}

void CBACnetObjDlg::OnButton(int id) {
  if (id == kAdd) OnCommand(kCmdAddItem);
  else if (id == kDelete) OnCommand(kCmdDelete);
}

void CBACnetObjDlg::OnKeyDown(int key) {
  if (key == views::kListKeyDelete && m_list.GetSelectedCount() > 0) Delete();
}

void CBACnetObjDlg::OnCommand(int id) {
  switch (id) {
    case kCmdAddItem:
      if (m_project.edits.AddBACnetObject(m_nMapIndex)) Fill();
      break;
    case kCmdDelete: Delete(); break;
    case kCmdCopy: Copy(); break;
    case kCmdCut:
      // The copy has to come first, since Delete removes the selected rows and refills the list.
      Copy();
      Delete();
      break;
    case kCmdPaste: Paste(); break;
    default: break;
  }
}

bool CBACnetObjDlg::IsCommandEnabled(int id, bool clipboardHasFormat) const {
  switch (id) {
    case kCmdCopy:
    case kCmdCut:
    case kCmdDelete: return m_list.GetSelectedCount() > 0;
    case kCmdPaste: return clipboardHasFormat;
    case kCmdAddItem: return RowCount() < kRowsByAdd;
    default: return false;
  }
}

// A selection takes precedence, even when the map is full. With nothing selected, a menu is
// offered only while there is still room to add a row.
CBACnetObjDlg::Menu CBACnetObjDlg::ContextMenu() const {
  if (m_list.GetSelectedCount() > 0) return Menu::kList;
  return RowCount() < kRowsByAdd ? Menu::kTree : Menu::kNone;
}

void CBACnetObjDlg::Copy() {
  const std::vector<int> rows = m_list.SelectedRows();
  if (rows.empty()) return;
  m_project.clipboard.CopyToClipboard(kPasteBACnetRow, m_nMapIndex, -1, rows);
}

void CBACnetObjDlg::Delete() {
  const std::vector<int> rows = m_list.SelectedRows();
  if (rows.empty()) return;
  int removed = 0;
  // Every removal moves the later rows up by one, which the subtraction makes good: for rows 2, 4
  // and 5 it deletes 2, then 3, then 3. This needs the selected rows in ascending order. A refused
  // deletion is not counted, because nothing moved.
  for (int row : rows)
    if (m_project.records.DeleteBACnetObject(m_nMapIndex, row - removed)) ++removed;
  Fill();
  const int count = m_list.GetItemCount();
  if (count > 0) {
    // The selection goes to the row that took the place of the first deleted one, or to the last
    // row if the end of the list was deleted.
    const int select = rows.front() < count ? rows.front() : count - 1;
    m_list.SetSelected(select, true);
    m_list.EnsureVisible(select);
  }
  OnItemChanged();
}

// The project is marked as modified only when the paste worked, but the list is refilled and its
// last row selected either way.
void CBACnetObjDlg::Paste() {
  if (m_project.clipboard.PasteItems(kFormat, m_nMapIndex, -1, kPasteBACnetRow)) m_project.side.SetModifiedFlag();
  Fill();
  const int last = m_list.GetItemCount() - 1;
  if (last >= 0) {
    m_list.ClearSelection();
    m_list.SetSelected(last, true);
    m_list.EnsureVisible(last);
  }
  OnItemChanged();
}

void CBACnetObjDlg::OnDblClk(int row, int column) {
  BACnet* map = m_project.records.BACnets().Get(m_nMapIndex);
  // Clicks outside a row or column, rows beyond those in use and an unset runParam are ignored, so
  // the indexing below stays within the used rows.
  if (!map || row < 0 || column < 0 || row >= map->UsedRows() || !runParam) return;
  CBACnetParamDlg editor({m_project.records, m_project.notifier});
  editor.LoadRow(map->rows[static_cast<std::size_t>(row)], m_project.records.GetBACnetObjectDesc(m_nMapIndex, row));
  if (!runParam(editor)) return;
  editor.StoreRow(map->rows[static_cast<std::size_t>(row)]);
  m_project.records.SetBACnetObjectDesc(m_nMapIndex, row, editor.Description());
  m_project.side.SetModifiedFlag();
  Fill();
}

}  // namespace blx::editors

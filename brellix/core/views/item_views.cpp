/*
 * Presents group lists, groups and Modbus-advanced sets as list rows, and writes what the user
 * deletes or edits back into the project records. Columns and Row both branch on the controller
 * family, so the cells a row adds have to follow the order of the headers. Records are addressed
 * by row index, within the selected node's list for groups. Deletes and edits change the records
 * at once; the returned WindowChange only says whether the tree has to be made anew. A record that
 * a sequence still uses is refused through the notifier.
 */
#include "brellix/core/views/item_views.h"
#include <cstdio>
#include <cstdlib>

namespace blx::views {
namespace {

ListCell Text(const std::string& text) { return ListCell{text}; }

// The format has to take two integers, the size and then the budget. A size of 0 or less gives
// empty text, so the cell stays blank instead of showing a zero.
std::string Bytes(const char* format, int size) {
  if (size <= 0) return {};
  char text[64];
  std::snprintf(text, sizeof text, format, size, kGroupListBudget);
  return text;
}

// Text number 0 makes the header show the star as it stands. Row fills cells from column 1 on, so
// its first cell belongs to the column after this one.
const ColumnSpec kStar{0, "*", 30};

}  // namespace

// --- Group lists

std::vector<ColumnSpec> CViewGroupList::Columns() {
  std::vector<ColumnSpec> c{kStar, {17, "No.", 45}, {45, "Group List Name", 190}};
  switch (m_parts.records.Family()) {
    case kKesto: c.insert(c.end(), {{116, "Left-side module No.", 120}, {180, "Remain Size", 60}}); break;
    case kOrunel: c.insert(c.end(), {{95, "Rack", 60}, {96, "Slot", 60}, {180, "Remain Size", 150}}); break;
    case kIlkara: c.insert(c.end(), {{96, "Slot", 60}, {180, "Remain Size", 150}}); break;
    default: break;
  }
  return c;
}

bool CViewGroupList::Row(int i, std::vector<ListCell>& cells) {
  // This has to run before ByteSize is read below, so that the last cell shows the size it leaves
  // in the record.
  m_parts.edits.UpdateGroupListSize(i);
  const GroupList* list = m_parts.records.GroupLists().Get(i);
  if (!list) return false;
  cells = {NumberCell(i + 1), Text(FieldText(list->Name))};
  switch (m_parts.records.Family()) {
    case kKesto: cells.insert(cells.end(), {NonZeroCell(list->Slot), Text(Bytes("%d / %d Bytes", list->ByteSize))}); break;
    case kOrunel:
      // The slot is stored one higher than it is shown: a stored 3 appears as 2. A stored 0 means
      // no slot and leaves the cell blank rather than showing -1.
      cells.insert(cells.end(), {NonZeroCell(list->Rack), list->Slot ? NumberCell(list->Slot - 1) : ListCell{},
                                 Text(Bytes("%d/%d Bytes", list->ByteSize))});
      break;
    case kIlkara: cells.insert(cells.end(), {NonZeroCell(list->Slot), Text(Bytes("%d/%d Bytes", list->ByteSize))}); break;
    default: break;
  }
  return true;
}

bool CViewGroupList::BelowLimit() {
  // One group list fits each module position. For a family without positions the limit is 0, so
  // the node menu is not offered there.
  return m_parts.records.GroupLists().Count() < PositionLimit(m_parts.records, m_slots, 1);
}

// The rows have to be in ascending order, since each index is lowered by the number already
// removed: rows 2 and 5 delete index 2 and then index 4. The first list still named by a sequence
// ends the loop; lists deleted before it stay deleted and the rows after it are not tried.
WindowChange CViewGroupList::Delete(const std::vector<int>& rows) {
  int removed = 0;
  for (int s : rows) {
    const int d = s - removed;
    const std::string name = m_parts.records.GroupLists().Name(d);
    int user = -1;
    // Sequences refer to a group list by name, not by index, so the use is found by comparing
    // names. The search ends at the first match, which is the sequence the message names.
    for (int q = 0; q < m_parts.records.Sequences().Count() && user < 0; ++q)
      if (m_parts.records.GetSequenceGroupListName(q) == name) user = q;
    if (user >= 0) {
      RefuseInUse(m_parts.notifier, name, m_parts.records.Sequences().Name(user));
      break;
    }
    m_parts.records.GroupLists().Delete(d);
    ++removed;
  }
  return TreeMadeAnew();
}

WindowChange CViewGroupList::Edit(int row, ViewDialogs& dialogs) {
  GroupList* list = m_parts.records.GroupLists().Get(row);
  if (!list) return {};
  ModParamData data;
  data.mode = kModParamGroupList;
  data.series = m_parts.records.Family();
  switch (m_parts.records.Family()) {
    case kKesto: data.leftSideNo = list->Slot; break;
    case kOrunel: data.rack = list->Rack, data.slot = list->Slot; break;
    // This family has a single rack, so the dialog is given rack 1 whatever the record holds.
    case kIlkara: data.rack = 1, data.slot = list->Slot; break;
    default: break;
  }
  data.name = FieldText(list->Name);
  if (!dialogs.ModParam(data)) return {};
  // The old name has to be kept before Rename replaces it, because it is the key that finds the
  // sequence using this list.
  const std::string oldName = FieldText(list->Name);
  if (m_parts.records.Family() == kKesto) {
    list->Slot = data.leftSideNo;
  } else {
    list->Rack = data.rack;
    list->Slot = data.slot;
    // The id belongs to the module at the chosen position, so it is looked up again whenever rack
    // and slot are written.
    list->SyncId = m_parts.records.GetModuleSynchId(data.rack, data.slot);
  }
  if (m_parts.records.GroupLists().Rename(row, data.name)) {
    // The sequence still holds the old name here. It is given the new name and then the list's
    // position and id, so that both records point to the same module.
    const int seq = m_parts.records.FindSequenceByGroupListName(oldName);
    if (seq >= 0) {
      m_parts.records.SetSequenceGroupListName(seq, data.name);
      if (Device* device = m_parts.records.Sequences().Get(seq)) {
        device->Rack = list->Rack;
        device->Slot = list->Slot;
        device->SyncId = list->SyncId;
      }
    }
  } else {
    m_parts.notifier.Message(5);
  }
  m_parts.side.SetModifiedFlag();
  return TreeMadeAnew();
}

// --- Groups

std::vector<ColumnSpec> CViewGroup::Columns() {
  return {kStar, {75, "Group No.", 65}, {22, "Group Name", 190}, {23, "Command Count", 120}};
}

int CViewGroup::RecordCount() { return m_parts.records.Groups(m_parts.selection.list).Count(); }

bool CViewGroup::Row(int i, std::vector<ListCell>& cells) {
  const Group* group = m_parts.records.Groups(m_parts.selection.list).Get(i);
  if (!group) return false;
  // The first cell is the group's own number, not the row's position, so it need not run on from
  // row to row.
  cells = {NumberCell(group->GroupId), Text(FieldText(group->GroupName)), NumberCell(group->CommandCount)};
  return true;
}

// The limit counts the groups of the selected list alone: with 999 one more is offered, with 1000
// it is not.
bool CViewGroup::BelowLimit() { return RecordCount() < 1000; }

// Works like the group list delete, with the same lowering of indices and the same stop at the
// first refusal. Use is judged by group number, and a group serving a sequence as an error group
// counts as used too. The empty change leaves the tree as it is.
WindowChange CViewGroup::Delete(const std::vector<int>& rows) {
  const int gl = m_parts.selection.list;
  int removed = 0;
  for (int s : rows) {
    const int d = s - removed;
    // The number is read at the lowered index d, because earlier deletes have already moved this
    // group up.
    const std::uint16_t id = m_parts.records.GetGroupId(gl, d);
    int user = -1;
    for (int q = 0; q < m_parts.records.Sequences().Count() && user < 0; ++q)
      if (m_parts.records.SequenceHasGroup(q, id) || m_parts.records.SequenceHasErrorGroup(q, id)) user = q;
    if (user >= 0) {
      RefuseInUse(m_parts.notifier, Format("Group ID: %d", id), m_parts.records.Sequences().Name(user));
      break;
    }
    m_parts.records.Groups(gl).Delete(d);
    ++removed;
  }
  return {};
}

WindowChange CViewGroup::Edit(int row, ViewDialogs& dialogs) {
  const int gl = m_parts.selection.list;
  if (!m_parts.records.Groups(gl).Get(row)) return {};
  const std::uint16_t id = m_parts.records.GetGroupId(gl, row);
  std::string idText = Format("%d", id), name = m_parts.records.Groups(gl).Name(row);
  if (!dialogs.GroupParam(idText, name)) return {};
  const auto newId = static_cast<std::uint16_t>(std::strtol(idText.c_str(), nullptr, 10));
  // A sequence refers to a group by its number, so a group in use keeps both its number and its
  // name.
  for (int q = 0; q < m_parts.records.Sequences().Count(); ++q) {
    if (m_parts.records.SequenceHasGroup(q, id)) {
      RefuseInUse(m_parts.notifier, Format("Group ID:%d", id), m_parts.records.Sequences().Name(q));
      m_parts.side.SetModifiedFlag();
      return {};
    }
  }
  // Name and number are set independently: when one is refused with its message, the other can
  // still take effect.
  if (!m_parts.records.Groups(gl).Rename(row, name)) m_parts.notifier.Message(5);
  if (!m_parts.records.SetGroupId(gl, row, newId)) m_parts.notifier.Message(10);
  m_parts.side.SetModifiedFlag();
  return {};
}

// --- Modbus-advanced sets

std::vector<ColumnSpec> CViewModAdvList::Columns() {
  std::vector<ColumnSpec> c{kStar, {17, "No.", 40}, {205, "Modbus Advance Name", 190}};
  switch (m_parts.records.Family()) {
    case kKesto: c.insert(c.end(), {{116, "Left-side module No.", 120}, {37, "BLX COM Port", 100}}); break;
    case kOrunel: c.insert(c.end(), {{95, "Rack", 60}, {96, "Slot", 60}, {37, "BLX COM Port", 100}}); break;
    // The same columns' series-0 widths: the list offers no other way to widen them.
    default: c.push_back({37, "BLX COM Port", 100}); break;
  }
  return c;
}

bool CViewModAdvList::Row(int i, std::vector<ListCell>& cells) {
  const ModAdv* set = m_parts.records.ModbusAdvances().Get(i);
  if (!set) return false;
  cells = {NumberCell(i + 1), Text(FieldText(set->Name))};
  if (m_parts.records.Family() == kKesto) cells.insert(cells.end(), {NonZeroCell(set->Slot), NonZeroCell(set->Port)});
  if (m_parts.records.Family() == kOrunel)
    cells.insert(cells.end(), {NonZeroCell(set->Rack), set->Slot ? NumberCell(set->Slot - 1) : ListCell{}, NonZeroCell(set->Port)});
  return true;
}

bool CViewModAdvList::BelowLimit() {
  // Each used Orunel slot allows two sets, so 5 used slots allow 10. A family without a branch
  // here keeps the limit 0 and is not offered another set.
  int limit = 0;
  if (m_parts.records.Family() == kKesto) limit = 16;
  else if (m_parts.records.Family() == kOrunel) limit = 2 * m_slots.CountUsedSlots();
  return m_parts.records.ModbusAdvances().Count() < limit;
}

// These sets do not belong to one of the selected node's lists, so -1 stands in for the list
// index. The inherited Copy and Paste both ask here and so pass the same pair.
void CViewModAdvList::Owner(int& first, int& second) {
  first = -1;
  second = m_parts.selection.item;
}

WindowChange CViewModAdvList::Delete(const std::vector<int>& rows) {
  // The index handed to the lambda is already lowered by the rows deleted before it. No sequence
  // is consulted, so nothing is refused here.
  return DeleteRowsAndRebuild(rows, [this](int i) { m_parts.records.ModbusAdvances().Delete(i); });
  return {};
}

WindowChange CViewModAdvList::Edit(int row, ViewDialogs& dialogs) {
  ModAdv* set = m_parts.records.ModbusAdvances().Get(row);
  if (!set) return {};
  ModParamData data;
  data.mode = kModParamModAdv;
  data.series = m_parts.records.Family();
  if (m_parts.records.Family() == kKesto) data.leftSideNo = set->Slot;
  if (m_parts.records.Family() == kOrunel) data.rack = set->Rack, data.slot = set->Slot;
  data.comPort = set->Port;
  data.name = m_parts.records.ModbusAdvances().Name(row);
  if (!dialogs.ModParam(data)) return {};
  if (m_parts.records.Family() == kKesto) {
    set->Slot = data.leftSideNo;
  } else if (m_parts.records.Family() == kOrunel) {
    set->Rack = data.rack;
    set->Slot = data.slot;
    set->SyncId = m_parts.records.GetModuleSynchId(data.rack, data.slot);
  }
  set->Port = data.comPort;
  // The position and port written above stay even when the new name is refused; the record then
  // keeps its old name.
  if (!m_parts.records.ModbusAdvances().Rename(row, data.name)) m_parts.notifier.Message(5);
  m_parts.side.SetModifiedFlag();
  return TreeMadeAnew();
}

}  // namespace blx::views

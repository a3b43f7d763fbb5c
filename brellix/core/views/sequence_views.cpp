/*
 * Presents the sequences of a project and, for the selected one, its group entries. Both views
 * read the records afresh on each call and keep no rows of their own. An edit copies the record's
 * values out, lets a dialog change the copy and writes it back only when the dialog is accepted,
 * then marks the project modified. Entries hold group ids, whose names are looked up in the group
 * list that the sequence refers to by name.
 */
#include "brellix/core/views/sequence_views.h"

#include "brellix/core/views/item_list_view.h"

namespace blx::views {

// The family decides the position columns after the first four. Row has to add its cells for the
// same family in the same order, or values land under the wrong header.
std::vector<ColumnSpec> CViewDeviceList::Columns() {
  std::vector<ColumnSpec> c{
      {0, "*", 30}, {17, "No.", 40}, {36, "Sequence List Name", 150}, {45, "Group List Name", 150}};
  switch (m_parts.records.Family()) {
    case kKesto: c.insert(c.end(), {{116, "Left-side module No.", 120}, {37, "BLX COM Port", 100}}); break;
    case kOrunel: c.insert(c.end(), {{95, "Rack", 60}, {96, "Slot", 60}, {37, "BLX COM Port", 100}}); break;
    case kIlkara: c.insert(c.end(), {{96, "Slot", 60}, {37, "BLX COM Port", 100}}); break;
    default: break;
  }
  return c;
}

bool CViewDeviceList::Row(int i, std::vector<ListCell>& cells) {
  const Device* d = m_parts.records.Sequences().Get(i);
  if (!d) return false;
  // The first cell belongs to the "No." column; the "*" column gets none. A kOrunel row thus has
  // six cells for seven columns.
  cells = {NumberCell(i + 1), {FieldText(d->Name)}, {FieldText(d->GroupListName)}};
  // The stored slot counts from 1 and is shown one lower: 3 gives 2, and 1 gives 0. A stored 0
  // leaves the cell empty instead of showing -1.
  const ListCell slotLess1 = d->Slot ? NumberCell(d->Slot - 1) : ListCell{};
  switch (m_parts.records.Family()) {
    case kKesto: cells.insert(cells.end(), {NonZeroCell(d->Slot), NonZeroCell(d->Port)}); break;
    case kOrunel: cells.insert(cells.end(), {NonZeroCell(d->Rack), slotLess1, NonZeroCell(d->Port)}); break;
    case kIlkara: cells.insert(cells.end(), {slotLess1, NonZeroCell(d->Port)}); break;
    default: break;
  }
  return true;
}

bool CViewDeviceList::BelowLimit() {
  return m_parts.records.Sequences().Count() < PositionLimit(m_parts.records, m_parts.slots, 2);
}

WindowChange CViewDeviceList::Delete(const std::vector<int>& rows) {
  return DeleteRowsAndRebuild(rows, [this](int i) { m_parts.records.Sequences().Delete(i); });
  return {};
}

WindowChange CViewDeviceList::Edit(int row, ViewDialogs& dialogs) {
  Device* d = m_parts.records.Sequences().Get(row);
  if (!d) return {};
  ModParamData data;
  data.mode = kModParamSequence;
  data.series = m_parts.records.Family();
  data.index = row;
  switch (m_parts.records.Family()) {
    case kKesto: data.leftSideNo = d->Slot; break;
    case kOrunel: data.rack = d->Rack, data.slot = d->Slot; break;
    // The rack is given as 1 here, not taken from the record; what the dialog hands back is stored
    // below.
    case kIlkara: data.rack = 1, data.slot = d->Slot; break;
    default: break;
  }
  data.comPort = d->Port;
  data.name = m_parts.records.Sequences().Name(row);
  data.groupListName = FieldText(d->GroupListName);
  if (!dialogs.ModParam(data)) return {};
  // kKesto keeps its left-side number in Slot and leaves Rack and SyncId alone. Otherwise the sync
  // id is looked up again, because it has to match the module at the new rack and slot.
  if (m_parts.records.Family() == kKesto) {
    d->Slot = data.leftSideNo;
  } else {
    d->Rack = data.rack;
    d->Slot = data.slot;
    d->SyncId = m_parts.records.GetModuleSynchId(data.rack, data.slot);
  }
  // Cleared first, so an empty choice leaves the sequence without a group list instead of keeping
  // the old name.
  d->GroupListName.fill(0);
  if (!data.groupListName.empty()) SetFieldText(d->GroupListName, data.groupListName);
  d->Port = data.comPort;
  m_parts.records.Sequences().Rename(row, data.name);  // a taken name is reported by the document
  m_parts.side.SetModifiedFlag();
  return TreeMadeAnew();
}

// --- Entries of one sequence

std::vector<ColumnSpec> CViewDevice::Columns() {
  return {{0, "*", 35},
          {75, "Group ID", 65},
          {22, "Group Name", 150},
          {76, "Error Group ID", 150, false, kRed},
          {22, "Group Name", 400, true, kRed}};
}

int CViewDevice::RecordCount() {
  // The selected item is the sequence's index. It is checked through Get before its entries are
  // asked for, so a selection that fits no sequence gives an empty list.
  const int seq = m_parts.selection.item;
  return m_parts.records.Sequences().Get(seq) ? m_parts.records.SequenceEntries(seq).Count() : 0;
}

bool CViewDevice::Row(int i, std::vector<ListCell>& cells) {
  const int seq = m_parts.selection.item;
  const GID* entry = m_parts.records.SequenceEntries(seq).Get(i);
  if (!entry) return false;
  const int gl = m_parts.records.GroupLists().FindByName(m_parts.records.GetSequenceGroupListName(seq));
  cells = {NumberCell(entry->GroupId), {m_parts.records.GetGroupNameById(gl, entry->GroupId)}};
  // An error group id of 0 means none: the row then ends after two cells and the error columns
  // stay blank.
  if (entry->ErrorGroupId != 0) {
    cells.push_back({Format("%d", entry->ErrorGroupId), kRed, kWhite});
    cells.push_back({m_parts.records.GetGroupNameById(gl, entry->ErrorGroupId), kRed, kWhite});
  }
  return true;
}

// Needs a group list that is named and can be found, and fewer entries than that list has groups.
// With 4 groups, a fourth entry can still be added but not a fifth.
bool CViewDevice::BelowLimit() {
  const int seq = m_parts.selection.item;
  const std::string name = m_parts.records.GetSequenceGroupListName(seq);
  if (name.empty()) return false;
  const int gl = m_parts.records.GroupLists().FindByName(name);
  return gl >= 0 && m_parts.records.SequenceEntries(seq).Count() < m_parts.records.Groups(gl).Count();
}

WindowChange CViewDevice::Delete(const std::vector<int>& rows) {
  const int seq = m_parts.selection.item;
  int removed = 0;
  // Expects the rows in ascending order, as each removal moves the later entries up by one. For
  // rows 1 and 3 it deletes 1, then 3 - 1 = 2.
  for (int s : rows) m_parts.records.SequenceEntries(seq).Delete(s - removed++);
  return {};
}

bool CViewDevice::AddWith(ViewDialogs& dialogs) {
  std::vector<std::uint16_t> groups, errors;
  if (dialogs.DevGrpSel(groups, errors)) {
    const int seq = m_parts.selection.item;
    // The error list may be shorter than the group list; groups beyond its end get 0, no error
    // group. Groups 5, 6 with the single error 9 become the entries 5/9 and 6/0.
    for (std::size_t k = 0; k < groups.size(); ++k)
      m_parts.edits.AddSequenceGroup(seq, groups[k], k < errors.size() ? errors[k] : 0);
  }
  return true;
}

WindowChange CViewDevice::Edit(int row, ViewDialogs& dialogs) {
  const int seq = m_parts.selection.item;
  if (!m_parts.records.SequenceEntries(seq).Get(row)) return {};
  // The dialog works on this copy, so a cancel leaves the entry as it was. The group id itself
  // can't be changed here.
  std::uint16_t error = m_parts.records.GetSequenceErrorGroup(seq, row);
  if (!dialogs.DevErrGrpSel(error)) return {};
  m_parts.records.SetSequenceEntryErrorGroup(seq, row, error);
  m_parts.side.SetModifiedFlag();
  return {};
}

// Returns the row where the entry ends up: of 5 entries, row 3 goes to 2, 4, 0 or 4 for up, down,
// top and bottom. A row outside the list or another command gives -1. Up presumes a row after the
// first and down a row before the last, because the result isn't held to the ends.
int CViewDevice::Move(int command, int row) {
  const int count = m_parts.records.SequenceEntries(m_parts.selection.item).Count();
  if (row < 0 || row >= count) return -1;
  switch (command) {
    case kCmdMoveUp:
      m_parts.records.MoveItemUp(kMoveSequenceEntry, m_parts.selection.list, m_parts.selection.item, row, 0);
      return row - 1;
    case kCmdMoveDown:
      m_parts.records.MoveItemDown(kMoveSequenceEntry, m_parts.selection.list, m_parts.selection.item, row, 0);
      return row + 1;
    case kCmdMoveTop:
      m_parts.records.MoveItemToTop(kMoveSequenceEntry, m_parts.selection.list, m_parts.selection.item, row);
      return 0;
    case kCmdMoveBottom:
      m_parts.records.MoveItemToBottom(kMoveSequenceEntry, m_parts.selection.list, m_parts.selection.item, row);
      return count - 1;
    default: return -1;
  }
}

}  // namespace blx::views

#include "brellix/core/views/sequence_views.h"

#include "brellix/core/views/item_list_view.h"

namespace blx::views {

std::vector<ColumnSpec> CViewDeviceList::Columns(CBrellixDoc& doc) {
  std::vector<ColumnSpec> c{
      {0, "*", 30}, {17, "No.", 40}, {36, "Sequence List Name", 150}, {45, "Group List Name", 150}};
  switch (doc.Family()) {
    case kKesto: c.insert(c.end(), {{116, "Left-side module No.", 120}, {37, "BLX COM Port", 100}}); break;
    case kOrunel: c.insert(c.end(), {{95, "Rack", 60}, {96, "Slot", 60}, {37, "BLX COM Port", 100}}); break;
    case kIlkara: c.insert(c.end(), {{96, "Slot", 60}, {37, "BLX COM Port", 100}}); break;
    default: break;
  }
  return c;
}

bool CViewDeviceList::Row(CBrellixDoc& doc, int i, std::vector<ListCell>& cells) {
  const Device* d = doc.Records().GetSequence(i);
  if (!d) return false;
  cells = {NumberCell(i + 1), {FieldText(d->Name)}, {FieldText(d->GroupListName)}};
  const ListCell slotLess1 = d->Slot ? NumberCell(d->Slot - 1) : ListCell{};
  switch (doc.Family()) {
    case kKesto: cells.insert(cells.end(), {NonZeroCell(d->Slot), NonZeroCell(d->Port)}); break;
    case kOrunel: cells.insert(cells.end(), {NonZeroCell(d->Rack), slotLess1, NonZeroCell(d->Port)}); break;
    case kIlkara: cells.insert(cells.end(), {slotLess1, NonZeroCell(d->Port)}); break;
    default: break;
  }
  return true;
}

bool CViewDeviceList::BelowLimit(CBrellixDoc& doc) { return doc.Records().GetSequenceCount() < PositionLimit(doc, 2); }

void CViewDeviceList::Delete(CBrellixDoc& doc, const std::vector<int>& rows) {
  DeleteRowsAndRebuild(doc, rows, [&doc](int i) { doc.Records().DeleteSequence(i); });
}

void CViewDeviceList::Edit(CBrellixDoc& doc, int row, ViewDialogs& dialogs) {
  Device* d = doc.Records().GetSequence(row);
  if (!d) return;
  ModParamData data;
  data.mode = kModParamSequence;
  data.series = doc.Family();
  data.index = row;
  switch (doc.Family()) {
    case kKesto: data.leftSideNo = d->Slot; break;
    case kOrunel: data.rack = d->Rack, data.slot = d->Slot; break;
    case kIlkara: data.rack = 1, data.slot = d->Slot; break;
    default: break;
  }
  data.comPort = d->Port;
  data.name = doc.Records().GetSequenceName(row);
  data.groupListName = FieldText(d->GroupListName);
  if (!dialogs.ModParam(data)) return;
  if (doc.Family() == kKesto) {
    d->Slot = data.leftSideNo;
  } else {
    d->Rack = data.rack;
    d->Slot = data.slot;
    d->SyncId = doc.Records().GetModuleSynchId(data.rack, data.slot);
  }
  d->GroupListName.fill(0);
  if (!data.groupListName.empty()) SetFieldText(d->GroupListName, data.groupListName);
  d->Port = data.comPort;
  doc.Records().RenameSequence(row, data.name);  // a taken name is reported by the document
  doc.RebuildWorkspaceTree();
  doc.SetModifiedFlag();
}

// --- Entries of one sequence

std::vector<ColumnSpec> CViewDevice::Columns(CBrellixDoc&) {
  return {{0, "*", 35},
          {75, "Group ID", 65},
          {22, "Group Name", 150},
          {76, "Error Group ID", 150, false, kRed},
          {22, "Group Name", 400, true, kRed}};
}

int CViewDevice::RecordCount(CBrellixDoc& doc) {
  const int seq = doc.Selected().item;
  return doc.Records().GetSequence(seq) ? doc.Records().GetSequenceGroupCount(seq) : 0;
}

bool CViewDevice::Row(CBrellixDoc& doc, int i, std::vector<ListCell>& cells) {
  const int seq = doc.Selected().item;
  const GID* entry = doc.Records().GetSequenceEntry(seq, i);
  if (!entry) return false;
  const int gl = doc.Records().FindGroupListByName(doc.Records().GetSequenceGroupListName(seq));
  cells = {NumberCell(entry->GroupId), {doc.Records().GetGroupNameById(gl, entry->GroupId)}};
  if (entry->ErrorGroupId != 0) {
    cells.push_back({Format("%d", entry->ErrorGroupId), kRed, kWhite});
    cells.push_back({doc.Records().GetGroupNameById(gl, entry->ErrorGroupId), kRed, kWhite});
  }
  return true;
}

bool CViewDevice::BelowLimit(CBrellixDoc& doc) {
  const int seq = doc.Selected().item;
  const std::string name = doc.Records().GetSequenceGroupListName(seq);
  if (name.empty()) return false;
  const int gl = doc.Records().FindGroupListByName(name);
  return gl >= 0 && doc.Records().GetSequenceGroupCount(seq) < doc.Records().GetGroupCount(gl);
}

void CViewDevice::Delete(CBrellixDoc& doc, const std::vector<int>& rows) {
  const int seq = doc.Selected().item;
  int removed = 0;
  for (int s : rows) doc.Records().DeleteSequenceGroup(seq, s - removed++);
}

bool CViewDevice::AddWith(CBrellixDoc& doc, ViewDialogs& dialogs) {
  std::vector<std::uint16_t> groups, errors;
  if (dialogs.DevGrpSel(groups, errors)) {
    const int seq = doc.Selected().item;
    for (std::size_t k = 0; k < groups.size(); ++k)
      doc.Edits().AddSequenceGroup(seq, groups[k], k < errors.size() ? errors[k] : 0);
  }
  return true;
}

void CViewDevice::Edit(CBrellixDoc& doc, int row, ViewDialogs& dialogs) {
  const int seq = doc.Selected().item;
  if (!doc.Records().GetSequenceEntry(seq, row)) return;
  std::uint16_t error = doc.Records().GetSequenceErrorGroup(seq, row);
  if (!dialogs.DevErrGrpSel(error)) return;
  doc.Records().SetSequenceEntryErrorGroup(seq, row, error);
  doc.SetModifiedFlag();
}

int CViewDevice::Move(CBrellixDoc& doc, int command, int row) {
  const int count = doc.Records().GetSequenceGroupCount(doc.Selected().item);
  if (row < 0 || row >= count) return -1;
  switch (command) {
    case kCmdMoveUp: doc.Records().MoveItemUp(kMoveSequenceEntry, doc.Selected().list, doc.Selected().item, row, 0); return row - 1;
    case kCmdMoveDown: doc.Records().MoveItemDown(kMoveSequenceEntry, doc.Selected().list, doc.Selected().item, row, 0); return row + 1;
    case kCmdMoveTop: doc.Records().MoveItemToTop(kMoveSequenceEntry, doc.Selected().list, doc.Selected().item, row); return 0;
    case kCmdMoveBottom: doc.Records().MoveItemToBottom(kMoveSequenceEntry, doc.Selected().list, doc.Selected().item, row); return count - 1;
    default: return -1;
  }
}

}  // namespace blx::views

#include "brellix/core/views/sequence_views.h"

#include "brellix/core/views/item_list_view.h"

namespace blx::views {

std::vector<ColumnSpec> CViewDeviceList::Columns(ProjectParts& project) {
  std::vector<ColumnSpec> c{
      {0, "*", 30}, {17, "No.", 40}, {36, "Sequence List Name", 150}, {45, "Group List Name", 150}};
  switch (project.records.Family()) {
    case kKesto: c.insert(c.end(), {{116, "Left-side module No.", 120}, {37, "BLX COM Port", 100}}); break;
    case kOrunel: c.insert(c.end(), {{95, "Rack", 60}, {96, "Slot", 60}, {37, "BLX COM Port", 100}}); break;
    case kIlkara: c.insert(c.end(), {{96, "Slot", 60}, {37, "BLX COM Port", 100}}); break;
    default: break;
  }
  return c;
}

bool CViewDeviceList::Row(ProjectParts& project, int i, std::vector<ListCell>& cells) {
  const Device* d = project.records.Sequences().Get(i);
  if (!d) return false;
  cells = {NumberCell(i + 1), {FieldText(d->Name)}, {FieldText(d->GroupListName)}};
  const ListCell slotLess1 = d->Slot ? NumberCell(d->Slot - 1) : ListCell{};
  switch (project.records.Family()) {
    case kKesto: cells.insert(cells.end(), {NonZeroCell(d->Slot), NonZeroCell(d->Port)}); break;
    case kOrunel: cells.insert(cells.end(), {NonZeroCell(d->Rack), slotLess1, NonZeroCell(d->Port)}); break;
    case kIlkara: cells.insert(cells.end(), {slotLess1, NonZeroCell(d->Port)}); break;
    default: break;
  }
  return true;
}

bool CViewDeviceList::BelowLimit(ProjectParts& project) {
  return project.records.Sequences().Count() < PositionLimit(project, 2);
}

void CViewDeviceList::Delete(ProjectParts& project, const std::vector<int>& rows) {
  DeleteRowsAndRebuild(project, rows, [&project](int i) { project.records.Sequences().Delete(i); });
}

void CViewDeviceList::Edit(ProjectParts& project, int row, ViewDialogs& dialogs) {
  Device* d = project.records.Sequences().Get(row);
  if (!d) return;
  ModParamData data;
  data.mode = kModParamSequence;
  data.series = project.records.Family();
  data.index = row;
  switch (project.records.Family()) {
    case kKesto: data.leftSideNo = d->Slot; break;
    case kOrunel: data.rack = d->Rack, data.slot = d->Slot; break;
    case kIlkara: data.rack = 1, data.slot = d->Slot; break;
    default: break;
  }
  data.comPort = d->Port;
  data.name = project.records.Sequences().Name(row);
  data.groupListName = FieldText(d->GroupListName);
  if (!dialogs.ModParam(data)) return;
  if (project.records.Family() == kKesto) {
    d->Slot = data.leftSideNo;
  } else {
    d->Rack = data.rack;
    d->Slot = data.slot;
    d->SyncId = project.records.GetModuleSynchId(data.rack, data.slot);
  }
  d->GroupListName.fill(0);
  if (!data.groupListName.empty()) SetFieldText(d->GroupListName, data.groupListName);
  d->Port = data.comPort;
  project.records.Sequences().Rename(row, data.name);  // a taken name is reported by the document
  project.acts.RebuildWorkspaceTree();
  project.acts.SetModifiedFlag();
}

// --- Entries of one sequence

std::vector<ColumnSpec> CViewDevice::Columns(ProjectParts&) {
  return {{0, "*", 35},
          {75, "Group ID", 65},
          {22, "Group Name", 150},
          {76, "Error Group ID", 150, false, kRed},
          {22, "Group Name", 400, true, kRed}};
}

int CViewDevice::RecordCount(ProjectParts& project) {
  const int seq = project.selection.item;
  return project.records.Sequences().Get(seq) ? project.records.SequenceEntries(seq).Count() : 0;
}

bool CViewDevice::Row(ProjectParts& project, int i, std::vector<ListCell>& cells) {
  const int seq = project.selection.item;
  const GID* entry = project.records.SequenceEntries(seq).Get(i);
  if (!entry) return false;
  const int gl = project.records.GroupLists().FindByName(project.records.GetSequenceGroupListName(seq));
  cells = {NumberCell(entry->GroupId), {project.records.GetGroupNameById(gl, entry->GroupId)}};
  if (entry->ErrorGroupId != 0) {
    cells.push_back({Format("%d", entry->ErrorGroupId), kRed, kWhite});
    cells.push_back({project.records.GetGroupNameById(gl, entry->ErrorGroupId), kRed, kWhite});
  }
  return true;
}

bool CViewDevice::BelowLimit(ProjectParts& project) {
  const int seq = project.selection.item;
  const std::string name = project.records.GetSequenceGroupListName(seq);
  if (name.empty()) return false;
  const int gl = project.records.GroupLists().FindByName(name);
  return gl >= 0 && project.records.SequenceEntries(seq).Count() < project.records.Groups(gl).Count();
}

void CViewDevice::Delete(ProjectParts& project, const std::vector<int>& rows) {
  const int seq = project.selection.item;
  int removed = 0;
  for (int s : rows) project.records.SequenceEntries(seq).Delete(s - removed++);
}

bool CViewDevice::AddWith(ProjectParts& project, ViewDialogs& dialogs) {
  std::vector<std::uint16_t> groups, errors;
  if (dialogs.DevGrpSel(groups, errors)) {
    const int seq = project.selection.item;
    for (std::size_t k = 0; k < groups.size(); ++k)
      project.edits.AddSequenceGroup(seq, groups[k], k < errors.size() ? errors[k] : 0);
  }
  return true;
}

void CViewDevice::Edit(ProjectParts& project, int row, ViewDialogs& dialogs) {
  const int seq = project.selection.item;
  if (!project.records.SequenceEntries(seq).Get(row)) return;
  std::uint16_t error = project.records.GetSequenceErrorGroup(seq, row);
  if (!dialogs.DevErrGrpSel(error)) return;
  project.records.SetSequenceEntryErrorGroup(seq, row, error);
  project.acts.SetModifiedFlag();
}

int CViewDevice::Move(ProjectParts& project, int command, int row) {
  const int count = project.records.SequenceEntries(project.selection.item).Count();
  if (row < 0 || row >= count) return -1;
  switch (command) {
    case kCmdMoveUp: project.records.MoveItemUp(kMoveSequenceEntry, project.selection.list, project.selection.item, row, 0); return row - 1;
    case kCmdMoveDown: project.records.MoveItemDown(kMoveSequenceEntry, project.selection.list, project.selection.item, row, 0); return row + 1;
    case kCmdMoveTop: project.records.MoveItemToTop(kMoveSequenceEntry, project.selection.list, project.selection.item, row); return 0;
    case kCmdMoveBottom: project.records.MoveItemToBottom(kMoveSequenceEntry, project.selection.list, project.selection.item, row); return count - 1;
    default: return -1;
  }
}

}  // namespace blx::views

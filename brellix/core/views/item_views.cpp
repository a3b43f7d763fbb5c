#include "brellix/core/views/item_views.h"
#include <cstdio>
#include <cstdlib>

namespace blx::views {
namespace {

ListCell Text(const std::string& text) { return ListCell{text}; }

std::string Bytes(const char* format, int size) {
  if (size <= 0) return {};
  char text[64];
  std::snprintf(text, sizeof text, format, size, kGroupListBudget);
  return text;
}

const ColumnSpec kStar{0, "*", 30};

}  // namespace

// --- Group lists

std::vector<ColumnSpec> CViewGroupList::Columns(ProjectParts& project) {
  std::vector<ColumnSpec> c{kStar, {17, "No.", 45}, {45, "Group List Name", 190}};
  switch (project.records.Family()) {
    case kKesto: c.insert(c.end(), {{116, "Left-side module No.", 120}, {180, "Remain Size", 60}}); break;
    case kOrunel: c.insert(c.end(), {{95, "Rack", 60}, {96, "Slot", 60}, {180, "Remain Size", 150}}); break;
    case kIlkara: c.insert(c.end(), {{96, "Slot", 60}, {180, "Remain Size", 150}}); break;
    default: break;
  }
  return c;
}

bool CViewGroupList::Row(ProjectParts& project, int i, std::vector<ListCell>& cells) {
  project.edits.UpdateGroupListSize(i);
  const GroupList* list = project.records.GroupLists().Get(i);
  if (!list) return false;
  cells = {NumberCell(i + 1), Text(FieldText(list->Name))};
  switch (project.records.Family()) {
    case kKesto: cells.insert(cells.end(), {NonZeroCell(list->Slot), Text(Bytes("%d / %d Bytes", list->ByteSize))}); break;
    case kOrunel:
      cells.insert(cells.end(), {NonZeroCell(list->Rack), list->Slot ? NumberCell(list->Slot - 1) : ListCell{},
                                 Text(Bytes("%d/%d Bytes", list->ByteSize))});
      break;
    case kIlkara: cells.insert(cells.end(), {NonZeroCell(list->Slot), Text(Bytes("%d/%d Bytes", list->ByteSize))}); break;
    default: break;
  }
  return true;
}

bool CViewGroupList::BelowLimit(ProjectParts& project) {
  return project.records.GroupLists().Count() < PositionLimit(project, 1);
}

void CViewGroupList::Delete(ProjectParts& project, const std::vector<int>& rows) {
  int removed = 0;
  for (int s : rows) {
    const int d = s - removed;
    const std::string name = project.records.GroupLists().Name(d);
    int user = -1;
    for (int q = 0; q < project.records.Sequences().Count() && user < 0; ++q)
      if (project.records.GetSequenceGroupListName(q) == name) user = q;
    if (user >= 0) {
      RefuseInUse(project, name, project.records.Sequences().Name(user));
      break;
    }
    project.records.GroupLists().Delete(d);
    ++removed;
  }
  project.acts.RebuildWorkspaceTree();
}

void CViewGroupList::Edit(ProjectParts& project, int row, ViewDialogs& dialogs) {
  GroupList* list = project.records.GroupLists().Get(row);
  if (!list) return;
  ModParamData data;
  data.mode = kModParamGroupList;
  data.series = project.records.Family();
  switch (project.records.Family()) {
    case kKesto: data.leftSideNo = list->Slot; break;
    case kOrunel: data.rack = list->Rack, data.slot = list->Slot; break;
    case kIlkara: data.rack = 1, data.slot = list->Slot; break;
    default: break;
  }
  data.name = FieldText(list->Name);
  if (!dialogs.ModParam(data)) return;
  const std::string oldName = FieldText(list->Name);
  if (project.records.Family() == kKesto) {
    list->Slot = data.leftSideNo;
  } else {
    list->Rack = data.rack;
    list->Slot = data.slot;
    list->SyncId = project.records.GetModuleSynchId(data.rack, data.slot);
  }
  if (project.records.GroupLists().Rename(row, data.name)) {
    const int seq = project.records.FindSequenceByGroupListName(oldName);
    if (seq >= 0) {
      project.records.SetSequenceGroupListName(seq, data.name);
      if (Device* device = project.records.Sequences().Get(seq)) {
        device->Rack = list->Rack;
        device->Slot = list->Slot;
        device->SyncId = list->SyncId;
      }
    }
  } else {
    project.services.notifier->Message(5);
  }
  project.acts.RebuildWorkspaceTree();
  project.acts.SetModifiedFlag();
}

// --- Groups

std::vector<ColumnSpec> CViewGroup::Columns(ProjectParts&) {
  return {kStar, {75, "Group No.", 65}, {22, "Group Name", 190}, {23, "Command Count", 120}};
}

int CViewGroup::RecordCount(ProjectParts& project) { return project.records.Groups(project.selection.list).Count(); }

bool CViewGroup::Row(ProjectParts& project, int i, std::vector<ListCell>& cells) {
  const Group* group = project.records.Groups(project.selection.list).Get(i);
  if (!group) return false;
  cells = {NumberCell(group->GroupId), Text(FieldText(group->GroupName)), NumberCell(group->CommandCount)};
  return true;
}

bool CViewGroup::BelowLimit(ProjectParts& project) { return RecordCount(project) < 1000; }

void CViewGroup::Delete(ProjectParts& project, const std::vector<int>& rows) {
  const int gl = project.selection.list;
  int removed = 0;
  for (int s : rows) {
    const int d = s - removed;
    const std::uint16_t id = project.records.GetGroupId(gl, d);
    int user = -1;
    for (int q = 0; q < project.records.Sequences().Count() && user < 0; ++q)
      if (project.records.SequenceHasGroup(q, id) || project.records.SequenceHasErrorGroup(q, id)) user = q;
    if (user >= 0) {
      RefuseInUse(project, Format("Group ID: %d", id), project.records.Sequences().Name(user));
      break;
    }
    project.records.Groups(gl).Delete(d);
    ++removed;
  }
}

void CViewGroup::Edit(ProjectParts& project, int row, ViewDialogs& dialogs) {
  const int gl = project.selection.list;
  if (!project.records.Groups(gl).Get(row)) return;
  const std::uint16_t id = project.records.GetGroupId(gl, row);
  std::string idText = Format("%d", id), name = project.records.Groups(gl).Name(row);
  if (!dialogs.GroupParam(idText, name)) return;
  const auto newId = static_cast<std::uint16_t>(std::strtol(idText.c_str(), nullptr, 10));
  for (int q = 0; q < project.records.Sequences().Count(); ++q) {
    if (project.records.SequenceHasGroup(q, id)) {
      RefuseInUse(project, Format("Group ID:%d", id), project.records.Sequences().Name(q));
      project.acts.SetModifiedFlag();
      return;
    }
  }
  if (!project.records.Groups(gl).Rename(row, name)) project.services.notifier->Message(5);
  if (!project.records.SetGroupId(gl, row, newId)) project.services.notifier->Message(10);
  project.acts.SetModifiedFlag();
}

// --- Modbus-advanced sets

std::vector<ColumnSpec> CViewModAdvList::Columns(ProjectParts& project) {
  std::vector<ColumnSpec> c{kStar, {17, "No.", 40}, {205, "Modbus Advance Name", 190}};
  switch (project.records.Family()) {
    case kKesto: c.insert(c.end(), {{116, "Left-side module No.", 120}, {37, "BLX COM Port", 100}}); break;
    case kOrunel: c.insert(c.end(), {{95, "Rack", 60}, {96, "Slot", 60}, {37, "BLX COM Port", 100}}); break;
    // The same columns' series-0 widths: the list offers no other way to widen them.
    default: c.push_back({37, "BLX COM Port", 100}); break;
  }
  return c;
}

bool CViewModAdvList::Row(ProjectParts& project, int i, std::vector<ListCell>& cells) {
  const ModAdv* set = project.records.ModbusAdvances().Get(i);
  if (!set) return false;
  cells = {NumberCell(i + 1), Text(FieldText(set->Name))};
  if (project.records.Family() == kKesto) cells.insert(cells.end(), {NonZeroCell(set->Slot), NonZeroCell(set->Port)});
  if (project.records.Family() == kOrunel)
    cells.insert(cells.end(), {NonZeroCell(set->Rack), set->Slot ? NumberCell(set->Slot - 1) : ListCell{}, NonZeroCell(set->Port)});
  return true;
}

bool CViewModAdvList::BelowLimit(ProjectParts& project) {
  int limit = 0;
  if (project.records.Family() == kKesto) limit = 16;
  else if (project.records.Family() == kOrunel) limit = 2 * project.slots.CountUsedSlots();
  return project.records.ModbusAdvances().Count() < limit;
}

void CViewModAdvList::Owner(ProjectParts& project, int& first, int& second) {
  first = -1;
  second = project.selection.item;
}

void CViewModAdvList::Delete(ProjectParts& project, const std::vector<int>& rows) {
  DeleteRowsAndRebuild(project, rows, [&project](int i) { project.records.ModbusAdvances().Delete(i); });
}

void CViewModAdvList::Edit(ProjectParts& project, int row, ViewDialogs& dialogs) {
  ModAdv* set = project.records.ModbusAdvances().Get(row);
  if (!set) return;
  ModParamData data;
  data.mode = kModParamModAdv;
  data.series = project.records.Family();
  if (project.records.Family() == kKesto) data.leftSideNo = set->Slot;
  if (project.records.Family() == kOrunel) data.rack = set->Rack, data.slot = set->Slot;
  data.comPort = set->Port;
  data.name = project.records.ModbusAdvances().Name(row);
  if (!dialogs.ModParam(data)) return;
  if (project.records.Family() == kKesto) {
    set->Slot = data.leftSideNo;
  } else if (project.records.Family() == kOrunel) {
    set->Rack = data.rack;
    set->Slot = data.slot;
    set->SyncId = project.records.GetModuleSynchId(data.rack, data.slot);
  }
  set->Port = data.comPort;
  if (!project.records.ModbusAdvances().Rename(row, data.name)) project.services.notifier->Message(5);
  project.acts.RebuildWorkspaceTree();
  project.acts.SetModifiedFlag();
}

}  // namespace blx::views

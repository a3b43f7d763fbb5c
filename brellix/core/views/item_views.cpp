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

std::vector<ColumnSpec> CViewGroupList::Columns(CBrellixDoc& doc) {
  std::vector<ColumnSpec> c{kStar, {17, "No.", 45}, {45, "Group List Name", 190}};
  switch (doc.Family()) {
    case kKesto: c.insert(c.end(), {{116, "Left-side module No.", 120}, {180, "Remain Size", 60}}); break;
    case kOrunel: c.insert(c.end(), {{95, "Rack", 60}, {96, "Slot", 60}, {180, "Remain Size", 150}}); break;
    case kIlkara: c.insert(c.end(), {{96, "Slot", 60}, {180, "Remain Size", 150}}); break;
    default: break;
  }
  return c;
}

bool CViewGroupList::Row(CBrellixDoc& doc, int i, std::vector<ListCell>& cells) {
  doc.Edits().UpdateGroupListSize(i);
  const GroupList* list = doc.Records().GetGroupList(i);
  if (!list) return false;
  cells = {NumberCell(i + 1), Text(FieldText(list->Name))};
  switch (doc.Family()) {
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

bool CViewGroupList::BelowLimit(CBrellixDoc& doc) { return doc.Records().GetGroupListCount() < PositionLimit(doc, 1); }

void CViewGroupList::Delete(CBrellixDoc& doc, const std::vector<int>& rows) {
  int removed = 0;
  for (int s : rows) {
    const int d = s - removed;
    const std::string name = doc.Records().GetGroupListName(d);
    int user = -1;
    for (int q = 0; q < doc.Records().GetSequenceCount() && user < 0; ++q)
      if (doc.Records().GetSequenceGroupListName(q) == name) user = q;
    if (user >= 0) {
      RefuseInUse(doc, name, doc.Records().GetSequenceName(user));
      break;
    }
    doc.Records().DeleteGroupList(d);
    ++removed;
  }
  doc.RebuildWorkspaceTree();
}

void CViewGroupList::Edit(CBrellixDoc& doc, int row, ViewDialogs& dialogs) {
  GroupList* list = doc.Records().GetGroupList(row);
  if (!list) return;
  ModParamData data;
  data.mode = kModParamGroupList;
  data.series = doc.Family();
  switch (doc.Family()) {
    case kKesto: data.leftSideNo = list->Slot; break;
    case kOrunel: data.rack = list->Rack, data.slot = list->Slot; break;
    case kIlkara: data.rack = 1, data.slot = list->Slot; break;
    default: break;
  }
  data.name = FieldText(list->Name);
  if (!dialogs.ModParam(data)) return;
  const std::string oldName = FieldText(list->Name);
  if (doc.Family() == kKesto) {
    list->Slot = data.leftSideNo;
  } else {
    list->Rack = data.rack;
    list->Slot = data.slot;
    list->SyncId = doc.Records().GetModuleSynchId(data.rack, data.slot);
  }
  if (doc.Records().RenameGroupList(row, data.name)) {
    const int seq = doc.Records().FindSequenceByGroupListName(oldName);
    if (seq >= 0) {
      doc.Records().SetSequenceGroupListName(seq, data.name);
      if (Device* device = doc.Records().GetSequence(seq)) {
        device->Rack = list->Rack;
        device->Slot = list->Slot;
        device->SyncId = list->SyncId;
      }
    }
  } else {
    doc.Services().notifier->Message(5);
  }
  doc.RebuildWorkspaceTree();
  doc.SetModifiedFlag();
}

// --- Groups

std::vector<ColumnSpec> CViewGroup::Columns(CBrellixDoc&) {
  return {kStar, {75, "Group No.", 65}, {22, "Group Name", 190}, {23, "Command Count", 120}};
}

int CViewGroup::RecordCount(CBrellixDoc& doc) { return doc.Records().GetGroupCount(doc.Selected().list); }

bool CViewGroup::Row(CBrellixDoc& doc, int i, std::vector<ListCell>& cells) {
  const Group* group = doc.Records().GetGroup(doc.Selected().list, i);
  if (!group) return false;
  cells = {NumberCell(group->GroupId), Text(FieldText(group->GroupName)), NumberCell(group->CommandCount)};
  return true;
}

bool CViewGroup::BelowLimit(CBrellixDoc& doc) { return RecordCount(doc) < 1000; }

void CViewGroup::Delete(CBrellixDoc& doc, const std::vector<int>& rows) {
  const int gl = doc.Selected().list;
  int removed = 0;
  for (int s : rows) {
    const int d = s - removed;
    const std::uint16_t id = doc.Records().GetGroupId(gl, d);
    int user = -1;
    for (int q = 0; q < doc.Records().GetSequenceCount() && user < 0; ++q)
      if (doc.Records().SequenceHasGroup(q, id) || doc.Records().SequenceHasErrorGroup(q, id)) user = q;
    if (user >= 0) {
      RefuseInUse(doc, Format("Group ID: %d", id), doc.Records().GetSequenceName(user));
      break;
    }
    doc.Records().DeleteGroup(gl, d);
    ++removed;
  }
}

void CViewGroup::Edit(CBrellixDoc& doc, int row, ViewDialogs& dialogs) {
  const int gl = doc.Selected().list;
  if (!doc.Records().GetGroup(gl, row)) return;
  const std::uint16_t id = doc.Records().GetGroupId(gl, row);
  std::string idText = Format("%d", id), name = doc.Records().GetGroupName(gl, row);
  if (!dialogs.GroupParam(idText, name)) return;
  const auto newId = static_cast<std::uint16_t>(std::strtol(idText.c_str(), nullptr, 10));
  for (int q = 0; q < doc.Records().GetSequenceCount(); ++q) {
    if (doc.Records().SequenceHasGroup(q, id)) {
      RefuseInUse(doc, Format("Group ID:%d", id), doc.Records().GetSequenceName(q));
      doc.SetModifiedFlag();
      return;
    }
  }
  if (!doc.Records().RenameGroup(gl, row, name)) doc.Services().notifier->Message(5);
  if (!doc.Records().SetGroupId(gl, row, newId)) doc.Services().notifier->Message(10);
  doc.SetModifiedFlag();
}

// --- Modbus-advanced sets

std::vector<ColumnSpec> CViewModAdvList::Columns(CBrellixDoc& doc) {
  std::vector<ColumnSpec> c{kStar, {17, "No.", 40}, {205, "Modbus Advance Name", 190}};
  switch (doc.Family()) {
    case kKesto: c.insert(c.end(), {{116, "Left-side module No.", 120}, {37, "BLX COM Port", 100}}); break;
    case kOrunel: c.insert(c.end(), {{95, "Rack", 60}, {96, "Slot", 60}, {37, "BLX COM Port", 100}}); break;
    // The same columns' series-0 widths: the list offers no other way to widen them.
    default: c.push_back({37, "BLX COM Port", 100}); break;
  }
  return c;
}

bool CViewModAdvList::Row(CBrellixDoc& doc, int i, std::vector<ListCell>& cells) {
  const ModAdv* set = doc.Records().GetModbusAdvance(i);
  if (!set) return false;
  cells = {NumberCell(i + 1), Text(FieldText(set->Name))};
  if (doc.Family() == kKesto) cells.insert(cells.end(), {NonZeroCell(set->Slot), NonZeroCell(set->Port)});
  if (doc.Family() == kOrunel)
    cells.insert(cells.end(), {NonZeroCell(set->Rack), set->Slot ? NumberCell(set->Slot - 1) : ListCell{}, NonZeroCell(set->Port)});
  return true;
}

bool CViewModAdvList::BelowLimit(CBrellixDoc& doc) {
  int limit = 0;
  if (doc.Family() == kKesto) limit = 16;
  else if (doc.Family() == kOrunel) limit = 2 * doc.Slots().CountUsedSlots();
  return doc.Records().GetModbusAdvanceCount() < limit;
}

void CViewModAdvList::Owner(CBrellixDoc& doc, int& first, int& second) {
  first = -1;
  second = doc.Selected().item;
}

void CViewModAdvList::Delete(CBrellixDoc& doc, const std::vector<int>& rows) {
  DeleteRowsAndRebuild(doc, rows, [&doc](int i) { doc.Records().DeleteModbusAdvance(i); });
}

void CViewModAdvList::Edit(CBrellixDoc& doc, int row, ViewDialogs& dialogs) {
  ModAdv* set = doc.Records().GetModbusAdvance(row);
  if (!set) return;
  ModParamData data;
  data.mode = kModParamModAdv;
  data.series = doc.Family();
  if (doc.Family() == kKesto) data.leftSideNo = set->Slot;
  if (doc.Family() == kOrunel) data.rack = set->Rack, data.slot = set->Slot;
  data.comPort = set->Port;
  data.name = doc.Records().GetModbusAdvanceName(row);
  if (!dialogs.ModParam(data)) return;
  if (doc.Family() == kKesto) {
    set->Slot = data.leftSideNo;
  } else if (doc.Family() == kOrunel) {
    set->Rack = data.rack;
    set->Slot = data.slot;
    set->SyncId = doc.Records().GetModuleSynchId(data.rack, data.slot);
  }
  set->Port = data.comPort;
  if (!doc.Records().RenameModbusAdvance(row, data.name)) doc.Services().notifier->Message(5);
  doc.RebuildWorkspaceTree();
  doc.SetModifiedFlag();
}

}  // namespace blx::views

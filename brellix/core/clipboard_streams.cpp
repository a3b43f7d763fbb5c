// Copy and paste of records through the clipboard: a u16 count, then the
// record images of each element. A paste only appends; a stream that breaks
// off adds nothing, and a stop at a limit keeps what was added before it.
#include "brellix/core/clipboard_streams.h"

#include <functional>

#include "brellix/core/free_names.h"
#include "brellix/core/paste_undo.h"
#include "brellix/core/record_serializers.h"
#include "brellix/core/services.h"
#include "platform/archive.h"

namespace blx {

namespace {

// Pairs a paste type with the name its data has on the clipboard. Both lookups below walk this one
// table, so a type without a row can be neither copied nor recognized.
struct FormatName {
  int type;
  const char* name;
};

// The texts are the clipboard's format names: two running programs exchange records only as long
// as they use the same ones.
constexpr FormatName kFormats[] = {
    {kPasteGroupList, "TYPE_GROUP_LIST"}, {kPasteGroup, "TYPE_GROUP"},
    {kPasteCommand, "TYPE_COMMAND"},      {kPasteTxPacket, "TYPE_TX_PACKET"},
    {kPasteRxPacket, "TYPE_RX_PACKET"},   {kPasteModAdv, "TYPE_MODADV"},
    {kPasteModAdvRb, "TYPE_MODADV_RB"},   {kPasteModAdvRw, "TYPE_MODADV_RW"},
    {kPasteModAdvWb, "TYPE_MODADV_WB"},   {kPasteModAdvWw, "TYPE_MODADV_WW"},
    {kPasteBACnet, "TYPE_BACNET"},        {kPasteBACnetRow, "TYPE_BACNET_RW"},
};

// Bounds each row index used on a Modbus advance table or a BACnet map in this file; the message
// texts "256" repeat it.
constexpr int kRowsPerTable = 256;

// The count in front of the elements.
std::uint16_t ReadCount(BlxArchive& ar) {
  // A failed read leaves 0, so the element loops of the callers do not run at all.
  std::uint16_t n = 0;
  ar.U16LE(n);
  return n;
}

// Gives a pasted record's name field the first free text of its name, name1,
// name2 ... (counter running on), and notes it as its field holds it.
void GiveFreeName(Name32& field, FreeNames& names, int& counter) {
  // The counter belongs to the caller. Packets and Modbus advances share one over the whole paste,
  // so the search goes on from the numbers already tried; groups and group lists start at 1 for
  // each element.
  SetFieldText(field, names.Unique(FieldText(field), counter), 32);
  // Read back from the field, because the field may have cut the text it was given.
  names.Take(FieldText(field));
}

// Appends a pasted group to list with the lowest free id, a free name and
// its tree node.
void AppendPastedGroup(GroupList& list, std::unique_ptr<Group> group, FreeNumbers& ids, FreeNames& names,
                       TreeSink& tree) {
  group->GroupId = ids.Take();
  // Starts anew for each group, unlike the id search, which goes on in ids.
  int counter = 1;
  GiveFreeName(group->GroupName, names, counter);
  // The node is made while group still owns the record; after the move below the pointer is empty.
  group->node = tree.InsertGroupNode(list.node, FieldText(group->GroupName));
  ListIn<GroupKind>(list).Append(std::move(group));
}

}  // namespace

std::string ClipboardFormatName(int type) {
  for (const auto& f : kFormats) {
    if (f.type == type) return f.name;
  }
  // An empty name is how CopyToClipboard recognizes a type it has to refuse.
  return {};
}

int PasteTypeOfFormat(const std::string& format) {
  for (const auto& f : kFormats) {
    if (format == f.name) return f.type;
  }
  // 0 stands for a format that is not in the table.
  return 0;
}

// Reads up to n groups into group list gl (the group paste's per-element
// rules); false when the paste has to stop.
bool ClipboardStreams::PasteGroupElements(BlxArchive& ar, int gl, std::uint16_t n,
                                          const std::function<void(std::unique_ptr<Group>)>& append) {
  GroupListBudget budget(m_edits, gl);
  for (std::uint16_t i = 0; i < n; ++i) {
    // Both limits are tested before the element is read. A stop here leaves the archive unfailed,
    // so PasteBytes reports success and the groups already added stay. The "30720" is only the
    // text of the message; the test itself is the budget's.
    if (budget.WouldExceed(kBudgetGroup)) {
      Message(45, "30720");
      return false;
    }
    if (m_records.Groups(gl).Count() >= 1000) {
      Message(2, "1000");
      return false;
    }
    auto group = std::make_unique<Group>();
    const std::size_t before = ar.Remaining();
    // The group is still held by the local pointer, so one that does not read is dropped without
    // having reached the list.
    if (!SerializeGroupBody(*group, ar, kPastedGroupListLimit)) return false;
    append(std::move(group));
    // An image read is as long as the one the record stores.
    budget.Added(before - ar.Remaining());
  }
  return true;
}

void ClipboardStreams::PasteGroup(BlxArchive& ar, int gl, int g) {
  // The two directions are not mirror images. Storing writes the one group g without a count,
  // which the caller has written already; loading ignores g, reads the count and appends that
  // many. The other paste methods follow the same pattern.
  if (ar.IsStoring()) {
    if (Group* group = m_records.Groups(gl).Get(g)) SerializeGroupBody(*group, ar);
    return;
  }
  GroupList* list = m_records.GroupLists().Get(gl);
  // Read before the list is tested, so that an empty stream can be told from a missing target.
  const std::uint16_t n = ReadCount(ar);
  if (!list) {
    // A stream without even its count is only the broken stream it is.
    if (!ar.Failed()) Message(6);
    return;
  }
  // Both start from the groups already in the list and are kept over the whole paste, so pasted
  // groups also stay distinct from one another.
  FreeNumbers ids(m_records.Groups(gl), &Group::GroupId);
  FreeNames names(m_records.Groups(gl));
  PasteGroupElements(ar, gl, n, [&](std::unique_ptr<Group> group) {
    AppendPastedGroup(*list, std::move(group), ids, names, Tree());
  });
}

void ClipboardStreams::PasteGroupList(BlxArchive& ar, int gl) {
  if (ar.IsStoring()) {
    GroupList* list = m_records.GroupLists().Get(gl);
    if (!list) return;
    // Recounted first, because the count written below must match the number of groups that follow
    // it.
    GroupKind::Recount(*list);
    SerializeGroupListHead(*list, ar);
    std::uint16_t count = list->GroupCount;
    ar.U16LE(count);
    // Each call stores one group, since the archive is storing here too.
    for (int g = 0; g < m_records.Groups(gl).Count(); ++g) PasteGroup(ar, gl, g);
    return;
  }
  const std::uint16_t n = ReadCount(ar);
  FreeNames listNames(m_records.GroupLists());
  for (std::uint16_t i = 0; i < n && !ar.Failed(); ++i) {
    // Asked again for each list, and tested before anything of it is read.
    const int limit = m_edits.GroupListLimit();
    if (m_records.GroupLists().Count() >= limit) {
      Message(75, std::to_string(limit));
      return;
    }
    auto list = std::make_unique<GroupList>();
    ResetGroupListHead(*list);
    SerializeGroupListHead(*list, ar);
    std::uint16_t groups = 0;
    // The group count stored right behind the head; it tells how many groups belong to this list
    // before the next head begins.
    ar.U16LE(groups);
    if (ar.Failed()) return;
    // The copy starts at rack 0, slot 0 instead of the place of the list it was copied from.
    list->Rack = 0;
    list->Slot = 0;
    int counter = 1;
    GiveFreeName(list->Name, listNames, counter);
    // No group has been appended yet, whatever count the head may have brought.
    list->GroupCount = 0;
    // The list's node has to exist before its groups are pasted, as AppendPastedGroup hangs theirs
    // under it.
    list->node = Tree().InsertGroupListNode(m_nodes.groupListRoot, FieldText(list->Name));
    // The list now owns the record, so the code below works through this reference and the index
    // of the last entry.
    GroupList& added = m_records.GroupLists().Add(std::move(list));
    const int index = m_records.GroupLists().Count() - 1;
    FreeNumbers ids(m_records.Groups(index), &Group::GroupId);
    FreeNames names(m_records.Groups(index));
    const bool whole = PasteGroupElements(ar, index, groups, [&](std::unique_ptr<Group> group) {
      AppendPastedGroup(added, std::move(group), ids, names, Tree());
    });
    // A stopped group paste leaves the stream in the middle of an element.
    if (!whole) return;
  }
}

void ClipboardStreams::PasteCommand(BlxArchive& ar, int gl, int g, int c) {
  if (ar.IsStoring()) {
    if (CmdStru* cmd = m_records.Commands(gl, g).Get(c)) SerializeCommand(*cmd, ar);
    return;
  }
  auto commands = m_records.Commands(gl, g);
  if (!commands) {
    Message(6);
    return;
  }
  const std::uint16_t n = ReadCount(ar);
  GroupListBudget budget(m_edits, gl);
  for (std::uint16_t i = 0; i < n && !ar.Failed(); ++i) {
    // The same two limits as for groups: the bytes of the whole group list, then the number of
    // commands in this one group.
    if (budget.WouldExceed(kBudgetCommand)) {
      Message(45, "30720");
      return;
    }
    if (commands.Count() >= 1000) {
      Message(15, "1000");
      return;
    }
    auto cmd = std::make_unique<CmdStru>();
    ResetCommandRecord(*cmd);
    const std::size_t before = ar.Remaining();
    SerializeCommand(*cmd, ar);
    // A command that broke off is dropped here; the ones appended before it are taken back by
    // PasteItems.
    if (ar.Failed()) return;
    commands.Append(std::move(cmd));
    budget.Added(before - ar.Remaining());
  }
}

void ClipboardStreams::PastePacket(BlxArchive& ar, int gl, int g, int kind, int p) {
  if (ar.IsStoring()) {
    if (PacketHead* packet = m_records.Packets(gl, g, kind).Get(p)) SerializePacketWithItems(*packet, ar);
    return;
  }
  auto packets = m_records.Packets(gl, g, kind);
  if (!packets) {
    Message(6);
    return;
  }
  const std::uint16_t n = ReadCount(ar);
  FreeNames names(packets);
  GroupListBudget budget(m_edits, gl);
  int counter = 1;
  for (std::uint16_t i = 0; i < n && !ar.Failed(); ++i) {
    // Kind 1 is a Tx packet and anything else counts as Rx, which picks both the budget's element
    // type and the message number.
    if (budget.WouldExceed(kind == 1 ? kBudgetTx : kBudgetRx)) {
      Message(45, "30720");
      return;
    }
    if (packets.Count() >= 1000) {
      Message(kind == 1 ? 8 : 9, "1000");
      return;
    }
    auto packet = std::make_unique<PacketHead>();
    const std::size_t before = ar.Remaining();
    if (!SerializePacketWithItems(*packet, ar)) return;
    GiveFreeName(packet->Name, names, counter);
    // Sets the item count from the items actually read before the packet joins the list.
    PacketItemKind::Recount(*packet);
    packets.Append(std::move(packet));
    budget.Added(before - ar.Remaining());
  }
}

void ClipboardStreams::PasteModbusAdvance(BlxArchive& ar, int set) {
  if (ar.IsStoring()) {
    if (ModAdv* m = m_records.ModbusAdvances().Get(set)) SerializeModAdv(*m, ar);
    return;
  }
  const std::uint16_t n = ReadCount(ar);
  FreeNames names(m_records.ModbusAdvances());
  int counter = 1;
  for (std::uint16_t i = 0; i < n && !ar.Failed(); ++i) {
    // Modbus advances are held to the same limit as sequences.
    const int limit = m_edits.SequenceLimit();
    if (m_records.ModbusAdvances().Count() >= limit) {
      Message(13, std::to_string(limit));
      return;
    }
    auto m = std::make_unique<ModAdv>();
    ResetModbusAdvanceRecord(*m);
    SerializeModAdv(*m, ar);
    if (ar.Failed()) return;
    // As with a pasted group list, the copy does not keep the rack and slot of its source.
    m->Rack = 0;
    m->Slot = 0;
    GiveFreeName(m->Name, names, counter);
    // Without a root for Modbus advances in the tree the record is still added, with node 0.
    m->node = m_nodes.modAdvRoot ? Tree().InsertModAdvNode(m_nodes.modAdvRoot, FieldText(m->Name)) : 0;
    m_records.ModbusAdvances().Add(std::move(m));
  }
}

void ClipboardStreams::PasteModbusAdvanceRows(BlxArchive& ar, int set, int table, int row) {
  ModAdv* m = m_records.ModbusAdvances().Get(set);
  if (ar.IsStoring()) {
    if (!m || table < 0 || table > 3 || row < 0 || row >= kRowsPerTable) return;
    ModAdvTable& t = m->tables[static_cast<std::size_t>(table)];
    const auto r = static_cast<std::size_t>(row);
    // Along with the row go three words of its table: spareWord, ItemCount and StateRegister. The
    // loading side below has to read the fields in exactly this order.
    ar.U8(t.Enabled[r]);
    SerializeModAdvItem(t.rows[r], ar);
    ar.U8(t.SlaveKind[r]);
    ar.U8(t.SlaveSubKind[r]);
    ar.U16BE(t.spareWord);
    ar.U16BE(t.ItemCount);
    ar.U16BE(t.StateRegister);
    SerializeDescText(t.desc[r], ar);
    return;
  }
  if (!m || table < 0 || table > 3) {
    Message(6);
    return;
  }
  ModAdvTable& t = m->tables[static_cast<std::size_t>(table)];
  const std::uint16_t n = ReadCount(ar);
  for (std::uint16_t e = 0; e < n && !ar.Failed(); ++e) {
    // Rows are appended behind the used ones: with 10 in use, three pasted rows land at 10, 11 and
    // 12 and ItemCount ends at 13. With 254 in use two fit, and the third stops the paste with a
    // message.
    const int i = t.ItemCount;
    if (i >= kRowsPerTable) {
      Message(40, "256");
      return;
    }
    // Everything is read into locals first, so a row that breaks off leaves the table as it was.
    std::uint8_t enabled = 0, kind = 0, subKind = 0;
    ModAdvItem item;
    std::uint16_t spare = 0, count = 0, state = 0;
    DescText desc;
    ar.U8(enabled);
    SerializeModAdvItem(item, ar);
    ar.U8(kind);
    ar.U8(subKind);
    ar.U16BE(spare);
    // Read only to keep the stream in step; the source table's count is not used.
    ar.U16BE(count);
    ar.U16BE(state);
    SerializeDescText(desc, ar);
    if (ar.Failed()) return;
    const auto r = static_cast<std::size_t>(i);
    t.Enabled[r] = enabled;
    t.rows[r] = item;
    t.SlaveKind[r] = kind;
    t.SlaveSubKind[r] = subKind;
    // These two belong to the table, not to the row, so a paste replaces them and the last row
    // read decides.
    t.spareWord = spare;
    t.StateRegister = state;
    t.desc[r] = desc;
    // Raised last, once all parts of the row are in place.
    t.ItemCount = static_cast<std::uint16_t>(i + 1);
  }
}

void ClipboardStreams::PasteBACnetObjects(BlxArchive& ar, int map, int row) {
  BACnet* b = m_records.BACnets().Get(map);
  if (ar.IsStoring()) {
    // Storing takes one object with its description, and a row outside the map writes nothing.
    if (!b || row < 0 || row >= kRowsPerTable) return;
    SerializeBACnetObject(b->rows[static_cast<std::size_t>(row)], ar);
    SerializeDescText(b->desc[static_cast<std::size_t>(row)], ar);
    return;
  }
  if (!b) {
    Message(6);
    return;
  }
  const std::uint16_t n = ReadCount(ar);
  for (std::uint16_t e = 0; e < n && !ar.Failed(); ++e) {
    // Objects go behind the used rows, as in the Modbus advance tables; object and description
    // share one index.
    const int i = b->ObjectCount;
    if (i >= kRowsPerTable) {
      Message(40, "256");
      return;
    }
    BACnetObject object;
    DescText desc;
    SerializeBACnetObject(object, ar);
    SerializeDescText(desc, ar);
    if (ar.Failed()) return;
    b->rows[static_cast<std::size_t>(i)] = object;
    b->desc[static_cast<std::size_t>(i)] = desc;
    b->ObjectCount = static_cast<std::uint16_t>(i + 1);
  }
}

std::vector<std::uint8_t> ClipboardStreams::CopyItems(int type, int first, int second, const std::vector<int>& rows) {
  // Only rows that exist are counted, so the count always matches the elements.
  std::vector<int> valid;
  // The meaning of first and second depends on the type: group list and group for commands and
  // packets, the map in first for BACnet rows, the set in second for Modbus advance rows. The
  // checks here and the calls below must agree on it.
  for (int r : rows) {
    bool ok = false;
    switch (type) {
      case kPasteGroupList: ok = m_records.GroupLists().Get(r) != nullptr; break;
      case kPasteGroup: ok = m_records.Groups(first).Get(r) != nullptr; break;
      case kPasteCommand: ok = m_records.Commands(first, second).Get(r) != nullptr; break;
      case kPasteTxPacket: ok = m_records.Packets(first, second, 1).Get(r) != nullptr; break;
      case kPasteRxPacket: ok = m_records.Packets(first, second, 2).Get(r) != nullptr; break;
      case kPasteModAdv: ok = m_records.ModbusAdvances().Get(r) != nullptr; break;
      case kPasteModAdvRb:
      case kPasteModAdvRw:
      case kPasteModAdvWb:
      case kPasteModAdvWw:
        // The distance from kPasteModAdvRb is the table index 0 to 3, which needs the four types
        // to be numbered in a row in this order.
        ok = m_records.ModbusAdvances().Get(second) != nullptr && r >= 0 &&
             r < m_records.GetModbusAdvanceItemCount(second, type - kPasteModAdvRb) && r < kRowsPerTable;
        break;
      case kPasteBACnet: ok = m_records.BACnets().Get(r) != nullptr; break;
      case kPasteBACnetRow: ok = r >= 0 && r < m_records.GetBACnetObjectCount(first) && r < kRowsPerTable; break;
      default: break;
    }
    if (ok) valid.push_back(r);
  }
  platform::ArchiveWriter writer;
  // The count goes in front of all elements and is written only here; the storing branches add the
  // elements alone.
  writer.WriteU16(static_cast<std::uint16_t>(valid.size()));
  BlxArchive ar(writer);
  for (int r : valid) {
    switch (type) {
      case kPasteGroupList: PasteGroupList(ar, r); break;
      case kPasteGroup: PasteGroup(ar, first, r); break;
      case kPasteCommand: PasteCommand(ar, first, second, r); break;
      case kPasteTxPacket: PastePacket(ar, first, second, 1, r); break;
      case kPasteRxPacket: PastePacket(ar, first, second, 2, r); break;
      case kPasteModAdv: PasteModbusAdvance(ar, r); break;
      case kPasteModAdvRb:
      case kPasteModAdvRw:
      case kPasteModAdvWb:
      case kPasteModAdvWw: PasteModbusAdvanceRows(ar, second, type - kPasteModAdvRb, r); break;
      case kPasteBACnetRow: PasteBACnetObjects(ar, first, r); break;
      default: break;  // whole BACnet maps travel as their count only
    }
  }
  return writer.Bytes();
}

bool ClipboardStreams::CopyToClipboard(int type, int first, int second, const std::vector<int>& rows) {
  const std::string format = ClipboardFormatName(type);
  // Refused before the clipboard is touched, so its old content stays.
  if (format.empty() || rows.empty()) return false;
  return m_clipboard->SetData(format, CopyItems(type, first, second, rows));
}

bool ClipboardStreams::PasteBytes(const std::vector<std::uint8_t>& bytes, int first, int second, int type) {
  platform::ArchiveReader reader(bytes);
  BlxArchive ar(reader);
  switch (type) {
    // Where an element index is expected, -1 is passed: the loading branches append and do not
    // look at it.
    case kPasteGroupList: PasteGroupList(ar, -1); break;
    case kPasteGroup: PasteGroup(ar, first, -1); break;
    case kPasteCommand: PasteCommand(ar, first, second, -1); break;
    case kPasteTxPacket: PastePacket(ar, first, second, 1, -1); break;
    case kPasteRxPacket: PastePacket(ar, first, second, 2, -1); break;
    case kPasteModAdv: PasteModbusAdvance(ar, -1); break;
    case kPasteModAdvRb:
    case kPasteModAdvRw:
    case kPasteModAdvWb:
    case kPasteModAdvWw: PasteModbusAdvanceRows(ar, second, type - kPasteModAdvRb, -1); break;
    case kPasteBACnetRow: PasteBACnetObjects(ar, first, -1); break;
    default: break;
  }
  // True also when the paste stopped at a limit; only a stream that broke off counts as failed.
  return !ar.Failed();
}

bool ClipboardStreams::PasteItems(const std::string& format, int first, int second, int type, bool* readError) {
  if (readError) *readError = false;
  const auto bytes = m_clipboard->GetData(format);
  // No data in this format returns false with readError still false, which lets a caller tell it
  // from damaged data.
  if (!bytes) return false;
  // All or nothing: a stream that breaks off anywhere adds none of its
  // elements. The paste stops at a limit before it reads on, and says so
  // only then, so a broken stream has shown nothing when it is put back.
  PasteUndo undo(m_records, type, first, second);
  if (!PasteBytes(*bytes, first, second, type)) {
    undo.PutBack(Tree());
    if (readError) *readError = true;
    FileError("clipboard", "the clipboard data is incomplete or damaged");
    return false;
  }
  // Reached after a stop at a limit as well, since elements may have been added before it.
  SetModifiedFlag();
  return true;
}

void ClipboardStreams::Message(int id, const std::string& arg) {
  // Without a notifier the message is dropped and the paste goes on the same way.
  if (m_hooks.notifier) m_hooks.notifier->Message(id, arg);
}

void ClipboardStreams::FileError(const std::string& path, const std::string& reason) {
  if (m_hooks.notifier) m_hooks.notifier->FileError(path, reason);
}

void ClipboardStreams::SetModifiedFlag() {
  if (m_hooks.changed) m_hooks.changed();
}

// Unlike the other hooks this one is used without a test, so a tree must be set before anything is
// pasted that inserts a node.
TreeSink& ClipboardStreams::Tree() { return *m_hooks.tree; }

}  // namespace blx

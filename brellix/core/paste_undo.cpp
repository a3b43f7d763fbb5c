/*
 * Takes a note of the records a paste may touch and restores them from it. The constructor must
 * run before the paste, since PutBack cuts lists back to the lengths noted then. Both switch on
 * the same paste type, and an owner the constructor did not find leaves an empty optional or -1,
 * which PutBack skips.
 */
#include "brellix/core/paste_undo.h"

#include "brellix/core/paste_types.h"
#include "brellix/core/services.h"

namespace blx {

namespace {

// Drops the records of list from count on, with their tree items.
template <class Kind>
void DropFrom(RecordList<Kind> list, int count, TreeSink& tree) {
  // The tree items go first, as their handles are in the records that Truncate removes. With count
  // 3 and five records, the items of records 3 and 4 are deleted; a zero handle is passed over.
  for (int i = count; i < list.Count(); ++i) {
    if (const TreeItem node = list.Get(i)->*Kind::kNode) tree.DeleteNode(node);
  }
  list.Truncate(count);
}

}  // namespace

PasteUndo::PasteUndo(ProjectRecords& records, int type, int first, int second)
    : m_records(records), m_type(type), m_first(first), m_second(second) {
  const auto noteList = [&](int gl) {
    if (const GroupList* list = records.GroupLists().Get(gl)) {
      m_groupCount = list->GroupCount;
      m_byteSize = list->ByteSize;
    }
  };
  switch (type) {
    case kPasteGroupList: m_count = records.GroupLists().Count(); break;
    case kPasteGroup:
      noteList(first);
      // An unset m_groupCount means that no group list stands at first; m_count then stays -1 and
      // PutBack leaves the groups alone.
      if (m_groupCount) m_count = records.Groups(first).Count();
      break;
    case kPasteCommand:
    case kPasteTxPacket:
    case kPasteRxPacket:
      noteList(first);
      if (const Group* group = records.Groups(first).Get(second)) {
        // Lengths and stored counts are noted separately, so each is restored to its own value
        // even where the two differ.
        m_group = GroupNote{records.Commands(first, second).Count(), records.Packets(first, second, 1).Count(),
                            records.Packets(first, second, 2).Count(), group->CommandCount, group->TxCount,
                            group->RxCount};
      }
      break;
    case kPasteModAdv: m_count = records.ModbusAdvances().Count(); break;
    case kPasteModAdvRb:
    case kPasteModAdvRw:
    case kPasteModAdvWb:
    case kPasteModAdvWw:
      // The four table types are consecutive, so the difference is the index: kPasteModAdvRw, 11,
      // less kPasteModAdvRb, 10, gives table 1.
      if (const ModAdv* set = records.ModbusAdvances().Get(second))
        m_table = set->tables[static_cast<std::size_t>(type - kPasteModAdvRb)];
      break;
    case kPasteBACnetRow:
      if (const BACnet* map = records.BACnets().Get(first)) m_map = *map;
      break;
    default: break;
  }
}

void PasteUndo::PutBack(TreeSink& tree) {
  switch (m_type) {
    case kPasteGroupList: DropFrom(m_records.GroupLists(), m_count, tree); break;
    case kPasteGroup:
      if (m_count >= 0) DropFrom(m_records.Groups(m_first), m_count, tree);
      break;
    case kPasteCommand:
    case kPasteTxPacket:
    case kPasteRxPacket:
      if (Group* group = m_records.Groups(m_first).Get(m_second); group && m_group) {
        m_records.Commands(m_first, m_second).Truncate(m_group->commands);
        m_records.Packets(m_first, m_second, 1).Truncate(m_group->tx);
        m_records.Packets(m_first, m_second, 2).Truncate(m_group->rx);
        group->CommandCount = m_group->CommandCount;
        group->TxCount = m_group->TxCount;
        group->RxCount = m_group->RxCount;
      }
      break;
    case kPasteModAdv: DropFrom(m_records.ModbusAdvances(), m_count, tree); break;
    case kPasteModAdvRb:
    case kPasteModAdvRw:
    case kPasteModAdvWb:
    case kPasteModAdvWw:
      if (ModAdv* set = m_records.ModbusAdvances().Get(m_second); set && m_table)
        set->tables[static_cast<std::size_t>(m_type - kPasteModAdvRb)] = *m_table;
      break;
    case kPasteBACnetRow:
      if (BACnet* map = m_records.BACnets().Get(m_first); map && m_map) *map = *m_map;
      break;
    default: break;
  }
  // The group list the rows went into: its count and the stored size its
  // budget checks measured.
  if (GroupList* list = m_records.GroupLists().Get(m_first); list && m_groupCount) {
    // noteList sets both optionals together, so a set m_groupCount makes reading m_byteSize valid.
    list->GroupCount = *m_groupCount;
    list->ByteSize = *m_byteSize;
  }
}

}  // namespace blx

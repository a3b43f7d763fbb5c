// PasteUndo: what a paste may change, noted before it runs and put back when
// its stream breaks off, so that a paste reads its stream once and still adds
// all or nothing. A paste only appends records (with their tree items) and
// counts on, so the note is the lengths of the lists it appends to and the
// counts and stored size of their owners; a row table it fills is fixed in
// size and kept whole.
#pragma once

#include <cstdint>
#include <optional>

#include "brellix/core/project_records.h"

namespace blx {

class TreeSink;

class PasteUndo {
 public:
  // first, second: the owner of the rows pasted into, as the paste has them.
  PasteUndo(ProjectRecords& records, int pasteType, int first, int second);

  // The records as they were noted; the tree loses the items of the records
  // that go.
  void PutBack(TreeSink& tree);

 private:
  // An owner's counts that the paste moves on with its lists.
  struct GroupNote {
    int commands = 0, tx = 0, rx = 0;
    std::uint16_t CommandCount = 0, TxCount = 0, RxCount = 0;
  };

  ProjectRecords& m_records;
  int m_type, m_first, m_second;
  int m_count = -1;  // the length of the list the paste appends to; -1 without one
  std::optional<std::uint16_t> m_groupCount;
  std::optional<std::int32_t> m_byteSize;
  std::optional<GroupNote> m_group;
  std::optional<ModAdvTable> m_table;
  std::optional<BACnet> m_map;
};

}  // namespace blx

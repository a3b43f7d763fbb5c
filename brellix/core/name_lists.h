// The name lists the editors fill their choices from: the send and receive
// packets of one group, the groups of one group list.
#pragma once

#include "common/core/text/string_array.h"

namespace blx {

class Notifier;
class ProjectRecords;

class NameLists {
 public:
  explicit NameLists(ProjectRecords& records) : m_records(records) {}
  void Attach(Notifier* notifier) { m_notifier = notifier; }
  // False (after message 6) when the group is missing.
  bool FillPacketNameLists(int gl, int g);
  void FillGroupNameList(int gl);
  const meStringArray& TxPacketNames() const { return m_txNames; }
  const meStringArray& RxPacketNames() const { return m_rxNames; }
  const meStringArray& GroupNames() const { return m_groupNames; }

 private:
  ProjectRecords& m_records;
  Notifier* m_notifier = nullptr;
  meStringArray m_txNames, m_rxNames, m_groupNames;
};

}  // namespace blx

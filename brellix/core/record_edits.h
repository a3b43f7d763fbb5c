// RecordEdits: the adds of a project's records. Each checks the family's
// limit or the list's own, and the group list's byte budget where the
// record lands in one, gives the new record the lowest free default name
// and hangs its node under the project's fixed tree nodes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "brellix/core/project_records.h"

namespace blx {

constexpr int kGroupListBudget = 30720;

// Budget kinds of the group-list byte budget.
enum BudgetKind : int { kBudgetGroup = 2, kBudgetCommand = 3, kBudgetTx = 4, kBudgetRx = 5, kBudgetItem = 6 };

// The fixed nodes of a project's workspace tree, where records hang.
struct ProjectNodes {
  TreeItem root = 0, portSetting = 0, udLink = 0, groupListRoot = 0, sequenceList = 0, modAdvRoot = 0, history = 0;
};

class RecordEdits {
 public:
  RecordEdits(ProjectRecords& records, const ProjectNodes& nodes) : m_records(records), m_nodes(nodes) {}
  void Attach(RecordHooks hooks) { m_hooks = std::move(hooks); }

  // Limits of the project's family (modules, group lists, sequences, sets, maps).
  int ModuleLimit() const;
  int GroupListLimit() const;
  int SequenceLimit() const;

  // The group list's stored size, measured anew.
  void UpdateGroupListSize(int gl);
  bool WouldExceedGroupListBudget(int gl, int kind);
  std::int32_t MeasuredGroupListSize() const { return m_measuredSize; }

  bool AddModule();
  bool AddBACnet();
  bool AddGroupList();
  bool AddGroup(int gl);
  bool AddCommand(int gl, int g);
  bool AddPacket(int gl, int g, int kind);
  PacketMsg* AddPacketItem(int gl, int g, int kind, int p);
  bool AddSequence();
  bool AddSequenceGroup(int seq, std::uint16_t groupId, std::uint16_t errorGroupId);
  bool AddModbusAdvance();
  bool AddModbusAdvanceItem(int set, int table);
  bool AddBACnetObject(int map);

 private:
  void Message(int id, const std::string& arg = {});
  void SetModifiedFlag();
  TreeSink& Tree();

  friend class GroupListBudget;
  // Notes size as the group list's stored size (nothing for no list).
  void NoteGroupListSize(int gl, std::int32_t size);
  // Whether a record of the budget kind would take the measured size over the budget.
  bool ExceedsBudget(int kind) const;

  ProjectRecords& m_records;
  const ProjectNodes& m_nodes;
  RecordHooks m_hooks;
  std::int32_t m_measuredSize = 0;
};

// The byte budget of one group list through one paste. The list is measured
// once, at the first check, and each element the paste appends adds its own
// image's length, so that k elements pasted into a list of n groups cost
// n + k, not k times n. Each check notes the size so far as the list's
// stored size, as RecordEdits::WouldExceedGroupListBudget does.
class GroupListBudget {
 public:
  GroupListBudget(RecordEdits& edits, int gl) : m_edits(edits), m_list(gl) {}

  bool WouldExceed(int kind);
  // An element whose image is that many bytes long joined the list.
  void Added(std::size_t bytes) {
    if (m_size) *m_size += static_cast<std::int32_t>(bytes);
  }

 private:
  RecordEdits& m_edits;
  int m_list;
  std::optional<std::int32_t> m_size;  // none until the first check
};

}  // namespace blx

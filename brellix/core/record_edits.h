// RecordEdits: the adds of a project's records. Each checks the family's
// limit or the list's own, and the group list's byte budget where the
// record lands in one, gives the new record the lowest free default name
// and hangs its node under the project's fixed tree nodes.
#pragma once

#include <cstdint>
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

  ProjectRecords& m_records;
  const ProjectNodes& m_nodes;
  RecordHooks m_hooks;
  std::int32_t m_measuredSize = 0;
};

}  // namespace blx

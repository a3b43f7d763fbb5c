// ProjectRecords: everything the project file holds, and its index. The
// records of each kind are a RecordList (record_list.h, the kinds in
// record_kinds.h): Modules(), Groups(gl), Commands(gl, g) and the rest give
// a kind's list for counts, fetches, adds, names, finds, renames, deletes and
// moves; the record vectors themselves are private to the kinds. The methods
// below the lists are what no list does alone: numbers, command links, the
// packet renames and deletes that pick the TX or RX list by kind, the rows of
// BACnet maps and Modbus-advanced tables, and the moves of the selected tree
// node. The labels of tree nodes, the messages and the modified flag go
// through the hooks the owning document attaches; records read on their own
// (a file check, a fuzz run) have none and tell nobody.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "brellix/core/record_kinds.h"
#include "brellix/core/record_list.h"
#include "brellix/core/records.h"

namespace blx {

// Move kinds (the list of the selected tree node a move works on).
enum MoveKind : int { kMoveCommand = 3, kMoveTxItem = 6, kMoveRxItem = 7, kMoveSequenceEntry = 8 };

class ProjectRecords : public RecordStore {
 public:
  ProjectRecords() = default;
  ProjectRecords(ProjectRecords&&) = default;
  // Takes the other's records; the hooks stay this object's own.
  ProjectRecords& operator=(ProjectRecords&& other) noexcept;
  ProjectRecords(const ProjectRecords&) = delete;
  ProjectRecords& operator=(const ProjectRecords&) = delete;

  void Attach(RecordHooks hooks) { m_hooks = std::move(hooks); }

  int Family() const { return comm[kPLCSeries]; }

  // --- The typed lists
  template <class Kind>
  RecordList<Kind> List() {
    return ListIn<Kind>(static_cast<RecordStore*>(this), m_hooks);
  }
  // A kind's list inside owner (none when the owner was not found).
  template <class Kind>
  RecordList<Kind> List(typename Kind::Owner* owner) {
    return ListIn<Kind>(owner, m_hooks);
  }
  RecordList<ModuleKind> Modules() { return List<ModuleKind>(); }
  RecordList<GroupListKind> GroupLists() { return List<GroupListKind>(); }
  RecordList<SequenceKind> Sequences() { return List<SequenceKind>(); }
  RecordList<ModbusAdvanceKind> ModbusAdvances() { return List<ModbusAdvanceKind>(); }
  RecordList<BacnetKind> BACnets() { return List<BacnetKind>(); }
  RecordList<GroupKind> Groups(int gl) { return List<GroupKind>(GroupLists().Get(gl)); }
  RecordList<CommandKind> Commands(int gl, int g) { return List<CommandKind>(Groups(gl).Get(g)); }
  // The TX (kind 1) or RX (kind 2) packets; none for another kind.
  RecordList<PacketKind> Packets(int gl, int g, int kind);
  RecordList<PacketItemKind> PacketItems(int gl, int g, int kind, int p) {
    return List<PacketItemKind>(Packets(gl, g, kind).Get(p));
  }
  RecordList<SequenceEntryKind> SequenceEntries(int seq) {
    return List<SequenceEntryKind>(Sequences().Get(seq));
  }

  // --- Counts, fetches and numbers
  int GetPacketItemCount(int gl, int g, int kind, int p);
  int GetBACnetObjectCount(int map);
  int GetModbusAdvanceItemCount(int set, int table);
  int GetCommandNo(int gl, int g, int c);
  int GetCommandJumpNo(int gl, int g, int which, int c);
  std::uint16_t GetGroupId(int gl, int g);
  std::uint16_t GetSequenceErrorGroup(int seq, int entry);
  std::uint16_t GetModuleSynchId(int rack, int slot);
  std::uint16_t GetModuleFirmwareWord(int family, int rack, int slot);

  // --- Names and finds beyond a name field, a tree item or a place
  std::string GetSequenceGroupListName(int seq);
  std::string GetGroupNameById(int gl, std::uint16_t id);
  std::string GetBACnetObjectDesc(int map, int row);
  std::string GetModbusAdvanceItemDesc(int set, int table, int row);
  int FindSequenceByGroupListName(const std::string& name);
  std::uint16_t GetGroupIdByName(int gl, const std::string& name);
  CmdStru* FindCommandByNo(int gl, int g, int number);
  // The packet's index; the count when it is not in the list.
  int GetPacketIndex(int gl, int g, int kind, const PacketHead* packet);
  int FindCommandByPacket(int gl, int g, int kind, int packetNo);
  // Whether the item set of the position enables any row.
  bool HasModbusAdvanceItems(int rack, int slot, int port);

  // --- Number checks
  bool IsGroupIdUsed(std::uint16_t id, int gl, int except);
  bool IsCommandNoUsed(int gl, int g, int number, int except);
  bool SequenceHasGroup(int seq, std::uint16_t id);
  bool SequenceHasErrorGroup(int seq, std::uint16_t id);

  // --- Packet renames and deletes refuse a kind other than TX or RX with a message.
  bool RenamePacket(int gl, int g, int kind, int p, const std::string& name);
  bool DeletePacket(int gl, int g, int kind, int p);

  // --- Setters
  bool SetGroupId(int gl, int g, std::uint16_t id);
  bool SetSequenceGroupListName(int seq, const std::string& name);
  bool SetSequenceEntryErrorGroup(int seq, int entry, std::uint16_t id);
  void FillModbusAdvanceEnable(int set, int table, int value);
  bool SetModbusAdvanceItemDesc(int set, int table, int row, const std::string& text);
  bool SetBACnetObjectDesc(int map, int row, const std::string& text);

  // --- Command links
  void SetCommandJumps(int gl, int g, int c, int successNo, int failNo);
  void SetCommandPackets(int gl, int g, int c, int sendIndex, int recvIndex);
  void RenumberCommands(int gl, int g);
  void RenumberCommandPackets(int gl, int g);
  // Only the send (kind 1) or receive (kind 2) numbers.
  void RenumberCommandPackets(int gl, int g, int kind);
  void UpdateCommandJumps(int gl, int g);
  void ResolvePacketLinks(int gl, int g);
  void ResolveCommandJumps(int gl, int g);

  // --- Rows of a BACnet map or a Modbus-advanced table
  bool DeleteBACnetObject(int map, int row);
  bool DeleteModbusAdvanceItem(int set, int table, int row);

  // --- Moves on the lists of the selected tree node (list, item: the
  // selected group list and item indices).
  void MoveItemUp(int kind, int list, int selected, int index, int item);
  void MoveItemDown(int kind, int list, int selected, int index, int item);
  void MoveItemToTop(int kind, int list, int selected, int index);
  void MoveItemToBottom(int kind, int list, int selected, int index);

 private:
  RecordHooks m_hooks;
};

}  // namespace blx

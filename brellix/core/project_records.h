// ProjectRecords: everything the project file holds, and its index. The
// records of each kind are a RecordList (record_list.h, the kinds in
// record_kinds.h): Modules(), Groups(gl), Commands(gl, g) and the rest give
// a kind's list for counts, fetches, names, finds, renames, deletes and
// moves. The methods below them are what no list does alone (numbers,
// command links, the rows of BACnet maps and Modbus-advanced tables) and the
// per-kind names of the list operations the windows still call. The labels
// of tree nodes, the messages and the modified flag go through the hooks the
// owning document attaches; records read on their own (a file check, a fuzz
// run) have none and tell nobody.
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

  // --- The list operations under their per-kind names, as the windows call
  // them; each is its typed list's operation.
  int GetModuleCount() const { return static_cast<int>(modules.size()); }
  int GetGroupListCount() const { return static_cast<int>(groupLists.size()); }
  int GetSequenceCount() const { return static_cast<int>(sequences.size()); }
  int GetModbusAdvanceCount() const { return static_cast<int>(modAdvs.size()); }
  int GetBACnetCount() const { return static_cast<int>(bacnets.size()); }
  int GetGroupCount(int gl) { return Groups(gl).Count(); }
  int GetCommandCount(int gl, int g) { return Commands(gl, g).Count(); }
  int GetPacketCount(int gl, int g, int kind) { return Packets(gl, g, kind).Count(); }
  int GetSequenceGroupCount(int seq) { return SequenceEntries(seq).Count(); }
  BLXCOM* GetModule(int i) { return Modules().Get(i); }
  GroupList* GetGroupList(int i) { return GroupLists().Get(i); }
  Device* GetSequence(int i) { return Sequences().Get(i); }
  ModAdv* GetModbusAdvance(int i) { return ModbusAdvances().Get(i); }
  BACnet* GetBACnet(int i) { return BACnets().Get(i); }
  Group* GetGroup(int gl, int g) { return Groups(gl).Get(g); }
  CmdStru* GetCommand(int gl, int g, int c) { return Commands(gl, g).Get(c); }
  PacketHead* GetPacket(int gl, int g, int kind, int p) { return Packets(gl, g, kind).Get(p); }
  PacketMsg* GetPacketItem(int gl, int g, int kind, int p, int item) { return PacketItems(gl, g, kind, p).Get(item); }
  GID* GetSequenceEntry(int seq, int entry) { return SequenceEntries(seq).Get(entry); }
  std::string GetModuleName(int i) { return Modules().Name(i); }
  std::string GetSequenceName(int i) { return Sequences().Name(i); }
  std::string GetModbusAdvanceName(int i) { return ModbusAdvances().Name(i); }
  std::string GetBACnetName(int i) { return BACnets().Name(i); }
  std::string GetGroupListName(int i) { return GroupLists().Name(i); }
  std::string GetGroupName(int gl, int g) { return Groups(gl).Name(g); }
  std::string GetPacketName(int gl, int g, int kind, int p) { return Packets(gl, g, kind).Name(p); }
  int FindGroupListByName(const std::string& name) { return GroupLists().FindByName(name); }
  int FindModbusAdvanceByName(const std::string& name) { return ModbusAdvances().FindByName(name); }
  int FindModuleByTreeItem(TreeItem item) { return Modules().FindByTreeItem(item); }
  int FindGroupListByTreeItem(TreeItem item) { return GroupLists().FindByTreeItem(item); }
  int FindSequenceByTreeItem(TreeItem item) { return Sequences().FindByTreeItem(item); }
  int FindModbusAdvanceByTreeItem(TreeItem item) { return ModbusAdvances().FindByTreeItem(item); }
  int FindGroupByTreeItem(int gl, TreeItem item) { return Groups(gl).FindByTreeItem(item); }
  int FindModuleByPosition(int rack, int slot, std::uint16_t syncId) {
    return Modules().FindByPosition(rack, slot, syncId);
  }
  int FindGroupListByPosition(int rack, int slot, std::uint16_t syncId) {
    return GroupLists().FindByPosition(rack, slot, syncId);
  }
  int FindSequenceByPosition(int rack, int slot, int port, std::uint16_t syncId) {
    return Sequences().FindByPosition(rack, slot, port, syncId);
  }
  int FindModbusAdvanceByPosition(int rack, int slot, int port, std::uint16_t syncId) {
    return ModbusAdvances().FindByPosition(rack, slot, port, syncId);
  }
  int FindBACnetByPosition(int rack, int slot) { return BACnets().FindByPosition(rack, slot); }
  int FindModuleBySlot(int slot) { return Modules().FindBySlot(slot); }
  int FindGroupListBySlot(int slot) { return GroupLists().FindBySlot(slot); }
  int FindBACnetBySlot(int slot) { return BACnets().FindBySlot(slot); }
  int FindSequenceBySlotPort(int slot, int port) { return Sequences().FindBySlot(slot, port); }
  int FindModbusAdvanceBySlotPort(int slot, int port) { return ModbusAdvances().FindBySlot(slot, port); }
  bool IsModuleNameUsed(const std::string& name, int except) { return Modules().NameUsed(name, except); }
  bool IsGroupListNameUsed(const std::string& name, int except) { return GroupLists().NameUsed(name, except); }
  bool IsSequenceNameUsed(const std::string& name, int except) { return Sequences().NameUsed(name, except); }
  bool IsModbusAdvanceNameUsed(const std::string& name, int except) {
    return ModbusAdvances().NameUsed(name, except);
  }
  bool IsBACnetNameUsed(const std::string& name, int except) { return BACnets().NameUsed(name, except); }
  bool IsGroupNameUsed(const std::string& name, int gl, int except) { return Groups(gl).NameUsed(name, except); }
  bool IsPacketNameUsed(int gl, int g, int kind, int except, const std::string& name) {
    return Packets(gl, g, kind).NameUsed(name, except);
  }
  bool RenameModule(int i, const std::string& name) { return Modules().Rename(i, name); }
  bool RenameGroupList(int i, const std::string& name) { return GroupLists().Rename(i, name); }
  bool RenameSequence(int i, const std::string& name) { return Sequences().Rename(i, name); }
  bool RenameModbusAdvance(int i, const std::string& name) { return ModbusAdvances().Rename(i, name); }
  bool RenameBACnet(int i, const std::string& name) { return BACnets().Rename(i, name); }
  bool RenameGroup(int gl, int g, const std::string& name) { return Groups(gl).Rename(g, name); }
  void DeleteModule(int i) { Modules().Delete(i); }
  void DeleteGroupList(int i) { GroupLists().Delete(i); }
  void DeleteSequence(int i) { Sequences().Delete(i); }
  void DeleteModbusAdvance(int i) { ModbusAdvances().Delete(i); }
  void DeleteBACnet(int i) { BACnets().Delete(i); }
  bool DeleteGroup(int gl, int g) { return Groups(gl).Delete(g); }
  bool DeleteCommand(int gl, int g, int c) { return Commands(gl, g).Delete(c); }
  bool DeletePacketItem(int gl, int g, int kind, int p, int item) { return PacketItems(gl, g, kind, p).Delete(item); }
  bool DeleteSequenceGroup(int seq, int entry) { return SequenceEntries(seq).Delete(entry); }

 private:
  RecordHooks m_hooks;
};

}  // namespace blx

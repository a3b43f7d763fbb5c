// ProjectRecords: everything the project file holds, and its index. Counts,
// fetches, names and finds look records up by list index, tree node,
// position or slot; renames, setters, deletes, moves and the command links
// keep the records and their cross references whole. The labels of tree
// nodes, the messages and the modified flag go through the hooks the owning
// document attaches; records read on their own (a file check, a fuzz run)
// have none and tell nobody.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brellix/core/records.h"

namespace blx {

class Notifier;
class TreeSink;

// Move kinds (the list of the selected tree node a move works on).
enum MoveKind : int { kMoveCommand = 3, kMoveTxItem = 6, kMoveRxItem = 7, kMoveSequenceEntry = 8 };

// Where the records report what their changes mean outside them.
struct RecordHooks {
  TreeSink* tree = nullptr;
  Notifier* notifier = nullptr;
  // The project changed (its modified flag).
  std::function<void()> changed;
};

class ProjectRecords {
 public:
  ProjectRecords() = default;
  ProjectRecords(ProjectRecords&&) = default;
  // Takes the other's records; the hooks stay this object's own.
  ProjectRecords& operator=(ProjectRecords&& other) noexcept;
  ProjectRecords(const ProjectRecords&) = delete;
  ProjectRecords& operator=(const ProjectRecords&) = delete;

  void Attach(RecordHooks hooks) { m_hooks = std::move(hooks); }

  std::uint16_t version = 120;
  ProjectInfo info;
  CommParam comm{};
  std::vector<std::unique_ptr<BLXCOM>> modules;
  std::vector<std::unique_ptr<GroupList>> groupLists;
  std::vector<std::unique_ptr<Device>> sequences;
  std::vector<std::unique_ptr<ModAdv>> modAdvs;
  std::vector<std::unique_ptr<BACnet>> bacnets;

  int Family() const { return comm[kPLCSeries]; }

  // --- Counts and fetches
  int GetModuleCount() const { return static_cast<int>(modules.size()); }
  int GetGroupListCount() const { return static_cast<int>(groupLists.size()); }
  int GetSequenceCount() const { return static_cast<int>(sequences.size()); }
  int GetModbusAdvanceCount() const { return static_cast<int>(modAdvs.size()); }
  int GetBACnetCount() const { return static_cast<int>(bacnets.size()); }
  BLXCOM* GetModule(int i);
  GroupList* GetGroupList(int i);
  Device* GetSequence(int i);
  ModAdv* GetModbusAdvance(int i);
  BACnet* GetBACnet(int i);
  Group* GetGroup(int gl, int g);
  CmdStru* GetCommand(int gl, int g, int c);
  PacketHead* GetPacket(int gl, int g, int kind, int p);
  PacketMsg* GetPacketItem(int gl, int g, int kind, int p, int item);
  GID* GetSequenceEntry(int seq, int entry);
  int GetGroupCount(int gl);
  int GetCommandCount(int gl, int g);
  int GetPacketCount(int gl, int g, int kind);
  int GetPacketItemCount(int gl, int g, int kind, int p);
  int GetSequenceGroupCount(int seq);
  int GetBACnetObjectCount(int map);
  int GetModbusAdvanceItemCount(int set, int table);
  int GetCommandNo(int gl, int g, int c);
  int GetCommandJumpNo(int gl, int g, int which, int c);
  std::uint16_t GetGroupId(int gl, int g);
  std::uint16_t GetSequenceErrorGroup(int seq, int entry);
  std::uint16_t GetModuleSynchId(int rack, int slot);
  std::uint16_t GetModuleFirmwareWord(int family, int rack, int slot);

  // --- Names
  std::string GetModuleName(int i);
  std::string GetSequenceName(int i);
  std::string GetModbusAdvanceName(int i);
  std::string GetBACnetName(int i);
  std::string GetGroupListName(int i);
  std::string GetGroupName(int gl, int g);
  std::string GetPacketName(int gl, int g, int kind, int p);
  std::string GetSequenceGroupListName(int seq);
  std::string GetGroupNameById(int gl, std::uint16_t id);
  std::string GetBACnetObjectDesc(int map, int row);
  std::string GetModbusAdvanceItemDesc(int set, int table, int row);

  // --- Finds
  int FindGroupListByName(const std::string& name);
  int FindModbusAdvanceByName(const std::string& name);
  int FindSequenceByGroupListName(const std::string& name);
  std::uint16_t GetGroupIdByName(int gl, const std::string& name);
  int FindModuleByTreeItem(TreeItem item);
  int FindGroupListByTreeItem(TreeItem item);
  int FindSequenceByTreeItem(TreeItem item);
  int FindModbusAdvanceByTreeItem(TreeItem item);
  int FindGroupByTreeItem(int gl, TreeItem item);
  int FindModuleByPosition(int rack, int slot, std::uint16_t syncId);
  int FindGroupListByPosition(int rack, int slot, std::uint16_t syncId);
  int FindSequenceByPosition(int rack, int slot, int port, std::uint16_t syncId);
  int FindModbusAdvanceByPosition(int rack, int slot, int port, std::uint16_t syncId);
  int FindBACnetByPosition(int rack, int slot);
  int FindModuleBySlot(int slot);
  int FindGroupListBySlot(int slot);
  int FindBACnetBySlot(int slot);
  int FindSequenceBySlotPort(int slot, int port);
  int FindModbusAdvanceBySlotPort(int slot, int port);
  CmdStru* FindCommandByNo(int gl, int g, int number);
  int GetPacketIndex(int gl, int g, int kind, const PacketHead* packet);
  int FindCommandByPacket(int gl, int g, int kind, int packetNo);
  // Whether the item set of the position enables any row.
  bool HasModbusAdvanceItems(int rack, int slot, int port);

  // --- Name and number checks
  bool IsModuleNameUsed(const std::string& name, int except);
  bool IsGroupListNameUsed(const std::string& name, int except);
  bool IsSequenceNameUsed(const std::string& name, int except);
  bool IsModbusAdvanceNameUsed(const std::string& name, int except);
  bool IsBACnetNameUsed(const std::string& name, int except);
  bool IsGroupNameUsed(const std::string& name, int gl, int except);
  bool IsPacketNameUsed(int gl, int g, int kind, int except, const std::string& name);
  bool IsGroupIdUsed(std::uint16_t id, int gl, int except);
  bool IsCommandNoUsed(int gl, int g, int number, int except);
  bool SequenceHasGroup(int seq, std::uint16_t id);
  bool SequenceHasErrorGroup(int seq, std::uint16_t id);

  // --- Renames and setters
  bool RenameModule(int i, const std::string& name);
  bool RenameGroupList(int i, const std::string& name);
  bool RenameSequence(int i, const std::string& name);
  bool RenameModbusAdvance(int i, const std::string& name);
  bool RenameBACnet(int i, const std::string& name);
  bool RenameGroup(int gl, int g, const std::string& name);
  bool RenamePacket(int gl, int g, int kind, int p, const std::string& name);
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

  // --- Deletes
  void DeleteModule(int i);
  void DeleteGroupList(int i);
  void DeleteSequence(int i);
  void DeleteModbusAdvance(int i);
  void DeleteBACnet(int i);
  bool DeleteGroup(int gl, int g);
  bool DeleteCommand(int gl, int g, int c);
  bool DeletePacket(int gl, int g, int kind, int p);
  bool DeletePacketItem(int gl, int g, int kind, int p, int item);
  bool DeleteSequenceGroup(int seq, int entry);
  bool DeleteBACnetObject(int map, int row);
  bool DeleteModbusAdvanceItem(int set, int table, int row);

  // --- Moves on the lists of the selected tree node (list, item: the
  // selected group list and item indices).
  void MoveItemUp(int kind, int list, int selected, int index, int item);
  void MoveItemDown(int kind, int list, int selected, int index, int item);
  void MoveItemToTop(int kind, int list, int selected, int index);
  void MoveItemToBottom(int kind, int list, int selected, int index);

 private:
  void Message(int id);
  void SetModifiedFlag();
  void SetNodeText(TreeItem node, const std::string& text);
  void DeleteNode(TreeItem node);

  RecordHooks m_hooks;
};

}  // namespace blx

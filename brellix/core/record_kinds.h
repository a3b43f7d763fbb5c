// The record kinds of a project: where each kind's records are held and one
// traits block per kind saying what RecordList needs to know of it.
//
// A traits block states
//   Record, Owner       the record type and the record (or store) holding the list
//   Items(owner)        the owner's vector (left out when the owner has two, as a
//                       group has TX and RX packets)
//   kName               its name field, for names, finds by name and renames
//   kNode               its tree item, renamed and deleted with the record
//   kPlace              how it is found by rack and slot (record_list.h)
//   kNameWhenMissing    the name given for a record not found ("" if left out)
//   kNameUsedMessage    the message a refused rename shows (none if left out)
//   kCountWithoutOwner  the count when the owner was not found (0 if left out)
//   Dropping, Erased    what a delete does beyond the record and its tree item
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "brellix/core/record_list.h"
#include "brellix/core/records.h"

namespace blx {

// Everything the project file holds. The record vectors are the kinds' own:
// everyone else reaches them through a kind's RecordList.
class RecordStore {
 public:
  std::uint16_t version = 120;
  ProjectInfo info;
  CommParam comm{};

 private:
  friend struct BacnetKind;
  friend struct ModuleKind;
  friend struct GroupListKind;
  friend struct SequenceKind;
  friend struct ModbusAdvanceKind;
  std::vector<std::unique_ptr<BLXCOM>> modules;
  std::vector<std::unique_ptr<GroupList>> groupLists;
  std::vector<std::unique_ptr<Device>> sequences;
  std::vector<std::unique_ptr<ModAdv>> modAdvs;
  std::vector<std::unique_ptr<BACnet>> bacnets;
};

// --- The project's own lists

// A module's BACnet map sits at the module's index.
struct BacnetKind {
  using Record = BACnet;
  using Owner = RecordStore;
  static auto& Items(Owner& o) { return o.bacnets; }
  static constexpr auto kName = &BACnet::Name;
  static constexpr PlaceKey kPlace = PlaceKey::kRackSlot;
  static constexpr const char* kNameWhenMissing = "Error";
};

struct ModuleKind {
  using Record = BLXCOM;
  using Owner = RecordStore;
  static auto& Items(Owner& o) { return o.modules; }
  static constexpr auto kName = &BLXCOM::Name;
  static constexpr auto kNode = &BLXCOM::node;
  static constexpr PlaceKey kPlace = PlaceKey::kRackSlotSync;
  static constexpr const char* kNameWhenMissing = "Error";
  // The module's map goes with it.
  static void Erased(Owner& o, const Record&, int index, const RecordHooks& hooks) {
    RecordList<BacnetKind>(&o.bacnets, &o, &hooks).Delete(index);
  }
};

struct GroupListKind {
  using Record = GroupList;
  using Owner = RecordStore;
  static auto& Items(Owner& o) { return o.groupLists; }
  static constexpr auto kName = &GroupList::Name;
  static constexpr auto kNode = &GroupList::node;
  static constexpr PlaceKey kPlace = PlaceKey::kRackSlotSync;
  // Its groups' tree items go before its own.
  static void Dropping(Record& list, const RecordHooks& hooks) {
    for (auto& g : list.groups) HookDeleteNode(hooks, g->node);
  }
};

struct SequenceKind {
  using Record = Device;
  using Owner = RecordStore;
  static auto& Items(Owner& o) { return o.sequences; }
  static constexpr auto kName = &Device::Name;
  static constexpr auto kNode = &Device::node;
  static constexpr PlaceKey kPlace = PlaceKey::kRackSlotPortSync;
  static constexpr const char* kNameWhenMissing = "Error";
  static constexpr int kNameUsedMessage = 5;
};

struct ModbusAdvanceKind {
  using Record = ModAdv;
  using Owner = RecordStore;
  static auto& Items(Owner& o) { return o.modAdvs; }
  static constexpr auto kName = &ModAdv::Name;
  static constexpr auto kNode = &ModAdv::node;
  static constexpr PlaceKey kPlace = PlaceKey::kRackSlotPortSync;
  static constexpr const char* kNameWhenMissing = "Error";
};

// --- Lists inside records

struct GroupKind {
  using Record = Group;
  using Owner = GroupList;
  static auto& Items(Owner& o) { return o.groups; }
  static constexpr auto kName = &Group::GroupName;
  static constexpr auto kNode = &Group::node;
  static void Erased(Owner& list, const Record&, int, const RecordHooks&) {
    list.GroupCount = static_cast<std::uint16_t>(list.groups.size());
  }
};

struct CommandKind {
  using Record = CmdStru;
  using Owner = Group;
  static auto& Items(Owner& o) { return o.commands; }
  static constexpr int kCountWithoutOwner = -1;
  // No jump may point at the freed command.
  static void Erased(Owner& group, const Record& gone, int, const RecordHooks&) {
    for (auto& other : group.commands) {
      if (other->successLink == &gone) other->successLink = nullptr;
      if (other->failLink == &gone) other->failLink = nullptr;
    }
    group.CommandCount = static_cast<std::uint16_t>(group.commands.size());
  }
};

// A group's TX or RX packets (the list is picked by the packet kind).
struct PacketKind {
  using Record = PacketHead;
  using Owner = Group;
  static constexpr auto kName = &PacketHead::Name;
  static constexpr const char* kNameWhenMissing = "Error";
  static constexpr int kNameUsedMessage = 5;
  static constexpr int kCountWithoutOwner = -1;
  // No command may point at the freed packet; the group's counts follow.
  static void Erased(Owner& group, const Record& gone, int, const RecordHooks&);
};

struct PacketItemKind {
  using Record = PacketMsg;
  using Owner = PacketHead;
  static auto& Items(Owner& o) { return o.items; }
  static constexpr int kCountWithoutOwner = -1;
  static void Erased(Owner& packet, const Record&, int, const RecordHooks&) {
    packet.ItemCount = static_cast<std::uint16_t>(packet.items.size());
  }
};

struct SequenceEntryKind {
  using Record = GID;
  using Owner = Device;
  static auto& Items(Owner& o) { return o.entries; }
  static constexpr int kCountWithoutOwner = -1;
  static void Erased(Owner& sequence, const Record&, int, const RecordHooks&) {
    sequence.GidCount = static_cast<std::uint16_t>(sequence.entries.size());
  }
};

// The list of a kind inside owner (null: the owner was not found).
template <class Kind>
RecordList<Kind> ListIn(typename Kind::Owner* owner, const RecordHooks& hooks) {
  return RecordList<Kind>(owner ? &Kind::Items(*owner) : nullptr, owner, &hooks);
}

}  // namespace blx

// The record kinds of a project: where each kind's records are held and one
// traits block per kind saying what RecordList needs to know of it.
//
// A traits block states
//   Record, Owner       the record type and the record (or store) holding the list
//   Items(owner)        the owner's vector (a group's packets take the packet kind
//                       too: a group has TX and RX packets)
//   kName               its name field, for names, finds by name and renames
//   kNode               its tree item, renamed and deleted with the record
//   kPlace              how it is found by rack and slot (record_list.h)
//   kNameWhenMissing    the name given for a record not found ("" if left out)
//   kNameUsedMessage    the message a refused rename shows (none if left out)
//   kCountWithoutOwner  the count when the owner was not found (0 if left out)
//   Dropping, Erased    what a delete does beyond the record and its tree item
//   Recount(owner)      the owner's stored count brought in step with its list
//                       (after a delete, and by Append)
//
// The vectors are the kinds' own: records.h lets only the kind of a list reach
// it, and everyone else works on the kind's RecordList. A record's copy is its
// own default copy (records.h: OwnedRecords), so a new field or kind is copied
// wherever records are copied without a line of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "brellix/core/record_list.h"
#include "brellix/core/records.h"

namespace blx {

// What the project file holds beside its lists of records.
struct ProjectHead {
  std::uint16_t version = 120;
  ProjectInfo info;
  CommParam comm{};
};

// Everything the project file holds. The record vectors are the kinds' own:
// everyone else reaches them through a kind's RecordList. A copy copies every
// record (without tree items).
class RecordStore : public ProjectHead {
 private:
  friend struct BacnetKind;
  friend struct ModuleKind;
  friend struct GroupListKind;
  friend struct SequenceKind;
  friend struct ModbusAdvanceKind;
  OwnedRecords<BLXCOM> modules;
  OwnedRecords<GroupList> groupLists;
  OwnedRecords<Device> sequences;
  OwnedRecords<ModAdv> modAdvs;
  OwnedRecords<BACnet> bacnets;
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
  static void Dropping(Record& list, const RecordHooks& hooks);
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
  static void Recount(Owner& list) { list.GroupCount = static_cast<std::uint16_t>(list.groups.size()); }
  static void Erased(Owner& list, const Record&, int, const RecordHooks&) { Recount(list); }
};

struct CommandKind {
  using Record = CmdStru;
  using Owner = Group;
  static auto& Items(Owner& o) { return o.body.commands; }
  static constexpr int kCountWithoutOwner = -1;
  static void Recount(Owner& group) { group.CommandCount = static_cast<std::uint16_t>(group.body.commands.size()); }
  // No jump may point at the freed command.
  static void Erased(Owner& group, const Record& gone, int, const RecordHooks&) {
    for (auto& other : group.body.commands) {
      if (other->successLink == &gone) other->successLink = nullptr;
      if (other->failLink == &gone) other->failLink = nullptr;
    }
    Recount(group);
  }
};

// A group's TX or RX packets (the list is picked by the packet kind).
struct PacketKind {
  using Record = PacketHead;
  using Owner = Group;
  // The TX (kind 1) or RX (kind 2) list; null for another kind.
  static OwnedRecords<PacketHead>* Items(Owner& group, int kind) {
    if (kind == 1) return &group.body.tx;
    if (kind == 2) return &group.body.rx;
    return nullptr;
  }
  static constexpr auto kName = &PacketHead::Name;
  static constexpr const char* kNameWhenMissing = "Error";
  static constexpr int kNameUsedMessage = 5;
  static constexpr int kCountWithoutOwner = -1;
  // All three of the group's counts, as storing the group brings them in step.
  static void Recount(Owner& group);
  // No command may point at the freed packet; the group's counts follow.
  static void Erased(Owner& group, const Record& gone, int, const RecordHooks&);
};

struct PacketItemKind {
  using Record = PacketMsg;
  using Owner = PacketHead;
  static auto& Items(Owner& o) { return o.items; }
  static constexpr int kCountWithoutOwner = -1;
  static void Recount(Owner& packet) { packet.ItemCount = static_cast<std::uint16_t>(packet.items.size()); }
  static void Erased(Owner& packet, const Record&, int, const RecordHooks&) { Recount(packet); }
};

struct SequenceEntryKind {
  using Record = GID;
  using Owner = Device;
  static auto& Items(Owner& o) { return o.entries; }
  static constexpr int kCountWithoutOwner = -1;
  static void Recount(Owner& sequence) { sequence.GidCount = static_cast<std::uint16_t>(sequence.entries.size()); }
  static void Erased(Owner& sequence, const Record&, int, const RecordHooks&) { Recount(sequence); }
};

// The list of a kind inside owner (null: the owner was not found).
template <class Kind>
RecordList<Kind> ListIn(typename Kind::Owner* owner, const RecordHooks& hooks) {
  return RecordList<Kind>(owner ? &Kind::Items(*owner) : nullptr, owner, &hooks);
}

// The list of a kind inside a record read, built or checked on its own (a
// file or an image being read, a stored image, a check): it tells nobody.
template <class Kind>
RecordList<Kind> ListIn(typename Kind::Owner& owner) {
  return ListIn<Kind>(&owner, kNoRecordHooks);
}

// A group's TX (kind 1) or RX (kind 2) packets; none for another kind or
// no group.
RecordList<PacketKind> PacketsIn(Group* group, int kind, const RecordHooks& hooks);
inline RecordList<PacketKind> PacketsIn(Group& group, int kind) { return PacketsIn(&group, kind, kNoRecordHooks); }

}  // namespace blx

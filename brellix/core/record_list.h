// RecordList: one list of owned records of one kind, with the operations
// every kind shares (count, fetch, name, finds, name check, rename, delete,
// moves) written once. What differs between kinds is stated by the kind's
// traits block (record_kinds.h); a member a kind leaves out is a behaviour
// it does not have (no name field: no rename; no tree item: no node to
// rename or delete).
//
// A list is a view: the vector it works on belongs to its owner (the
// project for the top lists, a group list for its groups, a group for its
// commands and packets, and so on). A list whose owner was not found has no
// vector; it counts as its kind says, fetches nothing and changes nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brellix/core/records.h"

namespace blx {

class Notifier;
class TreeSink;

// Where the records report what their changes mean outside them.
struct RecordHooks {
  TreeSink* tree = nullptr;
  Notifier* notifier = nullptr;
  // The project changed (its modified flag).
  std::function<void()> changed;
};

// The hooks of records read, built or checked on their own.
inline const RecordHooks kNoRecordHooks;

// Each does nothing for a hook not attached (records read on their own, a
// file check or a fuzz run, tell nobody).
void HookMessage(const RecordHooks& hooks, int id);
void HookChanged(const RecordHooks& hooks);
void HookNodeText(const RecordHooks& hooks, TreeItem node, const std::string& text);
void HookDeleteNode(const RecordHooks& hooks, TreeItem node);

// How a placed record is found by its place.
enum class PlaceKey {
  kRackSlot,          // rack and slot alone
  kRackSlotSync,      // rack and slot; a sync id other than 0 narrows
  kRackSlotPortSync,  // rack, slot and port; a sync id other than 0 narrows
};

namespace record_traits {

template <class Kind>
concept Named = requires { Kind::kName; };
template <class Kind>
concept InTree = requires { Kind::kNode; };
template <class Kind>
concept Placed = requires { Kind::kPlace; };
template <class Kind>
concept Ported = Placed<Kind> && Kind::kPlace == PlaceKey::kRackSlotPortSync;
template <class Kind, PlaceKey key>
concept PlacedBy = Placed<Kind> && Kind::kPlace == key;

// The count of a list whose owner was not found.
template <class Kind>
constexpr int CountWithoutOwner() {
  if constexpr (requires { Kind::kCountWithoutOwner; }) {
    return Kind::kCountWithoutOwner;
  } else {
    return 0;
  }
}

// The name of a record not found.
template <class Kind>
std::string NameWhenMissing() {
  if constexpr (requires { Kind::kNameWhenMissing; }) {
    return Kind::kNameWhenMissing;
  } else {
    return {};
  }
}

// The message a rename to a name in use shows; 0 refuses quietly.
template <class Kind>
constexpr int NameUsedMessage() {
  if constexpr (requires { Kind::kNameUsedMessage; }) {
    return Kind::kNameUsedMessage;
  } else {
    return 0;
  }
}

}  // namespace record_traits

template <class Kind>
class RecordList {
 public:
  using Record = typename Kind::Record;
  using Owner = typename Kind::Owner;
  using Vector = std::vector<std::unique_ptr<Record>>;

  // items and owner are null together when the owner was not found.
  RecordList(Vector* items, Owner* owner, const RecordHooks* hooks) : m_items(items), m_owner(owner), m_hooks(hooks) {}

  explicit operator bool() const { return m_items != nullptr; }

  int Count() const {
    return m_items ? static_cast<int>(m_items->size()) : record_traits::CountWithoutOwner<Kind>();
  }

  bool Valid(int i) const { return m_items && i >= 0 && static_cast<std::size_t>(i) < m_items->size(); }

  // Null for a position that names nothing.
  Record* Get(int i) const { return Valid(i) ? (*m_items)[static_cast<std::size_t>(i)].get() : nullptr; }

  // Each record in order (none for a list whose owner was not found).
  class Iterator {
   public:
    explicit Iterator(typename Vector::iterator at) : m_at(at) {}
    Record& operator*() const { return **m_at; }
    Record* operator->() const { return m_at->get(); }
    Iterator& operator++() {
      ++m_at;
      return *this;
    }
    bool operator==(const Iterator&) const = default;

   private:
    typename Vector::iterator m_at;
  };
  Iterator begin() const { return Iterator(m_items ? m_items->begin() : typename Vector::iterator()); }
  Iterator end() const { return Iterator(m_items ? m_items->end() : typename Vector::iterator()); }

  // --- Adds and clears as a reader or an add builds the list: no tree item,
  // message or modified flag (the caller made them).
  // Appends record; returns it.
  Record& Add(std::unique_ptr<Record> record) {
    m_items->push_back(std::move(record));
    return *m_items->back();
  }

  // Add, with the owner's stored count following the list (the kind's
  // Recount), as an add or a paste into a record's list wants it.
  Record& Append(std::unique_ptr<Record> record) {
    Record& added = Add(std::move(record));
    if constexpr (requires { Kind::Recount(*m_owner); }) Kind::Recount(*m_owner);
    return added;
  }

  // Null when the list is empty.
  Record* Last() const { return Get(Count() - 1); }

  void Clear() {
    if (m_items) m_items->clear();
  }

  // Drops the records from position count on (a paste whose stream broke off
  // puts the list back as it was); their tree items are the caller's.
  void Truncate(int count) {
    if (m_items && count >= 0 && static_cast<std::size_t>(count) < m_items->size())
      m_items->resize(static_cast<std::size_t>(count));
  }

  // Index of the first record pred takes; -1 for none.
  template <typename Pred>
  int FindFirst(Pred pred) const {
    if (!m_items) return -1;
    for (std::size_t i = 0; i < m_items->size(); ++i) {
      if (pred(static_cast<const Record&>(*(*m_items)[i]))) return static_cast<int>(i);
    }
    return -1;
  }

  // Index of the last record pred takes; -1 for none.
  template <typename Pred>
  int FindLast(Pred pred) const {
    if (!m_items) return -1;
    for (std::size_t i = m_items->size(); i-- > 0;) {
      if (pred(static_cast<const Record&>(*(*m_items)[i]))) return static_cast<int>(i);
    }
    return -1;
  }

  // Index of the record itself; -1 when it is not in the list.
  int IndexOf(const Record* record) const {
    return FindFirst([&](const Record& r) { return &r == record; });
  }

  // --- Names
  std::string Name(int i) const
    requires record_traits::Named<Kind>
  {
    const Record* r = Get(i);
    return r ? FieldText(r->*Kind::kName) : record_traits::NameWhenMissing<Kind>();
  }

  int FindByName(const std::string& name) const
    requires record_traits::Named<Kind>
  {
    return FindFirst([&](const Record& r) { return FieldText(r.*Kind::kName) == name; });
  }

  // Whether a record other than the one at except has the name.
  bool NameUsed(const std::string& name, int except) const
    requires record_traits::Named<Kind>
  {
    if (!m_items) return false;
    for (std::size_t i = 0; i < m_items->size(); ++i) {
      if (static_cast<int>(i) != except && FieldText((*m_items)[i].get()->*Kind::kName) == name) return true;
    }
    return false;
  }

  // Refused (false) for a record not found or a name another record has;
  // the name is cut to 31 characters and the tree item shows it.
  bool Rename(int i, const std::string& name)
    requires record_traits::Named<Kind>
  {
    Record* r = Get(i);
    if (!r) return false;
    if (NameUsed(name, i)) {
      if constexpr (record_traits::NameUsedMessage<Kind>() != 0) HookMessage(*m_hooks, record_traits::NameUsedMessage<Kind>());
      return false;
    }
    SetFieldText(r->*Kind::kName, name, 31);
    if constexpr (record_traits::InTree<Kind>) HookNodeText(*m_hooks, r->*Kind::kNode, FieldText(r->*Kind::kName));
    return true;
  }

  // --- Finds by tree item and place
  int FindByTreeItem(TreeItem item) const
    requires record_traits::InTree<Kind>
  {
    return FindFirst([&](const Record& r) { return item != 0 && r.*Kind::kNode == item; });
  }

  int FindByPosition(int rack, int slot) const
    requires record_traits::PlacedBy<Kind, PlaceKey::kRackSlot>
  {
    return FindFirst([&](const Record& r) { return r.Rack == rack && r.Slot == slot; });
  }

  int FindByPosition(int rack, int slot, std::uint16_t syncId) const
    requires record_traits::PlacedBy<Kind, PlaceKey::kRackSlotSync>
  {
    return FindFirst(
        [&](const Record& r) { return r.Rack == rack && r.Slot == slot && (syncId == 0 || r.SyncId == syncId); });
  }

  int FindByPosition(int rack, int slot, int port, std::uint16_t syncId) const
    requires record_traits::Ported<Kind>
  {
    return FindFirst([&](const Record& r) {
      return r.Rack == rack && r.Slot == slot && r.Port == port && (syncId == 0 || r.SyncId == syncId);
    });
  }

  int FindBySlot(int slot) const
    requires(record_traits::Placed<Kind> && !record_traits::Ported<Kind>)
  {
    return FindFirst([&](const Record& r) { return r.Slot == slot; });
  }

  int FindBySlot(int slot, int port) const
    requires record_traits::Ported<Kind>
  {
    return FindFirst([&](const Record& r) { return r.Slot == slot && r.Port == port; });
  }

  // --- Delete: the tree item goes (and what the kind's Dropping hook names
  // first), then the record; the kind's Erased hook mends what the owner
  // keeps about the list (counts, links to the record) and the project is
  // marked changed. False for a record not found.
  bool Delete(int i) {
    Record* r = Get(i);
    if (!r) return false;
    if constexpr (requires { Kind::Dropping(*r, *m_hooks); }) Kind::Dropping(*r, *m_hooks);
    if constexpr (record_traits::InTree<Kind>) HookDeleteNode(*m_hooks, r->*Kind::kNode);
    // Kept alive until the owner has dropped every link to it.
    std::unique_ptr<Record> gone = std::move((*m_items)[static_cast<std::size_t>(i)]);
    m_items->erase(m_items->begin() + i);
    if constexpr (requires { Kind::Erased(*m_owner, *gone, i, *m_hooks); }) Kind::Erased(*m_owner, *gone, i, *m_hooks);
    HookChanged(*m_hooks);
    return true;
  }

  // --- Moves: nothing when either end is outside the list.
  void MoveBy(int at, int step) {
    if (!Valid(at) || !Valid(at + step)) return;
    std::swap((*m_items)[static_cast<std::size_t>(at)], (*m_items)[static_cast<std::size_t>(at + step)]);
  }

  void MoveToEnd(int at, bool top) {
    if (!Valid(at)) return;
    std::unique_ptr<Record> element = std::move((*m_items)[static_cast<std::size_t>(at)]);
    m_items->erase(m_items->begin() + at);
    if (top) {
      m_items->insert(m_items->begin(), std::move(element));
    } else {
      m_items->push_back(std::move(element));
    }
  }

 private:
  Vector* m_items;
  Owner* m_owner;
  const RecordHooks* m_hooks;
};

}  // namespace blx

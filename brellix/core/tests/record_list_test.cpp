// The typed record lists: one table over the named kinds (count, fetch,
// names, name checks, refused and accepted renames, deletes with what each
// kind's delete also does, moves), then the lists inside records without a
// name, the finds by tree item and place, and the lists of owners not found.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "brellix/core/project_records.h"
#include "brellix/core/services.h"

namespace blxtest {
namespace {

using namespace blx;

// What the records tell the tree, the message boxes and the modified flag,
// in one log: "text <node> <text>", "delete <node>", "message <id>", "changed".
struct HookLog : TreeSink, Notifier {
  std::vector<std::string> log;

  TreeItem InsertProjectNode(FrameHandle, const std::string&) override { return 0; }
  TreeItem InsertPortSettingNode(TreeItem) override { return 0; }
  TreeItem InsertUdLinkNode(TreeItem) override { return 0; }
  TreeItem InsertGroupListRootNode(TreeItem) override { return 0; }
  TreeItem InsertGroupListNode(TreeItem, const std::string&) override { return 0; }
  TreeItem InsertGroupNode(TreeItem, const std::string&) override { return 0; }
  TreeItem InsertSequenceListNode(TreeItem) override { return 0; }
  TreeItem InsertSequenceNode(TreeItem, const std::string&) override { return 0; }
  TreeItem InsertModAdvRootNode(TreeItem) override { return 0; }
  TreeItem InsertModAdvNode(TreeItem, const std::string&) override { return 0; }
  TreeItem InsertModuleNode(TreeItem, const std::string&, int) override { return 0; }
  TreeItem InsertHistoryNode(TreeItem) override { return 0; }
  void SetNodeText(TreeItem node, const std::string& text) override {
    log.push_back("text " + std::to_string(node) + " " + text);
  }
  void SetProjectTitle(TreeItem, const std::string&) override {}
  void DeleteNode(TreeItem node) override { log.push_back("delete " + std::to_string(node)); }
  void SelectRootNode(TreeItem) override {}

  std::string UiText(int) override { return {}; }
  void Message(int id, const std::string&, const std::string&) override {
    log.push_back("message " + std::to_string(id));
  }
  Answer Ask(int, Buttons) override { return Answer::kCancel; }
  Answer AskText(const std::string&, Buttons) override { return Answer::kCancel; }
  void FileError(const std::string&, const std::string&) override {}
  void WriteFailed(const std::string&, const std::string&) override {}
};

template <typename R>
std::unique_ptr<R> Named(Name32 R::*field, const std::string& name) {
  auto r = std::make_unique<R>();
  SetFieldText((*r).*field, name);
  return r;
}

// Three records of each top kind named <letter>1..3; the ones with tree
// items have nodes 101..103 (modules), 201..203 (group lists), 301..303
// (sequences), 401..403 (Modbus-advanced sets). Group list 0 holds groups
// G1..G3 (nodes 1001..1003), group list 1 groups H1 and H2 (nodes 2001,
// 2002). Group G1 has TX packets P1..P3, RX packet R1 and commands numbered
// 1..3 linked to them; packet P1 has three items, sequence 0 three entries.
struct Project {
  Project() {
    records.Attach(RecordHooks{&hooks, &hooks, [this] { hooks.log.push_back("changed"); }});
    const int racks[] = {0, 0, 1}, slots[] = {1, 2, 2}, ports[] = {1, 2, 1};
    const std::uint16_t syncs[] = {7, 8, 9};
    for (int i = 0; i < 3; ++i) {
      const std::string n = std::to_string(i + 1);
      const auto node = static_cast<TreeItem>(i + 1);
      auto m = Named(&BLXCOM::Name, "M" + n);
      m->node = 100 + node, m->Rack = racks[i], m->Slot = slots[i], m->SyncId = syncs[i];
      records.Modules().Add(std::move(m));
      auto b = Named(&BACnet::Name, "B" + n);
      b->Rack = racks[i], b->Slot = slots[i], b->SyncId = syncs[i];
      records.BACnets().Add(std::move(b));
      auto l = Named(&GroupList::Name, "L" + n);
      l->node = 200 + node, l->Rack = racks[i], l->Slot = slots[i], l->SyncId = syncs[i];
      records.GroupLists().Add(std::move(l));
      auto s = Named(&Device::Name, "S" + n);
      s->node = 300 + node, s->Rack = 0, s->Slot = 1, s->Port = ports[i], s->SyncId = syncs[i];
      records.Sequences().Add(std::move(s));
      auto a = Named(&ModAdv::Name, "A" + n);
      a->node = 400 + node, a->Rack = racks[i], a->Slot = slots[i], a->Port = ports[i], a->SyncId = syncs[i];
      records.ModbusAdvances().Add(std::move(a));
      auto g = Named(&Group::GroupName, "G" + n);
      g->node = 1000 + node;
      records.Groups(0).Add(std::move(g));
    }
    for (int i = 0; i < 2; ++i) {
      auto h = Named(&Group::GroupName, "H" + std::to_string(i + 1));
      h->node = 2001 + static_cast<TreeItem>(i);
      records.Groups(1).Add(std::move(h));
    }
    records.GroupLists().Get(0)->GroupCount = 3;
    Group& g = *records.Groups(0).Get(0);
    auto commands = records.Commands(0, 0);
    auto tx = records.Packets(0, 0, 1);
    auto rx = records.Packets(0, 0, 2);
    for (int i = 0; i < 3; ++i) {
      auto p = Named(&PacketHead::Name, "P" + std::to_string(i + 1));
      if (i == 0) {
        for (int k = 0; k < 3; ++k) {
          auto item = std::make_unique<PacketMsg>();
          item->ItemClass = static_cast<std::uint8_t>(k + 1);
          item->DataLength = 2;
          item->Data = {0, 0};
          ListIn<PacketItemKind>(*p).Add(std::move(item));
        }
        p->ItemCount = 3;
      }
      tx.Add(std::move(p));
      auto c = std::make_unique<CmdStru>();
      c->CmdNo = static_cast<std::uint16_t>(i + 1);
      commands.Add(std::move(c));
      auto e = std::make_unique<GID>();
      e->GroupId = static_cast<std::uint16_t>(i + 1);
      records.SequenceEntries(0).Add(std::move(e));
    }
    rx.Add(Named(&PacketHead::Name, "R1"));
    g.CommandCount = 3, g.TxCount = 3, g.RxCount = 1;
    records.Sequences().Get(0)->GidCount = 3;
    // Command 1 sends P2 and jumps to command 2 on success and on failure.
    commands.Get(0)->sendLink = tx.Get(1);
    commands.Get(0)->successLink = commands.Get(1);
    commands.Get(0)->failLink = commands.Get(1);
    commands.Get(2)->recvLink = rx.Get(0);
    commands.Get(2)->successLink = commands.Get(0);
  }

  HookLog hooks;
  ProjectRecords records;
};

class RecordListTest : public ::testing::Test {
 protected:
  Project project;
  HookLog& hooks = project.hooks;
  ProjectRecords& records = project.records;
};

// --- The named kinds, one row each.

using Log = std::vector<std::string>;
using Names = std::vector<std::string>;

struct NamedRow {
  const char* kind;
  // The names of the list as they stand.
  Names (*names)(ProjectRecords&);
  int (*count)(ProjectRecords&);
  std::string (*name)(ProjectRecords&, int);
  int (*findByName)(ProjectRecords&, const std::string&);
  bool (*nameUsed)(ProjectRecords&, const std::string&, int);
  bool (*rename)(ProjectRecords&, int, const std::string&);
  bool (*remove)(ProjectRecords&, int);
  void (*moveBy)(ProjectRecords&, int, int);
  void (*moveToEnd)(ProjectRecords&, int, bool);
  std::string missingName;     // Name(3)
  Log refusedRenameLog;        // Rename(0) to the second record's name
  Log renameLog;               // Rename(0) to a 40-character name
  Log deleteLog;               // Delete(1)
};

template <class Kind, RecordList<Kind> (*list)(ProjectRecords&)>
NamedRow Row(const char* kind, std::string missingName, Log refused, Log renamed, Log deleted) {
  NamedRow row{kind,
               [](ProjectRecords& r) {
                 Names n;
                 for (int i = 0; i < list(r).Count(); ++i) n.push_back(list(r).Name(i));
                 return n;
               },
               [](ProjectRecords& r) { return list(r).Count(); },
               [](ProjectRecords& r, int i) { return list(r).Name(i); },
               [](ProjectRecords& r, const std::string& n) { return list(r).FindByName(n); },
               [](ProjectRecords& r, const std::string& n, int except) { return list(r).NameUsed(n, except); },
               [](ProjectRecords& r, int i, const std::string& n) { return list(r).Rename(i, n); },
               [](ProjectRecords& r, int i) { return list(r).Delete(i); },
               [](ProjectRecords& r, int at, int step) { list(r).MoveBy(at, step); },
               [](ProjectRecords& r, int at, bool top) { list(r).MoveToEnd(at, top); },
               std::move(missingName),
               std::move(refused),
               std::move(renamed),
               std::move(deleted)};
  return row;
}

RecordList<ModuleKind> ModulesOf(ProjectRecords& r) { return r.Modules(); }
RecordList<BacnetKind> MapsOf(ProjectRecords& r) { return r.BACnets(); }
RecordList<GroupListKind> GroupListsOf(ProjectRecords& r) { return r.GroupLists(); }
RecordList<SequenceKind> SequencesOf(ProjectRecords& r) { return r.Sequences(); }
RecordList<ModbusAdvanceKind> SetsOf(ProjectRecords& r) { return r.ModbusAdvances(); }
RecordList<GroupKind> GroupsOf(ProjectRecords& r) { return r.Groups(0); }
RecordList<PacketKind> TxPacketsOf(ProjectRecords& r) { return r.Packets(0, 0, 1); }

const std::string kLong = "0123456789abcdefghijklmnopqrstuvwxyz!!!!";  // 40 characters
const std::string kCut = "0123456789abcdefghijklmnopqrstu";            // its first 31

std::vector<NamedRow> NamedRows() {
  return {
      // A module's map goes with it: two changes, the map's and the module's.
      Row<ModuleKind, ModulesOf>("module", "Error", {}, {"text 101 " + kCut}, {"delete 102", "changed", "changed"}),
      Row<BacnetKind, MapsOf>("BACnet map", "Error", {}, {}, {"changed"}),
      // A group list's groups leave the tree before it does.
      Row<GroupListKind, GroupListsOf>("group list", "", {}, {"text 201 " + kCut},
                                       {"delete 2001", "delete 2002", "delete 202", "changed"}),
      Row<SequenceKind, SequencesOf>("sequence", "Error", {"message 5"}, {"text 301 " + kCut},
                                     {"delete 302", "changed"}),
      Row<ModbusAdvanceKind, SetsOf>("Modbus-advanced set", "Error", {}, {"text 401 " + kCut},
                                     {"delete 402", "changed"}),
      Row<GroupKind, GroupsOf>("group", "", {}, {"text 1001 " + kCut}, {"delete 1002", "changed"}),
      Row<PacketKind, TxPacketsOf>("TX packet", "Error", {"message 5"}, {}, {"changed"}),
  };
}

TEST_F(RecordListTest, NamedKindsShareTheListOperations) {
  const char* prefixes[] = {"M", "B", "L", "S", "A", "G", "P"};
  const auto rows = NamedRows();
  ASSERT_EQ(rows.size(), std::size(prefixes));
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const NamedRow& row = rows[k];
    SCOPED_TRACE(row.kind);
    Project fresh;  // every row starts from the same records
    ProjectRecords& r = fresh.records;
    Log& log = fresh.hooks.log;
    const std::string p = prefixes[k];
    const Names start = {p + "1", p + "2", p + "3"};

    EXPECT_EQ(row.count(r), 3);
    EXPECT_EQ(row.names(r), start);
    EXPECT_EQ(row.name(r, 3), row.missingName);
    EXPECT_EQ(row.name(r, -1), row.missingName);
    EXPECT_EQ(row.findByName(r, p + "3"), 2);
    EXPECT_EQ(row.findByName(r, p + "4"), -1);
    EXPECT_TRUE(row.nameUsed(r, p + "2", 0));
    EXPECT_TRUE(row.nameUsed(r, p + "2", -1));
    EXPECT_FALSE(row.nameUsed(r, p + "2", 1));  // its own name
    EXPECT_FALSE(row.nameUsed(r, p + "4", -1));

    // Refusals: another record's name (its message, if any), no record.
    EXPECT_FALSE(row.rename(r, 0, p + "2"));
    EXPECT_EQ(log, row.refusedRenameLog);
    log.clear();
    EXPECT_FALSE(row.rename(r, 3, "free"));
    EXPECT_FALSE(row.rename(r, -1, "free"));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(row.names(r), start);

    // Its own name again is no clash; a long name is cut to 31 characters.
    EXPECT_TRUE(row.rename(r, 1, p + "2"));
    log.clear();
    EXPECT_TRUE(row.rename(r, 0, kLong));
    EXPECT_EQ(row.name(r, 0), kCut);
    EXPECT_EQ(log, row.renameLog);
    ASSERT_TRUE(row.rename(r, 0, p + "1"));
    log.clear();

    // Moves: a step off either end and a position outside change nothing.
    row.moveBy(r, 0, 1);
    EXPECT_EQ(row.names(r), (Names{p + "2", p + "1", p + "3"}));
    row.moveBy(r, 0, -1);
    row.moveBy(r, 2, 1);
    row.moveBy(r, 5, -1);
    EXPECT_EQ(row.names(r), (Names{p + "2", p + "1", p + "3"}));
    row.moveToEnd(r, 0, false);
    EXPECT_EQ(row.names(r), (Names{p + "1", p + "3", p + "2"}));
    row.moveToEnd(r, 2, true);
    row.moveToEnd(r, 3, true);
    EXPECT_EQ(row.names(r), (Names{p + "2", p + "1", p + "3"}));
    row.moveBy(r, 1, -1);
    EXPECT_EQ(row.names(r), start);
    EXPECT_TRUE(log.empty());

    // Deletes: nothing for no record; else the record and what goes with it.
    EXPECT_FALSE(row.remove(r, 3));
    EXPECT_FALSE(row.remove(r, -1));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(row.remove(r, 1));
    EXPECT_EQ(row.names(r), (Names{p + "1", p + "3"}));
    EXPECT_EQ(log, row.deleteLog);
  }
}

TEST_F(RecordListTest, DeletesKeepWhatTheOwnerHoldsAboutTheList) {
  // A module takes the map at its index with it.
  records.Modules().Delete(0);
  EXPECT_EQ(records.BACnets().Name(0), "B2");
  EXPECT_EQ(records.BACnets().Count(), 2);

  Group& g = *records.Groups(0).Get(0);
  auto commands = records.Commands(0, 0);
  auto tx = records.Packets(0, 0, 1);
  // Jumps to the freed command are dropped, the count follows.
  ASSERT_TRUE(commands.Delete(1));
  EXPECT_EQ(g.CommandCount, 2);
  EXPECT_EQ(commands.Get(0)->successLink, nullptr);
  EXPECT_EQ(commands.Get(0)->failLink, nullptr);
  EXPECT_EQ(commands.Get(1)->successLink, commands.Get(0));
  EXPECT_EQ(commands.Get(0)->sendLink, tx.Get(1));

  // Links to the freed packet are dropped; the counts follow.
  ASSERT_TRUE(records.DeletePacket(0, 0, 1, 1));
  EXPECT_EQ(commands.Get(0)->sendLink, nullptr);
  EXPECT_EQ(commands.Get(1)->recvLink, records.Packets(0, 0, 2).Get(0));
  EXPECT_EQ(g.TxCount, 2);
  EXPECT_EQ(g.RxCount, 1);

  ASSERT_TRUE(records.PacketItems(0, 0, 1, 0).Delete(0));
  EXPECT_EQ(tx.Get(0)->ItemCount, 2);
  EXPECT_EQ(records.PacketItems(0, 0, 1, 0).Get(0)->ItemClass, 2);

  ASSERT_TRUE(records.SequenceEntries(0).Delete(2));
  EXPECT_EQ(records.Sequences().Get(0)->GidCount, 2);

  ASSERT_TRUE(records.Groups(0).Delete(2));
  EXPECT_EQ(records.GroupLists().Get(0)->GroupCount, 2);

  EXPECT_EQ(hooks.log, (Log{"delete 101", "changed", "changed", "changed", "changed", "changed", "changed",
                            "delete 1003", "changed"}));
}

TEST_F(RecordListTest, ListsWithoutNamesCountFetchAndMove) {
  EXPECT_EQ(records.Commands(0, 0).Count(), 3);
  EXPECT_EQ(records.PacketItems(0, 0, 1, 0).Count(), 3);
  EXPECT_EQ(records.SequenceEntries(0).Count(), 3);
  EXPECT_EQ(records.Commands(0, 0).Get(3), nullptr);
  EXPECT_EQ(records.Commands(0, 0).Get(0)->CmdNo, 1);

  auto numbers = [&] {
    std::vector<int> n;
    for (const CmdStru& c : records.Commands(0, 0)) n.push_back(c.CmdNo);
    return n;
  };
  records.MoveItemDown(kMoveCommand, 0, 0, 0, 0);
  EXPECT_EQ(numbers(), (std::vector<int>{2, 1, 3}));
  records.MoveItemToBottom(kMoveCommand, 0, 0, 0);
  EXPECT_EQ(numbers(), (std::vector<int>{1, 3, 2}));
  records.MoveItemToTop(kMoveCommand, 0, 0, 2);
  records.MoveItemUp(kMoveCommand, 0, 0, 0, 0);  // already first
  EXPECT_EQ(numbers(), (std::vector<int>{2, 1, 3}));

  // Packet items move by the item index under the selected packet.
  records.MoveItemDown(kMoveTxItem, 0, 0, 0, 1);
  const auto items = records.PacketItems(0, 0, 1, 0);
  EXPECT_EQ(items.Get(1)->ItemClass, 3);
  EXPECT_EQ(items.Get(2)->ItemClass, 2);
  records.MoveItemUp(kMoveRxItem, 0, 0, 0, 1);  // RX packet 0 has no items
  records.MoveItemToTop(kMoveTxItem, 0, 0, 2);  // top and bottom leave items alone
  EXPECT_EQ(items.Get(0)->ItemClass, 1);

  records.MoveItemToBottom(kMoveSequenceEntry, 5, 0, 0);
  EXPECT_EQ(records.SequenceEntries(0).Get(2)->GroupId, 1);
  EXPECT_TRUE(hooks.log.empty());
}

TEST_F(RecordListTest, FindsByTreeItemAndPlace) {
  EXPECT_EQ(records.Modules().FindByTreeItem(102), 1);
  EXPECT_EQ(records.Groups(1).FindByTreeItem(2002), 1);
  EXPECT_EQ(records.Groups(1).FindByTreeItem(1002), -1);
  records.Modules().Get(2)->node = 0;
  EXPECT_EQ(records.Modules().FindByTreeItem(0), -1);  // 0 is no node

  // Places: rack 0 slot 1 sync 7, rack 0 slot 2 sync 8, rack 1 slot 2 sync 9.
  EXPECT_EQ(records.Modules().FindByPosition(1, 2, 0), 2);
  EXPECT_EQ(records.Modules().FindByPosition(1, 2, 9), 2);
  EXPECT_EQ(records.Modules().FindByPosition(1, 2, 8), -1);
  EXPECT_EQ(records.GroupLists().FindByPosition(0, 2, 8), 1);
  EXPECT_EQ(records.Modules().FindBySlot(2), 1);
  EXPECT_EQ(records.GroupLists().FindBySlot(3), -1);
  // A map is found by rack and slot alone.
  EXPECT_EQ(records.BACnets().FindByPosition(1, 2), 2);
  EXPECT_EQ(records.BACnets().FindBySlot(1), 0);
  // Sequences at rack 0 slot 1, ports 1, 2, 1.
  EXPECT_EQ(records.Sequences().FindByPosition(0, 1, 1, 0), 0);
  EXPECT_EQ(records.Sequences().FindByPosition(0, 1, 1, 9), 2);
  EXPECT_EQ(records.Sequences().FindByPosition(0, 1, 2, 7), -1);
  EXPECT_EQ(records.Sequences().FindBySlot(1, 2), 1);
  EXPECT_EQ(records.ModbusAdvances().FindByPosition(1, 2, 1, 0), 2);
  EXPECT_EQ(records.ModbusAdvances().FindBySlot(2, 2), 1);
  EXPECT_EQ(records.ModbusAdvances().FindBySlot(2, 3), -1);
}

TEST_F(RecordListTest, ListsOfOwnersNotFound) {
  struct Case {
    const char* what;
    int count;
    int expected;
  };
  const Case cases[] = {
      {"groups of no group list", records.Groups(3).Count(), 0},
      {"commands of no group", records.Commands(0, 3).Count(), -1},
      {"packets of kind 3", records.Packets(0, 0, 3).Count(), -1},
      {"packets of no group", records.Packets(1, 2, 1).Count(), -1},
      {"items of no packet", records.PacketItems(0, 0, 2, 1).Count(), -1},
      {"entries of no sequence", records.SequenceEntries(-1).Count(), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.count, c.expected) << c.what;

  EXPECT_EQ(records.Groups(3).Get(0), nullptr);
  EXPECT_FALSE(records.Groups(3).NameUsed("G1", -1));
  EXPECT_FALSE(records.Groups(3).Rename(0, "X"));
  EXPECT_FALSE(records.Commands(0, 3).Delete(0));
  records.Commands(0, 3).MoveBy(0, 1);
  records.SequenceEntries(7).MoveToEnd(0, true);
  EXPECT_TRUE(hooks.log.empty());

  // The per-kind names keep their own answers for an owner not found.
  EXPECT_EQ(records.GetPacketItemCount(0, 0, 2, 1), -1);
  EXPECT_EQ(hooks.log, (Log{"message 11"}));
  hooks.log.clear();
  EXPECT_FALSE(records.RenamePacket(0, 0, 3, 0, "X"));
  EXPECT_FALSE(records.DeletePacket(0, 0, 0, 0));
  EXPECT_EQ(hooks.log, (Log{"message 7", "message 7"}));
}

}  // namespace
}  // namespace blxtest

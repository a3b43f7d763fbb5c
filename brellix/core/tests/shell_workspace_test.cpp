// Node selections, the create commands of the tree menu at and below each
// limit, and the view switch.
#include "brellix/core/shell/workspace.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/doc_fixture.h"

namespace blxtest {
namespace {

using namespace blx;
using namespace blx::shell;

class WorkspaceTest : public DocFixture {};

// The tree's acts on a document's parts.
int MenuCommand(CBrellixDoc& doc, int type) {
  // Only selection.item is passed on, so a test that picks a record for the menu sets that half
  // and can leave selection.list at -1.
  return TreeMenuCommandForNode(doc.Parts().records, doc.Parts().slots, doc.Parts().selection.item, type);
}
void SwitchView(CBrellixDoc& doc, int listIndex, int itemIndex, int type) {
  SwitchViewByNodeType(doc.Services().shell, doc.Parts().selection, doc.Parts().slots, doc.Family(), listIndex,
                       itemIndex, type);
}

TEST_F(WorkspaceTest, SelectionIndicesByNodeType) {
  auto doc = NewDoc(0);
  ASSERT_TRUE(doc->Parts().edits.AddModule());
  ASSERT_TRUE(doc->Parts().edits.AddGroupList());
  ASSERT_TRUE(doc->Parts().edits.AddGroupList());
  // Two lists, with two groups in the second, put the wanted list and group both at index 1, so a
  // lookup that fell back to the first entry would give 0 and fail.
  ASSERT_TRUE(doc->Parts().edits.AddGroup(1));
  ASSERT_TRUE(doc->Parts().edits.AddGroup(1));
  ASSERT_TRUE(doc->Parts().edits.AddSequence());
  ASSERT_TRUE(doc->Parts().edits.AddModbusAdvance());
  TreeItem module = doc->Parts().records.Modules().Get(0)->node;
  TreeItem gl = doc->Parts().records.GroupLists().Get(1)->node;
  TreeItem group = doc->Parts().records.Groups(1).Get(1)->node;
  const RecordingTree::Node* groupNode = tree.Find(group);
  ASSERT_NE(groupNode, nullptr);
  TreeItem tx = groupNode->children.at(0);
  TreeItem seq = doc->Parts().records.Sequences().Get(0)->node;
  TreeItem set = doc->Parts().records.ModbusAdvances().Get(0)->node;
  TreeItem read = tree.Find(set)->children.at(0);

  struct Case {
    int type;
    TreeItem item, parent, grandparent;
    bool switches;
    int list, index;
  };
  // The depth of a node decides which item gives which index. A group takes its list from parent
  // and its own place from item; a packet node sits one level deeper, so its group comes from
  // parent and its list from grandparent: tx under the second group of the second list gives 1, 1.
  // The kNodeRxPackets row passes item 0 and still expects 1, 1, so the packet node's own item
  // plays no part.
  const Case cases[] = {
      {kNodeProject, doc->RootNode(), 0, 0, true, -1, -1},
      {kNodeModule, module, 0, 0, true, -1, 0},
      {kNodeModuleCom2, tree.Find(module)->children.at(1), module, 0, true, -1, 0},
      {kNodeUdLink, 0, 0, 0, false, -1, -1},
      {kNodeGroupList, gl, 0, 0, true, 1, -1},
      {kNodeGroup, group, gl, 0, true, 1, 1},
      {kNodeTxPackets, tx, group, gl, true, 1, 1},
      {kNodeRxPackets, 0, group, gl, true, 1, 1},
      {kNodeTxPackets, tx, 999, gl, true, -1, -1},  // group not found: both -1
      {kNodeSequence, seq, 0, 0, true, -1, 0},
      {kNodeModAdvSet, set, 0, 0, true, -1, 0},
      {kNodeModAdvRead, read, set, 0, true, -1, 0},
      {kNodeHistory, 0, 0, 0, false, -1, -1},
      {11, 0, 0, 0, false, -1, -1},
      {kNodeHistoryCom1, 0, 0, 0, true, -1, -1},
  };
  for (const Case& c : cases) {
    NodeSelection s = SelectionForNode(doc->Parts().records, c.type, c.item, c.parent, c.grandparent);
    EXPECT_EQ(s.switchView, c.switches) << c.type;
    EXPECT_EQ(s.listIndex, c.list) << c.type;
    EXPECT_EQ(s.itemIndex, c.index) << c.type;
  }
}

TEST_F(WorkspaceTest, KestoLimitsAtAndBelow) {
  auto doc = NewDoc(0);
  // Each list's create command stays one below its limit and goes at it.
  struct Limit {
    // belowLimit is the last count at which the command is still offered, so the limit is
    // belowLimit + 1: 8 group lists and modules, 16 sequences and sets.
    int node, belowLimit, command;
    std::function<bool(CBrellixDoc&)> add;
  };
  const Limit limits[] = {
      {kNodeGroupLists, 7, 10102, [](CBrellixDoc& d) { return d.Parts().edits.AddGroupList(); }},
      {kNodePortSettings, 7, 10101, [](CBrellixDoc& d) { return d.Parts().edits.AddModule(); }},
      {kNodeSequences, 15, 10107, [](CBrellixDoc& d) { return d.Parts().edits.AddSequence(); }},
      {kNodeModAdvSets, 15, 10109, [](CBrellixDoc& d) { return d.Parts().edits.AddModbusAdvance(); }},
  };
  // The rows fill one document in turn. For group lists, seven adds leave 10102 on offer, the
  // eighth add still succeeds, and then the command is 0.
  for (const Limit& limit : limits) {
    SCOPED_TRACE(limit.node);
    for (int i = 0; i < limit.belowLimit; ++i) ASSERT_TRUE(limit.add(*doc));
    EXPECT_EQ(MenuCommand(*doc, limit.node), limit.command);
    ASSERT_TRUE(limit.add(*doc));
    EXPECT_EQ(MenuCommand(*doc, limit.node), 0);
  }
  // Checked while all four lists are full, which shows that the nonzero commands here do not go
  // away with those limits.
  const std::pair<int, int> fixed[] = {{0, 10100}, {7, 10103}, {8, 10104}, {9, 10105},
                                       {10, 10106}, {18, 10116}, {2, 0}, {3, 0}, {4, 0},
                                       {5, 0}, {11, 0}, {15, 0}, {16, 0}, {17, 0}, {19, 0},
                                       {20, 0}, {21, 0}, {-1, 0}};
  for (auto [type, command] : fixed) EXPECT_EQ(MenuCommand(*doc, type), command) << type;
}

TEST_F(WorkspaceTest, RackFamiliesCountUsedSlots) {
  auto orunel = NewDoc(1);
  EXPECT_EQ(MenuCommand(*orunel, kNodePortSettings), 0);  // no slot marked yet
  EXPECT_EQ(MenuCommand(*orunel, kNodeGroupLists), 0);
  orunel->Parts().hw.rackTypes[0] = 0;
  // One used slot sets the whole capacity: sequences may reach 2 x 1 = 2, so their command
  // outlives the first add and goes at the second.
  orunel->Hardware(0, 2).used = 1;
  EXPECT_EQ(MenuCommand(*orunel, kNodePortSettings), 10101);
  EXPECT_EQ(MenuCommand(*orunel, kNodeSequences), 10107);
  ASSERT_TRUE(orunel->Parts().edits.AddSequence());
  EXPECT_EQ(MenuCommand(*orunel, kNodeSequences), 10107);  // twice the slots
  ASSERT_TRUE(orunel->Parts().edits.AddSequence());
  EXPECT_EQ(MenuCommand(*orunel, kNodeSequences), 0);

  auto ilkara = NewDoc(2);
  // The same one-slot setup as above, so the zeros below come from the family and not from a lack
  // of slots.
  ilkara->Parts().hw.rackTypes[0] = 0;
  ilkara->Hardware(0, 0).used = 1;
  EXPECT_EQ(MenuCommand(*ilkara, kNodePortSettings), 0);  // never for Ilkara
  EXPECT_EQ(MenuCommand(*ilkara, kNodeGroupLists), 10102);
  EXPECT_EQ(MenuCommand(*ilkara, kNodeSequences), 0);
  EXPECT_EQ(MenuCommand(*ilkara, kNodeModAdvSets), 0);
}

TEST_F(WorkspaceTest, AddGroupOfASequenceUsesTheSelectedSequence) {
  auto doc = NewDoc(0);
  ASSERT_TRUE(doc->Parts().edits.AddGroupList());
  // With one group in the list, a single entry is enough to fill the sequence further down.
  ASSERT_TRUE(doc->Parts().edits.AddGroup(0));
  ASSERT_TRUE(doc->Parts().edits.AddSequence());
  ASSERT_TRUE(doc->Parts().edits.AddSequence());
  doc->Parts().selection = {-1, 0};
  EXPECT_EQ(MenuCommand(*doc, kNodeSequence), 0);  // no group list bound
  ASSERT_TRUE(doc->Parts().records.SetSequenceGroupListName(0, doc->Parts().records.GroupLists().Name(0)));
  EXPECT_EQ(MenuCommand(*doc, kNodeSequence), 10108);
  doc->Parts().selection = {-1, 1};  // the other sequence is bound to nothing
  EXPECT_EQ(MenuCommand(*doc, kNodeSequence), 0);
  doc->Parts().selection = {-1, 0};
  ASSERT_TRUE(doc->Parts().edits.AddSequenceGroup(0, doc->Parts().records.Groups(0).Get(0)->GroupId, 0));
  EXPECT_EQ(MenuCommand(*doc, kNodeSequence), 0);  // as many entries as groups
  // Only sequences 0 and 1 exist; an item past the end must give no command.
  doc->Parts().selection = {-1, 5};
  EXPECT_EQ(MenuCommand(*doc, kNodeSequence), 0);
}

TEST_F(WorkspaceTest, ViewSwitch) {
  auto ilkara = NewDoc(2);
  shell.log.clear();
  // The new project has no list 3 or item 4, so this also shows that the indices are stored as
  // given, without a check against the records.
  SwitchView(*ilkara, 3, 4, kNodeTxPackets);
  EXPECT_EQ(ilkara->Parts().selection.list, 3);
  EXPECT_EQ(ilkara->Parts().selection.item, 4);
  ASSERT_FALSE(shell.log.empty());
  EXPECT_EQ(shell.log.back(), "view 9");
  SwitchView(*ilkara, -1, -1, kNodeUdLink);  // indices stored, view kept
  EXPECT_EQ(ilkara->Parts().selection.list, -1);
  EXPECT_EQ(shell.log.back(), "view 9");
  // Without a child frame even a node type that has a view leaves the log as it was, but the
  // indices are still stored.
  shell.childFrame = 0;
  SwitchView(*ilkara, 2, 2, kNodeProject);
  EXPECT_EQ(ilkara->Parts().selection.item, 2);
  EXPECT_EQ(shell.log.back(), "view 9");
}

TEST(WorkspaceTexts, FixedNodes) {
  EXPECT_STREQ(FixedNodeTextOf(kNodeGroupLists).fallback, "Group List");
  EXPECT_EQ(FixedNodeTextOf(kNodeGroupLists).uiTextId, 178);
  EXPECT_EQ(FixedNodeTextOf(kNodeTxPackets).uiTextId, 160);
  EXPECT_STREQ(FixedNodeTextOf(kNodeHistoryCom2).fallback, "COM2");
  EXPECT_FALSE(NodeStartsExpanded(kNodeModAdvRead));
  EXPECT_TRUE(NodeStartsExpanded(kNodeGroup));
  EXPECT_STREQ(ViewClassName(kNodeModAdvWrite), "CFormCOMWrite");
  // The history node has no view and gives null, not an empty name, which agrees with its row in
  // the selection cases that switches nothing.
  EXPECT_EQ(ViewClassName(kNodeHistory), nullptr);
}

}  // namespace
}  // namespace blxtest

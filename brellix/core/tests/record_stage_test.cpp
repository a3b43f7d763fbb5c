// The stand-ins of a change that replaces the project's records: a copy
// saves the same bytes as the records it copies and links only into itself;
// a stage not kept gives the project's own records back, the very ones.
#include <gtest/gtest.h>

#include "brellix/core/project_file.h"
#include "brellix/core/record_stage.h"
#include "support/doc_fixture.h"
#include "support/rich_project.h"

namespace blxtest {
namespace {

using namespace blx;

class RecordStageTest : public DocFixture {};

TEST_F(RecordStageTest, ACopySavesTheSameBytesAndLinksIntoItself) {
  auto doc = NewDoc(1);
  BuildRichProject(*doc);
  ProjectRecords& own = doc->Parts().records;
  for (int l = 0; l < own.GroupLists().Count(); ++l) {
    for (int g = 0; g < own.Groups(l).Count(); ++g) {
      own.SetCommandPackets(l, g, 0, 0, 0);
      own.ResolvePacketLinks(l, g);
      own.ResolveCommandJumps(l, g);
    }
  }
  ProjectRecords copy;
  CopyRecords(own, copy);
  EXPECT_EQ(StoreProject(copy), StoreProject(own));
  int links = 0;
  for (int l = 0; l < copy.GroupLists().Count(); ++l) {
    for (int g = 0; g < copy.Groups(l).Count(); ++g) {
      const auto mine = copy.Commands(l, g);
      const auto theirs = own.Commands(l, g);
      ASSERT_EQ(mine.Count(), theirs.Count());
      for (int c = 0; c < mine.Count(); ++c) {
        const CmdStru& cmd = *mine.Get(c);
        const CmdStru& was = *theirs.Get(c);
        // Each link has its counterpart at the same place in the copy.
        EXPECT_EQ(cmd.sendLink, copy.Packets(l, g, 1).Get(own.Packets(l, g, 1).IndexOf(was.sendLink)));
        EXPECT_EQ(cmd.recvLink, copy.Packets(l, g, 2).Get(own.Packets(l, g, 2).IndexOf(was.recvLink)));
        EXPECT_EQ(cmd.successLink, mine.Get(theirs.IndexOf(was.successLink)));
        EXPECT_EQ(cmd.failLink, mine.Get(theirs.IndexOf(was.failLink)));
        links += (cmd.sendLink != nullptr) + (cmd.recvLink != nullptr) + (cmd.successLink != nullptr);
      }
    }
  }
  // Command 1 sends TX 1, receives RX 1 and jumps to command 3 on success.
  EXPECT_EQ(links, 3);
  // No tree item shows a copied record.
  for (const BLXCOM& m : copy.Modules()) EXPECT_EQ(m.node, 0u);
  for (int l = 0; l < copy.GroupLists().Count(); ++l) {
    EXPECT_EQ(copy.GroupLists().Get(l)->node, 0u);
    for (const Group& g : copy.Groups(l)) EXPECT_EQ(g.node, 0u);
  }
  for (const Device& d : copy.Sequences()) EXPECT_EQ(d.node, 0u);
  for (const ModAdv& m : copy.ModbusAdvances()) EXPECT_EQ(m.node, 0u);
}

TEST_F(RecordStageTest, AStageNotKeptGivesTheOwnRecordsBack) {
  auto doc = NewDoc(1);
  BuildRichProject(*doc);
  ProjectRecords& records = doc->Parts().records;
  const auto bytes = StoreProject(records);
  const BLXCOM* firstModule = records.Modules().Get(0);
  const CommParam link = records.comm;
  for (const auto start : {RecordStage::Start::kEmpty, RecordStage::Start::kCopy}) {
    {
      RecordStage stage(records, start);
      if (start == RecordStage::Start::kEmpty) {
        EXPECT_TRUE((records.Modules().Count() == 0));
        EXPECT_TRUE((records.GroupLists().Count() == 0));
        EXPECT_EQ(records.comm, link);
      } else {
        EXPECT_NE(records.Modules().Get(0), firstModule);
      }
      records.Modules().Clear();
    }
    EXPECT_EQ(records.Modules().Get(0), firstModule);
    EXPECT_EQ(StoreProject(records), bytes);
  }
  {
    RecordStage stage(records, RecordStage::Start::kEmpty);
    stage.Keep();
  }
  EXPECT_TRUE((records.Modules().Count() == 0));
  EXPECT_EQ(records.comm, link);
}

}  // namespace
}  // namespace blxtest

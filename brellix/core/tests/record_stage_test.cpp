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
    for (std::size_t g = 0; g < copy.GroupLists().Get(l)->groups.size(); ++g) {
      const Group& mine = *copy.GroupLists().Get(l)->groups[g];
      const Group& theirs = *own.GroupLists().Get(l)->groups[g];
      for (std::size_t c = 0; c < mine.commands.size(); ++c) {
        const CmdStru& cmd = *mine.commands[c];
        const CmdStru& was = *theirs.commands[c];
        // Each link has its counterpart at the same place in the copy.
        EXPECT_EQ(cmd.sendLink != nullptr, was.sendLink != nullptr);
        EXPECT_EQ(cmd.recvLink != nullptr, was.recvLink != nullptr);
        EXPECT_EQ(cmd.successLink != nullptr, was.successLink != nullptr);
        for (const auto& p : theirs.tx) EXPECT_NE(cmd.sendLink, p.get());
        for (const auto& p : theirs.rx) EXPECT_NE(cmd.recvLink, p.get());
        links += (cmd.sendLink != nullptr) + (cmd.recvLink != nullptr);
      }
    }
  }
  EXPECT_GT(links, 0);
  for (const BLXCOM& m : copy.Modules()) EXPECT_EQ(m.node, 0u);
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

// New projects, the tree, close and the rich project's round trip.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/tests/unreadable_files.h"
#include "support/doc_fixture.h"
#include "support/rich_project.h"

namespace blxtest {
namespace {

using namespace blx;

// Takes whole project documents through creation, loading, tree building, saving and closing. Each
// document gets its services from the fixture, so a test reads the outcome from the shared shell,
// tree and notifier: a counter, a text dump of the nodes, a list of messages. Documents in one
// test therefore leave their marks in the same recorders. Round trips load one document's saved
// bytes into a second and compare the two.
class DocumentTest : public DocFixture {};

TEST_F(DocumentTest, NewProjectNamesCountUpButOpeningDoesNot) {
  auto first = NewDoc();
  auto second = NewDoc();
  EXPECT_EQ(first->ProjectName(), "BLX Project0");
  EXPECT_EQ(second->ProjectName(), "BLX Project1");
  EXPECT_EQ(second->ProjectDescription(), "BLX Project Description");
  CBrellixDoc opened(Services());
  ASSERT_TRUE(opened.LoadFromBytes(first->SaveToBytes(), "x"));
  // The two new projects took numbers 0 and 1 and the load took none, so the counter stands at 2
  // and the third project becomes "Proj" + 2.
  EXPECT_EQ(shell.counter, 2);
  notifier.uiTexts[49] = "Proj";
  // Longer than a description may be: of the 70 characters the new project keeps the first 63.
  notifier.uiTexts[50] = std::string(70, 'd');
  auto third = NewDoc();
  EXPECT_EQ(third->ProjectName(), "Proj2");
  EXPECT_EQ(third->ProjectDescription(), std::string(63, 'd'));
}

// The shell names where the active project comes from (its window in
// front); what was set last does not outlast it.
TEST_F(DocumentTest, ActiveProjectComesFromTheShellsSource) {
  auto first = NewDoc();
  auto second = NewDoc();
  CBrellixDoc* front = second.get();
  SetActiveProjectDoc(first.get());
  SetActiveProjectDocSource([&front] { return front; });
  EXPECT_EQ(GetActiveProjectDoc(), second.get());
  // A null answer from the source is final; the project set directly above does not step in for
  // it.
  front = nullptr;
  EXPECT_EQ(GetActiveProjectDoc(), nullptr);
  front = first.get();
  EXPECT_EQ(GetActiveProjectDoc(), first.get());
  // The lambda refers to the local front, so the source is removed before front goes out of scope.
  SetActiveProjectDocSource(nullptr);
  EXPECT_EQ(GetActiveProjectDoc(), first.get());
}

TEST_F(DocumentTest, TreeOfANewProjectByFamily) {
  auto kesto = NewDoc(0);
  EXPECT_EQ(tree.Dump(),
            "0 BLX Project0\n"
            "  1 COM PORT Setting\n"
            "  5 UD Link\n"
            "    6 Group List\n"
            "    12 Sequence List\n"
            "  14 MODBUS Advance\n"
            "  18 COM PORT History\n"
            "    19 COM1\n"
            "    20 COM2\n");
  // Destroying the document takes its nodes out of the shared tree, so the next project's node
  // types are read from a tree without leftovers.
  kesto.reset();
  EXPECT_EQ(tree.Dump(), "");
  auto ilkara = NewDoc(2);
  // A module and a sequence are added first, so that the missing types 2 and 12 come from the
  // family and not from an empty project.
  ASSERT_TRUE(ilkara->Parts().edits.AddModule());
  ASSERT_TRUE(ilkara->Parts().edits.AddSequence());
  const std::vector<int> types = tree.Types();
  for (int absent : {2, 12, 13, 14, 15}) EXPECT_EQ(std::count(types.begin(), types.end(), absent), 0) << absent;
}

TEST_F(DocumentTest, RebuildGivesTheTreeTheLoadGives) {
  auto doc = NewDoc();
  BuildRichProject(*doc);
  doc->RebuildWorkspaceTree();
  const std::string built = tree.Dump();
  EXPECT_NE(built.find("2 " + FullName('M')), std::string::npos);
  // The second document fills a tree of its own, because the first is still alive and its nodes
  // would mix in. The tree is declared outside the block so that it outlives the document pointing
  // to it.
  RecordingTree other;
  {
    DocServices s = Services();
    s.tree = &other;
    CBrellixDoc again(s);
    ASSERT_TRUE(again.LoadFromBytes(doc->SaveToBytes(), "x"));
    EXPECT_EQ(other.Dump(), built);
  }
}

TEST_F(DocumentTest, RichProjectSavesByteForByte) {
  auto doc = NewDoc(1);
  BuildRichProject(*doc);
  const std::vector<std::uint8_t> bytes = doc->SaveToBytes();
  CBrellixDoc loaded(Services());
  ASSERT_TRUE(loaded.LoadFromBytes(bytes, "rich.blx"));
  EXPECT_EQ(loaded.SaveToBytes(), bytes);
  // Equal bytes would not reveal a value that neither save writes, so a few are read back; word
  // 127, for example, must hold 0xA000 + 127 = 0xA07F.
  EXPECT_EQ(loaded.Parts().records.Modules().Name(0), FullName('M'));
  EXPECT_EQ(loaded.Parts().records.Modules().Get(0)->params.Word(127), 0xA000 + 127);
  EXPECT_EQ(loaded.Parts().records.GetBACnetObjectDesc(0, 0), std::string(32, 'D'));
}

TEST_F(DocumentTest, CloseQuestionAndToolModeQuit) {
  auto doc = NewDoc();
  // The pending exchange makes the close ask; each attempt takes one queued answer and logs one
  // question.
  doc->SetExchangePending(true);
  notifier.answers.push_back(Notifier::Answer::kCancel);
  EXPECT_FALSE(doc->OnCloseDocument());
  notifier.answers.push_back(Notifier::Answer::kOk);
  EXPECT_TRUE(doc->OnCloseDocument());
  EXPECT_EQ(notifier.log, (std::vector<std::string>{"ask 218", "ask 218"}));

  shell.openDocuments = 2;
  auto one = NewDoc();
  one->SetToolMode(true);
  one.reset();
  EXPECT_FALSE(shell.quitPosted);
  shell.openDocuments = 1;
  auto last = NewDoc();
  last->SetToolMode(true);
  last.reset();
  EXPECT_TRUE(shell.quitPosted);
}

// A named pipe, a device or a file without end opened as a project: told
// at once, naming the file and why, and the open project stays.
TEST_F(DocumentTest, WhatIsNoProjectFileIsToldAtOnce) {
  auto doc = NewDoc(1);
  BuildRichProject(*doc);
  const std::vector<std::uint8_t> before = doc->SaveToBytes();
  for (const auto& c : MakeUnreadableFiles(m_dir, "project", ".blx")) {
    SCOPED_TRACE(c.kind);
    notifier.log.clear();
    // File > Import of the open project.
    dialogs.files.push_back(c.path);
    EXPECT_LT(TimeRead([&] { doc->OnImport(); }), kRefusalBound);
    ASSERT_EQ(notifier.log.size(), 1u);
    EXPECT_EQ(notifier.log[0].rfind("file-error " + c.path + ": cannot open " + c.path + ": " + c.why, 0), 0u)
        << notifier.log[0];
    CBrellixDoc fresh(Services());
    notifier.log.clear();
    // Starts as true so that the false checked below can only come from the call.
    bool opened = true;
    EXPECT_LT(TimeRead([&] { opened = fresh.OnOpenDocument(c.path); }), kRefusalBound);
    EXPECT_FALSE(opened);
    EXPECT_EQ(notifier.log.size(), 1u);
  }
  EXPECT_EQ(doc->SaveToBytes(), before);
}

}  // namespace
}  // namespace blxtest

// New projects, the tree, close, the link settings file and the rich
// project's round trip.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "support/doc_fixture.h"
#include "support/rich_project.h"

namespace blxtest {
namespace {

using namespace blx;

class DocumentTest : public DocFixture {};

TEST_F(DocumentTest, NewProjectNamesCountUpButOpeningDoesNot) {
  auto first = NewDoc();
  auto second = NewDoc();
  EXPECT_EQ(first->ProjectName(), "BLX Project0");
  EXPECT_EQ(second->ProjectName(), "BLX Project1");
  EXPECT_EQ(second->ProjectDescription(), "BLX Project Description");
  CBrellixDoc opened(Services());
  ASSERT_TRUE(opened.LoadFromBytes(first->SaveToBytes(), "x"));
  EXPECT_EQ(shell.counter, 2);
  notifier.uiTexts[49] = "Proj";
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
  front = nullptr;
  EXPECT_EQ(GetActiveProjectDoc(), nullptr);
  front = first.get();
  EXPECT_EQ(GetActiveProjectDoc(), first.get());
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
  kesto.reset();
  EXPECT_EQ(tree.Dump(), "");
  auto ilkara = NewDoc(2);
  ASSERT_TRUE(ilkara->Edits().AddModule());
  ASSERT_TRUE(ilkara->Edits().AddSequence());
  const std::vector<int> types = tree.Types();
  for (int absent : {2, 12, 13, 14, 15}) EXPECT_EQ(std::count(types.begin(), types.end(), absent), 0) << absent;
}

TEST_F(DocumentTest, RebuildGivesTheTreeTheLoadGives) {
  auto doc = NewDoc();
  BuildRichProject(*doc);
  doc->RebuildWorkspaceTree();
  const std::string built = tree.Dump();
  EXPECT_NE(built.find("2 " + FullName('M')), std::string::npos);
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
  EXPECT_EQ(loaded.Records().GetModuleName(0), FullName('M'));
  EXPECT_EQ(loaded.Records().GetModule(0)->params.Word(127), 0xA000 + 127);
  EXPECT_EQ(loaded.Records().GetBACnetObjectDesc(0, 0), std::string(32, 'D'));
}

TEST_F(DocumentTest, LinkSettingsFile) {
  auto defaults = NewDoc();
  const CommParam& c = defaults->CommParams();
  EXPECT_EQ(c[kCommType], 0);
  EXPECT_EQ(c[kTimeout], 10);
  EXPECT_EQ(c[kFormat], 8);
  EXPECT_EQ(c[kTCPDelay], 20);
  EXPECT_EQ(c[kPLCSeries], 0);

  defaults->CommParams()[kIPAddr] = static_cast<std::int32_t>(0xC0A80105u);  // 192.168.1.5
  defaults->CommParams()[kPLCSeries] = 1;
  defaults->Links().SaveCommSettings();
  std::ifstream in(shell.configFolder + "/Brellix.ini");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("IPAddr=-1062731515"), std::string::npos);
  EXPECT_EQ(text.find("PLCSeries"), std::string::npos);
  EXPECT_EQ(text.find("TCPDelay"), std::string::npos);
  auto reread = NewDoc();
  EXPECT_EQ(static_cast<std::uint32_t>(reread->CommParams()[kIPAddr]), 0xC0A80105u);
  EXPECT_EQ(reread->Family(), 0);
}

// The settings of the Communication Setting dialog reach the file in one
// rewrite: a reader never meets half of them. Counted as the renames that
// put a new Brellix.ini in place and the writes into the file under its own
// name (a writer may close its renamed file only after the rename, which is
// no write).
TEST_F(DocumentTest, LinkSettingsAreWrittenInOneRewrite) {
  auto doc = NewDoc();
  doc->Links().SaveCommSettings();  // the file exists; the counted write changes it
  const int watch = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, shell.configFolder.c_str(), IN_MOVED_TO | IN_MODIFY), 0);
  for (int k = 0; k < static_cast<int>(doc->CommParams().size()); ++k) doc->CommParams()[static_cast<std::size_t>(k)] += 1;
  doc->Links().SaveCommSettings();
  int replaced = 0;
  alignas(inotify_event) char buffer[16384];
  for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
    for (char* p = buffer; p < buffer + n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(p);
      if (e->len > 0 && std::strcmp(e->name, "Brellix.ini") == 0) ++replaced;
      p += sizeof(inotify_event) + e->len;
    }
  }
  close(watch);
  EXPECT_EQ(replaced, 1);
  auto reread = NewDoc();
  EXPECT_EQ(reread->CommParams()[kTimeout], 11);
  EXPECT_EQ(reread->CommParams()[kIPPort], 503);
}

TEST_F(DocumentTest, CloseQuestionAndToolModeQuit) {
  auto doc = NewDoc();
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

TEST_F(DocumentTest, SerialFormatCodes) {
  auto doc = NewDoc();
  const int table[][4] = {{0, 7, 2, 1}, {5, 7, 0, 2}, {6, 8, 2, 1}, {9, 8, 1, 2}, {11, 8, 0, 2}, {12, 7, 2, 1}, {-1, 7, 2, 1}};
  for (const auto& row : table) {
    doc->CommParams()[kFormat] = row[0];
    int bits = 0, parity = 0, stop = 0;
    doc->Links().DecodeSerialFormat(bits, parity, stop);
    EXPECT_EQ(bits, row[1]) << row[0];
    EXPECT_EQ(parity, row[2]) << row[0];
    EXPECT_EQ(stop, row[3]) << row[0];
  }
}

}  // namespace
}  // namespace blxtest

#include "support/editor_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace blxtest {

void EditorFixture::SetUp() {
  char pattern[] = "/tmp/blxeditXXXXXX";
  m_dir = ::mkdtemp(pattern);
  shell.configFolder = m_dir + "/Config";
  shell.programFolder = m_dir;
}

void EditorFixture::TearDown() {
  blx::SetActiveProjectDoc(nullptr);
  doc.reset();
  std::filesystem::remove_all(m_dir);
}

blx::CBrellixDoc& EditorFixture::NewDoc(int series) {
  std::filesystem::create_directories(shell.configFolder);
  std::ofstream(shell.configFolder + "/Brellix.ini") << "[CommConf]\nPLCSeries=" << series << "\n";
  blx::DocServices s;
  s.notifier = &notifier;
  s.tree = &tree;
  s.shell = &shell;
  s.clipboard = &clipboard;
  s.dialogs = dialogs;
  doc = std::make_unique<blx::CBrellixDoc>(s);
  EXPECT_TRUE(doc->OnNewDocument());
  EXPECT_EQ(doc->Family(), series);
  blx::SetActiveProjectDoc(doc.get());
  return *doc;
}

void EditorFixture::MakeGroup(int commands, int tx, int rx) {
  if (!doc) NewDoc(0);
  ASSERT_TRUE(doc->AddGroupList());
  ASSERT_TRUE(doc->AddGroup(0));
  for (int i = 0; i < tx; ++i) ASSERT_TRUE(doc->AddPacket(0, 0, 1));
  for (int i = 0; i < rx; ++i) ASSERT_TRUE(doc->AddPacket(0, 0, 2));
  for (int i = 0; i < commands; ++i) ASSERT_TRUE(doc->AddCommand(0, 0));
  doc->SetSelectedIndices(0, 0);
}

std::vector<std::string> EditorFixture::TakeMessages() {
  std::vector<std::string> out;
  out.swap(notifier.log);
  return out;
}

}  // namespace blxtest

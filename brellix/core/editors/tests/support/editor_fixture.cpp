#include "support/editor_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace blxtest {

void EditorFixture::TearDown() {
  blx::SetActiveProjectDoc(nullptr);
  doc.reset();
  RecordingProjectTest::TearDown();
}

blx::CBrellixDoc& EditorFixture::NewDoc(int series) {
  WriteFamily(series);
  blx::DocServices s = Services();
  s.progress = nullptr;
  s.clipboard = &clipboard;
  doc = RecordingProjectTest::NewDoc(s);
  EXPECT_TRUE(doc) << "the new document did not open";
  EXPECT_EQ(doc->Family(), series);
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

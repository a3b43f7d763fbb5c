// The title and file of an open project: the file's name, or the name a new
// project was made with; a save that fails or is cancelled keeps both, and
// the file's bytes carry nothing of the title.
#include "brellix/core/document_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/doc_fixture.h"

namespace blxtest {
namespace {

using blx::DocumentName;

TEST(DocumentNameTest, TitleIsTheFilesNameOrTheNameMadeWith) {
  struct Case {
    const char* what;
    DocumentName name;
    const char* title;
  };
  const Case cases[] = {
      {"new", DocumentName("BLX Project1"), "BLX Project1"},
      {"opened", DocumentName::Opened("/plant/Kesto demo.blx"), "Kesto demo.blx"},
      {"opened, no folder", DocumentName::Opened("Line 4.blx"), "Line 4.blx"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.name.Title(), c.title) << c.what;
    EXPECT_EQ(c.name.HasFile(), std::string(c.what) != "new") << c.what;
  }
}

// What each save asks and writes, and what the project goes by afterwards.
TEST(DocumentNameTest, OnlyASaveThatWorkedChangesFileAndTitle) {
  struct Step {
    bool askName;
    const char* chosen;  // what the chooser answers; nullptr: it must not be asked
    bool writes;         // whether the write works
    bool result;
    const char* written;  // where it wrote; "" for no write
    const char* path;
    const char* title;
  };
  struct Case {
    const char* what;
    DocumentName start;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"Save As into a folder that cannot be written, then Save",
       DocumentName::Opened("/p/a.blx"),
       {{true, "/ro/b.blx", false, false, "/ro/b.blx", "/p/a.blx", "a.blx"},
        {false, nullptr, true, true, "/p/a.blx", "/p/a.blx", "a.blx"}}},
      {"Save As that works moves the project to the new file",
       DocumentName::Opened("/p/a.blx"),
       {{true, "/q/b.blx", true, true, "/q/b.blx", "/q/b.blx", "b.blx"},
        {false, nullptr, true, true, "/q/b.blx", "/q/b.blx", "b.blx"}}},
      {"Save As cancelled writes nothing",
       DocumentName::Opened("/p/a.blx"),
       {{true, "", true, false, "", "/p/a.blx", "a.blx"}}},
      {"a never saved project whose first save fails asks again",
       DocumentName("BLX Project0"),
       {{false, "/ro/b.blx", false, false, "/ro/b.blx", "", "BLX Project0"},
        {false, "/p/c.blx", true, true, "/p/c.blx", "/p/c.blx", "c.blx"}}},
  };
  for (const Case& c : cases) {
    DocumentName name = c.start;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      SCOPED_TRACE(std::string(c.what) + ", step " + std::to_string(i));
      bool asked = false;
      std::string written;
      const bool result = name.Save(
          s.askName,
          [&] {
            asked = true;
            return std::string(s.chosen ? s.chosen : "");
          },
          [&](const std::string& path) {
            written = path;
            return s.writes;
          });
      EXPECT_EQ(result, s.result);
      EXPECT_EQ(asked, s.chosen != nullptr);
      EXPECT_EQ(written, s.written);
      EXPECT_EQ(name.Path(), s.path);
      EXPECT_EQ(name.Title(), s.title);
    }
  }
}

class DocumentNameFileTest : public DocFixture {
 protected:
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

// The document's own save behind it: a folder that is a file cannot take
// the project (for any user); the file the project had takes the next save.
TEST_F(DocumentNameFileTest, AFailedSaveAsLeavesTheNextSaveToTheFileTheProjectHad) {
  auto doc = NewDoc(0);
  ASSERT_NE(doc, nullptr);
  const std::string first = TempPath("first.blx");
  ASSERT_TRUE(doc->OnSaveDocument(first));
  const std::string saved = Bytes(first);
  DocumentName name = DocumentName::Opened(first);
  const auto write = [&doc](const std::string& path) { return doc->OnSaveDocument(path); };

  std::ofstream(TempPath("folder")) << "a file, not a folder";
  const std::string unwritable = TempPath("folder") + "/second.blx";
  EXPECT_FALSE(name.Save(true, [&] { return unwritable; }, write));
  EXPECT_EQ(name.Path(), first);
  EXPECT_EQ(name.Title(), "first.blx");
  ASSERT_FALSE(notifier.log.empty());
  EXPECT_EQ(notifier.log.back(), "write-failed Could not write \"" + unwritable + "\": Not a directory.");

  doc->SetProjectName("Line 4");
  EXPECT_TRUE(name.Save(false, [] { return std::string("/must/not/be/asked.blx"); }, write));
  const std::string again = Bytes(first);
  EXPECT_NE(again, saved);
  EXPECT_NE(again.find("Line 4"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(unwritable));
}


// Save As proposes the project's own file, its name in its folder; only a
// project without a file proposes a name (in the chooser's folder).
TEST(DocumentNameTest, SaveAsProposesTheProjectsOwnFile) {
  EXPECT_EQ(DocumentName::Opened("/plant/Kesto demo.blx").SaveProposal("BLX Project0"), "/plant/Kesto demo.blx");
  EXPECT_EQ(DocumentName("BLX Project1").SaveProposal("Line 4"), "Line 4.blx");
}

// The tree's root shows the title the project's window goes by, so projects
// that carry the same project name stay apart there too; renaming the
// project (Project Information, an import) keeps it, a rebuilt tree too.
TEST_F(DocumentNameFileTest, TheRootShowsTheWindowsTitle) {
  auto doc = NewDoc(0);
  ASSERT_NE(doc, nullptr);
  const auto rootText = [&] {
    const auto* root = tree.Find(doc->RootNode());
    return root ? root->text : std::string("(no root)");
  };
  EXPECT_EQ(rootText(), "BLX Project0");
  doc->SetTitle("Kesto demo.blx");
  EXPECT_EQ(rootText(), "Kesto demo.blx");
  doc->SetProjectName("BLX Project0");
  EXPECT_EQ(rootText(), "Kesto demo.blx");
  doc->RebuildWorkspaceTree();
  EXPECT_EQ(rootText(), "Kesto demo.blx");
  EXPECT_EQ(doc->ProjectName(), "BLX Project0");
}

// The tool-project import makes the project the tool's file's: the window
// is told the file (its title, its save, the recent files).
TEST_F(DocumentNameFileTest, TheToolsProjectFileBecomesTheProjectsFile) {
  const std::string tool = TempPath("Tool");
  std::filesystem::create_directories(tool);
  std::ofstream(tool + "/Line.ini") << "[HW_CFG]\r\nRACK_ID1=0\r\n";
  auto doc = NewDoc(1);
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(doc->ImportHardwareConfig(tool, "Line"));
  ASSERT_EQ(shell.documentNames.size(), 1u);
  EXPECT_EQ(shell.documentNames[0].first, doc->ChildFrame());
  EXPECT_EQ(shell.documentNames[0].second.Path(), tool + "/Line.blx");
}

}  // namespace
}  // namespace blxtest

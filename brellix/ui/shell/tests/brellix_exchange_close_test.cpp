// The real Brellix on a controller tool's exchange folder: a change the
// user makes to the imported project leaves BLXProj.ini behind, so closing
// the main window asks (UI text 218) and Yes writes the file; an untouched
// project closes without that question and without writing.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/program_folder.h"

namespace {

using namespace blxprog;
namespace fs = std::filesystem;

class ExchangeClose : public ::testing::Test {
 protected:
  // Tool mode 1, selector 3: the exchange-folder import of "Press 4"; field
  // 2 is no 2, so the program stays. Runs the script after the import and
  // waits for the program to end.
  RunResult RunOnTheExchangeFolder(const Lines& script) {
    return m_folder.Brellix(ExchangeStart(WritePress4Exchange(m_folder)), script);
  }
  std::string Exchange() const { return m_folder.File("Projects/Press 4"); }
  std::string ExchangeFile() const { return Exchange() + "/BLXProj.ini"; }

  Folder m_folder;
};

TEST_F(ExchangeClose, AChangedProjectAsksAndYesWritesTheExchangeFile) {
  // Project Information through its dialog renames the project; the first
  // Exit meets the question unanswered (Cancel in an unattended run: the
  // window stays), the second is answered Yes.
  RunResult run = RunOnTheExchangeFolder({"dump imported", "post 10069", "dialog-set 1500 Line 4",
                                          "dialog-press 1", "command 57665", "dump asked", "answer ask 218 yes",
                                          "answer save no", "command 57665", "dump closed", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // The project the import read: its name from the default exchange text.
  EXPECT_NE(WholeFile(m_folder.File("imported")).find("tree=0 Untitled"), std::string::npos);
  EXPECT_EQ(WholeFile(m_folder.File("imported")).find("shown=ask 218"), std::string::npos);
  // The question came, the window stayed, the file was not written yet...
  const Lines asked = m_folder.WithPrefix("asked", "shown=");
  ASSERT_FALSE(asked.empty()) << run.errors;
  EXPECT_EQ(asked.back().rfind("ask 218: ", 0), 0u) << asked.back();
  EXPECT_NE(run.errors.find("ask 218: "), std::string::npos) << run.errors;
  // ...then Yes wrote the new name into BLXProj.ini and the window closed.
  EXPECT_NE(WholeFile(ExchangeFile()).find("ProjectName=Line 4\r\n"), std::string::npos) << WholeFile(ExchangeFile());
  EXPECT_FALSE(fs::exists(m_folder.File("closed")));
}

TEST_F(ExchangeClose, TheExchangeQuestionComesBeforeTheSaveQuestion) {
  // Exit on the renamed project: UI text 218 first (No), then the save
  // question (Cancel keeps the window and the exchange file unwritten).
  RunResult run = RunOnTheExchangeFolder({"post 10069", "dialog-set 1500 Line 4", "dialog-press 1",
                                          "answer ask 218 no", "answer save cancel", "command 57665",
                                          "dump order", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const Lines shown = m_folder.WithPrefix("order", "shown=");
  ASSERT_GE(shown.size(), 2u) << run.errors;
  EXPECT_EQ(shown[shown.size() - 2].rfind("ask 218: ", 0), 0u) << shown[shown.size() - 2];
  EXPECT_EQ(shown.back(), "ask text: Save changes to BLX Project0?");
  EXPECT_EQ(m_folder.Keys("order")["projects"], "1");
  EXPECT_EQ(WholeFile(ExchangeFile()).find("ProjectName=Line 4\r\n"), std::string::npos);
}

TEST_F(ExchangeClose, AnUntouchedProjectClosesWithoutAQuestion) {
  // The import built the project (it is modified, never saved): Exit asks
  // to save it, and No closes; the exchange file's question does not come.
  RunResult run =
      RunOnTheExchangeFolder({"dump imported", "answer save no", "command 57665", "dump after", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(fs::exists(m_folder.File("imported")));
  EXPECT_FALSE(fs::exists(m_folder.File("after")));
  EXPECT_EQ(run.errors.find("ask 218"), std::string::npos) << run.errors;
  EXPECT_EQ(m_folder.Keys("imported")["modified"], "1");
  // The import wrote the default text; nothing rewrote it with the project.
  EXPECT_NE(WholeFile(ExchangeFile()).find("ProjectName=Untitled\r\n"), std::string::npos);
}

}  // namespace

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
  EXPECT_EQ(shown.back(), "ask text: Save changes to Untitled?");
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

// The exchange folder's project goes by the name its BLXProj.ini holds (tab,
// tree root, close questions) and is saved into that file: after a change,
// Yes to the save question of the project's close, or Yes to UI text 218 of
// the main window's, writes BLXProj.ini in the tool's folder and asks for no
// file and nothing more.
TEST_F(ExchangeClose, TheExchangeFoldersProjectKeepsItsNameAndIsSavedIntoItsFile) {
  struct Case {
    const char* what;
    Lines script;         // after the change
    const char* asked;    // the last question of the first close (unanswered: the project stayed)
    const char* closed;   // the projects left after the second close ("": the program ended)
  };
  const Case cases[] = {
      {"Yes to the save question of the project's close",
       {"answer save cancel", "closeproject", "dump asked", "answer save yes", "closeproject", "dump closed", "quit"},
       "ask text: Save changes to Stamping line?",
       "0"},
      {"Yes to the exchange file's question of the main window's close",
       {"command 57665", "dump asked", "answer ask 218 yes", "command 57665", "dump closed", "quit"},
       "ask 218: ",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string exchange = WritePress4Exchange(m_folder);
    m_folder.Write("Projects/Press 4/BLXProj.ini", "[PRJ_DATA]\r\nProjectName=Stamping line\r\nProjectDescr=Press shop\r\n");
    fs::remove(m_folder.File("closed"));
    Lines script = {"dump start", "post 10069", "dialog-set 1501 Paint shop", "dialog-press 1"};
    script.insert(script.end(), c.script.begin(), c.script.end());
    RunResult run = m_folder.Brellix(ExchangeStart(exchange), script);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(m_folder.WithPrefix("start", "tabtext="), Lines{"Stamping line"});
    EXPECT_EQ(m_folder.Keys("start")["active"], "Stamping line");
    const Lines roots = m_folder.WithPrefix("start", "tree=0 ");
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0].rfind("Stamping line [bold]", 0), 0u) << roots[0];
    EXPECT_EQ(LastShown(m_folder, "asked").rfind(c.asked, 0), 0u) << LastShown(m_folder, "asked") << run.errors;
    EXPECT_EQ(m_folder.Keys("asked")["projects"], "1");
    EXPECT_EQ(run.errors.find("save as:"), std::string::npos) << run.errors;
    EXPECT_EQ(m_folder.Keys("closed")["projects"], c.closed) << run.errors;
    EXPECT_EQ(WholeFile(ExchangeFile())
                  .rfind("[PRJ_DATA]\r\nProjectName=Stamping line\r\nProjectDescr=Paint shop\r\nCommParam=", 0),
              0u)
        << WholeFile(ExchangeFile());
    // Written is saved: no save question after the exchange file's.
    const std::size_t written = run.errors.rfind("ask 218: ");
    if (written != std::string::npos) {
      EXPECT_EQ(run.errors.find("ask text: ", written), std::string::npos) << run.errors;
    }
  }
}

}  // namespace

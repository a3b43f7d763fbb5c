// The real Brellix closing a changed project: File Close, the project
// window's close box and Exit ask "Save changes to <title>?", the title
// being the name of the project's file. Cancel (or no answer in an
// unattended run) keeps the project, No closes it without writing, Yes
// writes the file it was opened from, as File Save does. A Save As that
// fails keeps the file and title the project had.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "support/program_folder.h"

namespace {

using namespace blxprog;

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class SaveQuestion : public ::testing::Test {
 protected:
  void SetUp() override {
    RunResult made = m_folder.Blxcli({"--program-folder", m_folder.File("."), "new", "save", Project()});
    ASSERT_EQ(made.exitCode, 0) << made.errors;
    m_saved = Bytes(Project());
    ASSERT_FALSE(m_saved.empty());
  }
  std::string Project() const { return m_folder.File("p.blx"); }
  // Opens the project and renames it through Project Information.
  Lines OpenAndRename(const std::string& name) const {
    return {"open " + Project(), "post 10069", "dialog-set 1500 " + name, "dialog-press 1"};
  }
  static Lines Then(Lines script, const Lines& more) {
    script.insert(script.end(), more.begin(), more.end());
    return script;
  }

  Folder m_folder;
  std::string m_saved;
};

TEST_F(SaveQuestion, FileCloseAsksAndEachAnswerDoesItsPart) {
  RunResult run = m_folder.Brellix(
      {}, Then(OpenAndRename("Line 4"),
               {"command 57602", "dump unanswered", "answer save cancel", "command 57602", "dump cancelled",
                "answer save no", "command 57602", "dump no", "quit"}));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // No answer in an unattended run is Cancel, and says so.
  EXPECT_NE(run.errors.find("ask text: Save changes to p.blx? (no answer: Cancel)"), std::string::npos)
      << run.errors;
  for (const char* dump : {"unanswered", "cancelled"}) {
    auto k = m_folder.Keys(dump);
    EXPECT_EQ(k["projects"], "1") << dump;
    const Lines shown = m_folder.WithPrefix(dump, "shown=");
    ASSERT_FALSE(shown.empty()) << dump;
    EXPECT_EQ(shown.back(), "ask text: Save changes to p.blx?") << dump;
  }
  EXPECT_EQ(m_folder.Keys("no")["projects"], "0");
  EXPECT_EQ(m_folder.WithPrefix("no", "shown=").size(), 3u);
  // No closed without writing.
  EXPECT_EQ(Bytes(Project()), m_saved);

  // Yes writes the file the project came from; opened again it holds the change.
  RunResult yes = m_folder.Brellix(
      {}, Then(OpenAndRename("Line 5"), {"answer save yes", "command 57602", "dump yes", "open " + Project(),
                                         "dump reopened", "command 57602", "dump unchanged", "quit"}));
  ASSERT_EQ(yes.exitCode, 0) << yes.errors;
  EXPECT_EQ(m_folder.Keys("yes")["projects"], "0");
  EXPECT_EQ(m_folder.WithPrefix("yes", "shown=").back(), "ask text: Save changes to p.blx?");
  const std::string written = Bytes(Project());
  EXPECT_NE(written, m_saved);
  EXPECT_NE(written.find("Line 5"), std::string::npos);
  const Lines tree = m_folder.WithPrefix("reopened", "tree=");
  ASSERT_FALSE(tree.empty());
  EXPECT_EQ(tree.front().rfind("0 p.blx", 0), 0u) << tree.front();
  // An unchanged project closes without a question.
  EXPECT_EQ(m_folder.Keys("unchanged")["projects"], "0");
  EXPECT_EQ(m_folder.WithPrefix("unchanged", "shown=").size(), 1u);
}

TEST_F(SaveQuestion, TheProjectWindowsCloseBoxAndExitAsk) {
  RunResult run = m_folder.Brellix(
      {}, Then(OpenAndRename("Line 6"), {"answer save cancel", "closeproject", "dump box", "command 57665",
                                         "dump exit", "answer save no", "command 57665"}));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(m_folder.Keys("box")["projects"], "1");
  EXPECT_EQ(m_folder.WithPrefix("box", "shown=").back(), "ask text: Save changes to p.blx?");
  // Exit unanswered: the question came, the window stayed.
  EXPECT_EQ(m_folder.Keys("exit")["projects"], "1");
  EXPECT_EQ(m_folder.WithPrefix("exit", "shown=").size(), 2u);
  EXPECT_EQ(Bytes(Project()), m_saved);
}

// Save As into a folder that cannot be written (a file stands where the
// folder should): the project keeps its file and title, and Ctrl+S then
// writes the file it had. The title is not part of the file: saving an
// unchanged project writes the bytes it was read from.
TEST_F(SaveQuestion, AFailedSaveAsKeepsTheFileAndTitleForCtrlS) {
  RunResult unchanged = m_folder.Brellix({}, {"open " + Project(), "command 57603", "quit"});
  ASSERT_EQ(unchanged.exitCode, 0) << unchanged.errors;
  EXPECT_EQ(Bytes(Project()), m_saved);

  const std::string unwritable = m_folder.File("p.blx") + "/q.blx";
  RunResult run = m_folder.Brellix(
      {}, {"open " + Project(), "command 57603", "dump same", "post 10069", "dialog-set 1500 Line 7",
           "dialog-press 1", "answer file " + unwritable, "command 57604", "dump failed", "key ctrl+S",
           "dump saved", "new", "new", "dump news", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  auto same = m_folder.Keys("same");
  EXPECT_EQ(same["active"], "p.blx");
  EXPECT_EQ(same["modified"], "0");
  EXPECT_EQ(m_folder.WithPrefix("same", "tree=").front(), "0 p.blx [bold] [expanded]");

  auto failed = m_folder.Keys("failed");
  EXPECT_EQ(failed["active"], "p.blx");
  EXPECT_EQ(failed["modified"], "1");
  EXPECT_EQ(m_folder.WithPrefix("failed", "tabtext="), Lines{"p.blx"});
  EXPECT_EQ(LastShown(m_folder, "failed"), "write: Could not write \"" + unwritable + "\": Not a directory.");

  auto saved = m_folder.Keys("saved");
  EXPECT_EQ(saved["active"], "p.blx");
  EXPECT_EQ(saved["modified"], "0") << run.errors;
  const std::string written = Bytes(Project());
  EXPECT_NE(written.find("Line 7"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(unwritable));
  // New projects beside it go by their running number.
  EXPECT_EQ(m_folder.WithPrefix("news", "tabtext="), (Lines{"p.blx", "BLX Project0", "BLX Project1"}));
}

}  // namespace

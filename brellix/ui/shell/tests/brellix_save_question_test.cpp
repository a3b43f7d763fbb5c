// The real Brellix closing a changed project: File Close, the project
// window's close box and Exit ask "Save changes to <title>?". Cancel (or
// no answer in an unattended run) keeps the project, No closes it without
// writing, Yes writes the file it was opened from, as File Save does.
#include <gtest/gtest.h>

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
  EXPECT_NE(run.errors.find("ask text: Save changes to Line 4? (no answer: Cancel)"), std::string::npos)
      << run.errors;
  for (const char* dump : {"unanswered", "cancelled"}) {
    auto k = m_folder.Keys(dump);
    EXPECT_EQ(k["projects"], "1") << dump;
    const Lines shown = m_folder.WithPrefix(dump, "shown=");
    ASSERT_FALSE(shown.empty()) << dump;
    EXPECT_EQ(shown.back(), "ask text: Save changes to Line 4?") << dump;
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
  EXPECT_EQ(m_folder.WithPrefix("yes", "shown=").back(), "ask text: Save changes to Line 5?");
  const std::string written = Bytes(Project());
  EXPECT_NE(written, m_saved);
  EXPECT_NE(written.find("Line 5"), std::string::npos);
  const Lines tree = m_folder.WithPrefix("reopened", "tree=");
  ASSERT_FALSE(tree.empty());
  EXPECT_EQ(tree.front().rfind("0 Line 5", 0), 0u) << tree.front();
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
  EXPECT_EQ(m_folder.WithPrefix("box", "shown=").back(), "ask text: Save changes to Line 6?");
  // Exit unanswered: the question came, the window stayed.
  EXPECT_EQ(m_folder.Keys("exit")["projects"], "1");
  EXPECT_EQ(m_folder.WithPrefix("exit", "shown=").size(), 2u);
  EXPECT_EQ(Bytes(Project()), m_saved);
}

}  // namespace

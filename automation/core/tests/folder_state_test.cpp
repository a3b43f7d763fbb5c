/*
 * Checks that a folder can be put back to the files it held when its FolderState was made. The
 * case fills a temporary folder, takes the state, changes the files as a run would, restores and
 * compares. Entries matched by the names given to FolderState are left alone in both directions.
 */
#include "automation/core/folder_state.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qrv::explore {
namespace {
namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    // mkdtemp writes the folder's real name over the X's, so this has to be a writable array.
    char name[] = "/tmp/explore_folder_XXXXXX";
    m_path = mkdtemp(name);
  }
  ~TempFolder() {
    // With an error code remove_all reports a failure there instead of throwing, which in a
    // destructor would end the test program.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
  }
  std::string Path(const std::string& relative) const { return m_path + "/" + relative; }
  void Write(const std::string& relative, const std::string& text) const {
    fs::create_directories(fs::path(Path(relative)).parent_path());
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before the next call reads it.
    std::ofstream(Path(relative), std::ios::binary | std::ios::trunc) << text;
  }
  std::string Read(const std::string& relative) const {
    std::ifstream in(Path(relative), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  const std::string& Root() const { return m_path; }

 private:
  std::string m_path;
};

TEST(ExploreFolderState, EveryRunStartsFromTheFilesOfTheFirst) {
  TempFolder folder;
  folder.Write("cfg/Brellix.ini", "[Recent]\n");
  folder.Write("Kesto demo.blx", "project");
  folder.Write("secret.ini", "Password=1");
  // The file is removed below, so its permissions have to come back with the recreated file.
  fs::permissions(folder.Path("secret.ini"), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
  folder.Write("stdout-kesto", "blxsim ready\n");
  folder.Write("run/talvex.sock", "");
  const FolderState state(folder.Root(), {"stdout-", "stderr-", "run"});

  // What a run leaves: a changed setting, a saved project, a removed file,
  // a new folder of its own, its error output; the simulator's log grew.
  folder.Write("cfg/Brellix.ini", "[Recent]\nFile1=/tmp/x.blx\n");
  folder.Write("Kesto demo.blx", "project saved with another length");
  fs::remove(folder.Path("secret.ini"));
  folder.Write("Saved as.blx", "project");
  folder.Write("export/a/b.csv", "1;2");
  folder.Write("stderr-3", "explore step 1: main: menu 1\n");
  folder.Write("stdout-kesto", "blxsim ready\nframe\n");
  folder.Write("run/lock", "1");

  state.Restore();
  EXPECT_EQ(folder.Read("cfg/Brellix.ini"), "[Recent]\n");
  EXPECT_EQ(folder.Read("Kesto demo.blx"), "project");
  EXPECT_EQ(folder.Read("secret.ini"), "Password=1");
  EXPECT_EQ(fs::status(folder.Path("secret.ini")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(fs::exists(folder.Path("Saved as.blx")));
  EXPECT_FALSE(fs::exists(folder.Path("export")));
  EXPECT_TRUE(fs::is_directory(folder.Path("cfg")));
  // What was left out stays as the running simulators and runs left it.
  EXPECT_EQ(folder.Read("stderr-3"), "explore step 1: main: menu 1\n");
  EXPECT_EQ(folder.Read("stdout-kesto"), "blxsim ready\nframe\n");
  EXPECT_EQ(folder.Read("run/lock"), "1");

  // A second run's changes go the same way.
  folder.Write("cfg/Brellix.ini", "x");
  // The same state restores again, so a restore must not use up what was kept.
  state.Restore();
  EXPECT_EQ(folder.Read("cfg/Brellix.ini"), "[Recent]\n");
}

}  // namespace
}  // namespace qrv::explore

// A project opened through a symbolic link of the user's own and saved under
// the same name: the save lands in the project the link names and the link
// stays.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <gtest/gtest.h>

#include "brellix/cli/tests/support/blxcli_folder_test.h"

namespace {

using BlxcliLinkSaveTest = blxtest::BlxcliFolderTest;

TEST_F(BlxcliLinkSaveTest, LoadAndSaveThroughTheUsersOwnLinkWritesTheProjectItNames) {
  ASSERT_EQ(Run({"new", "save", Path("target.blx")}), 0);
  ASSERT_EQ(Run({"new", "add", "module", "save", Path("plain.blx")}), 0);
  const auto empty = File("target.blx");
  ASSERT_NE(File("plain.blx"), empty);
  ASSERT_EQ(::symlink("target.blx", Path("link.blx").c_str()), 0);

  ASSERT_EQ(Run({"load", Path("link.blx"), "add", "module", "save", Path("link.blx")}), 0);
  struct stat st {};
  ASSERT_EQ(::lstat(Path("link.blx").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced by a file";
  EXPECT_EQ(std::filesystem::read_symlink(Path("link.blx")), "target.blx");
  EXPECT_EQ(File("target.blx"), File("plain.blx")) << "the project the link names was not saved";
}

}  // namespace

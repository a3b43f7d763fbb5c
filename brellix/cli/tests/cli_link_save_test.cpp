// A project opened through a symbolic link of the user's own and saved under
// the same name: the save lands in the project the link names and the link
// stays.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "brellix/cli/tests/support/run_blxcli.h"
#include "platform/file_util.h"

namespace {

class BlxcliLinkSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/blxcliXXXXXX";
    m_dir = ::mkdtemp(pattern);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  int Run(const std::vector<std::string>& args) {
    return blxtest::RunBlxcli(m_dir, args, Path("stdout.txt"), &m_out);
  }
  std::string Path(const std::string& name) const { return m_dir + "/" + name; }
  std::vector<std::uint8_t> File(const std::string& name) const {
    auto bytes = platform::ReadFileBytes(Path(name));
    return bytes ? *bytes : std::vector<std::uint8_t>{};
  }

  std::string m_dir;
  std::string m_out;
};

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

// The sentence every program shows for a file it could not write, and the
// cause found for a failed write: the operating system's, never one left
// over from an earlier call.
#include "common/core/text/write_failure.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/file_util.h"
#include "platform/ini_file.h"
#include "platform/tests/second_user.h"

namespace {

class WriteFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/write_failureXXXXXX";
    m_dir = ::mkdtemp(pattern);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }
  std::string Path(const std::string& name) const { return m_dir + "/" + name; }

  std::string m_dir;
};

TEST(WriteFailureText, NamesTheFileAndTheCause) {
  EXPECT_EQ(qrv::WriteFailureText("/plant/BLXProj.ini", "Permission denied"),
            "Could not write \"/plant/BLXProj.ini\": Permission denied.");
}

// Failures that hold for any user, root too: a folder on the way that is a
// file, a file that is a folder.
TEST_F(WriteFailureTest, TheCauseIsTheFailedCallsOwn) {
  std::ofstream(Path("plain")) << "a file, not a folder";
  std::filesystem::create_directory(Path("taken.ini"));
  struct Case {
    const char* what;
    std::string path;
    std::function<bool(const std::string&)> write;
    const char* reason;
  };
  const auto ini = [](const std::string& p) { return platform::IniWriteString(p, "S", "K", "1"); };
  const auto whole = [](const std::string& p) { return platform::WriteFileAtomic(p, "x", 1); };
  const auto folderAndIni = [](const std::string& p) {
    return platform::MakeDirectories(platform::DirName(p)) && platform::IniWriteString(p, "S", "K", "1");
  };
  const Case cases[] = {
      {"INI file in a file", Path("plain/a.ini"), ini, "Not a directory"},
      {"INI file that is a folder", Path("taken.ini"), ini, "Is a directory"},
      {"whole file in a file", Path("plain/a.txt"), whole, "Not a directory"},
      {"whole file that is a folder", Path("taken.ini"), whole, "Is a directory"},
      {"folder to make where a file is", Path("plain/Config/a.ini"), folderAndIni, "Not a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qrv::WriteFailures writes;
    errno = ENOSPC;  // left over from an earlier call: not this write's cause
    EXPECT_FALSE(writes.Run(c.path, [&] { return c.write(c.path); }));
    ASSERT_TRUE(writes.Any());
    EXPECT_EQ(writes.Path(), c.path);
    EXPECT_EQ(writes.Reason(), c.reason);
  }
}

// A write refused for another user's link in a shared folder, the link gone
// before the reason is taken (a race a second user can run): the reason is
// still the refusal the failed write met, not whatever the path now holds.
TEST_F(WriteFailureTest, TheCauseIsTakenFromTheRefusedWriteNotFromThePathAgain) {
  if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root here";
  ASSERT_EQ(::chmod(m_dir.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(Path("shared").c_str(), 0700), 0);
  ASSERT_EQ(::chmod(Path("shared").c_str(), 01777), 0);
  std::ofstream(Path("mine.ini")) << "[S]\nK=0\n";
  const std::string link = Path("shared/plant.ini");
  qrvtest::OtherUser other([&] { return ::symlink(Path("mine.ini").c_str(), link.c_str()); });
  ASSERT_TRUE(other.Ready());
  other.Release();
  const std::pair<const char*, std::function<bool()>> writes[] = {
      {"INI key", [&] { return platform::IniWriteString(link, "S", "K", "1"); }},
      {"whole file", [&] { return platform::WriteFileAtomic(link, "x", 1); }},
  };
  for (const auto& entry : writes) {
    const auto& write = entry.second;
    SCOPED_TRACE(entry.first);
    qrv::WriteFailures failures;
    EXPECT_FALSE(failures.Run(link, [&] {
      const bool ok = write();
      // The other user takes the link away before the reason is found.
      std::filesystem::rename(link, Path("shared/moved.ini"));
      return ok;
    }));
    EXPECT_EQ(failures.Reason(), "refusing to write through " + link +
                                     ": a symbolic link of another user in a folder that others may write");
    std::filesystem::rename(Path("shared/moved.ini"), link);
  }
  const auto mine = platform::ReadFileBytes(Path("mine.ini"));
  ASSERT_TRUE(mine);
  EXPECT_EQ(std::string(mine->begin(), mine->end()), "[S]\nK=0\n");
}

TEST_F(WriteFailureTest, TheFirstFailureOfASeriesIsKept) {
  std::ofstream(Path("plain")) << "x";
  qrv::WriteFailures writes;
  EXPECT_TRUE(writes.Run(Path("good.ini"), [&] { return platform::IniWriteString(Path("good.ini"), "S", "K", "1"); }));
  EXPECT_FALSE(writes.Any());
  EXPECT_FALSE(writes.Run(Path("plain/first.ini"), [] { return false; }));
  writes.Note(Path("second.ini"), "Permission denied");
  EXPECT_EQ(writes.Path(), Path("plain/first.ini"));
  // A writer that failed without a cause of its own gets a plain one, not
  // a cause another call left behind.
  EXPECT_EQ(writes.Reason(), "the file cannot be written there");
}

}  // namespace

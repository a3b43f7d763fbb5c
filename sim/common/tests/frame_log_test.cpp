// The frame log's file: appended to where it is asked for, never through
// another user's link in a shared folder and never into a named pipe.
#include "sim/common/frame_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "platform/tests/second_user.h"
#include "platform/tests/temp_dir.h"

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

simcommon::LogEntry Entry() {
  simcommon::LogEntry e;
  e.time = std::chrono::system_clock::now();
  e.transport = "udp";
  e.peer = "127.0.0.1:4000";
  e.bytes = {0x01, 0x02};
  return e;
}

TEST(FrameLogFile, AppendsToItsFileOwnerOnly) {
  TempDir dir;
  const std::string path = dir.File("frames.log");
  WriteText(path, "earlier\n");
  {
    simcommon::FrameLog log;
    ASSERT_TRUE(log.openFile(path));
    log.add(Entry());
  }
  const std::string text = Slurp(path);
  EXPECT_EQ(text.rfind("earlier\n", 0), 0u);
  EXPECT_NE(text.find("127.0.0.1:4000"), std::string::npos) << text;
  simcommon::FrameLog fresh;
  ASSERT_TRUE(fresh.openFile(dir.File("new.log")));
  struct stat st {};
  ASSERT_EQ(::stat(dir.File("new.log").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(FrameLogFile, ANamedPipeIsRefusedAtOnce) {
  TempDir dir;
  const std::string pipe = dir.File("frames.log");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // In a child: a log that waits for a reader of the pipe would never end.
  EXPECT_EQ(qrvtest::RunWithin(2000, [&] {
              simcommon::FrameLog log;
              return log.openFile(pipe) ? 1 : 0;
            }),
            0);
}

// Another user's link in a folder everyone may write, named as the log and
// pointing at a file of ours: refused, and our file stays as it was.
TEST(FrameLogFile, AnotherUsersLinkInASharedFolderIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root here";
  TempDir dir;
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
  const std::string shared = dir.File("shared");
  ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const std::string victim = dir.File("settings.ini");
  WriteText(victim, "[S]\nK=1\n");
  const std::string link = shared + "/frames.log";
  qrvtest::OtherUser other([&] { return ::symlink(victim.c_str(), link.c_str()); });
  ASSERT_TRUE(other.Ready());
  other.Release();
  simcommon::FrameLog log;
  EXPECT_FALSE(log.openFile(link));
  log.add(Entry());
  EXPECT_EQ(Slurp(victim), "[S]\nK=1\n");
}

}  // namespace

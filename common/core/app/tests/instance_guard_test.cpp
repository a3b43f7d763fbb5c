/*
 * Runs several guards inside one process on a temporary folder: a flock belongs to the open file,
 * not to the process, so the guards exclude one another as separate copies would. The cases go
 * from full slots and raise requests to folders that are not private, and the last one forks a
 * child under a different user id. Each case removes its folder when it reaches its end.
 */
#include "common/core/app/instance_guard.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace qrv {
namespace {

// mkdtemp fills in the X's in place, hence the writable array, and creates the folder with mode
// 0700, which the guard accepts as private.
std::string TempFolder() {
  char folder[] = "/tmp/qrv_guard_XXXXXX";
  return mkdtemp(folder) ? folder : "";
}

TEST(InstanceGuard, ThirtyThirdCopyIsRefusedAndRaisesAnEarlierOne) {
  std::string folder = TempFolder();
  std::vector<std::unique_ptr<InstanceGuard>> running;
  for (int i = 0; i < 32; ++i) {
    running.push_back(std::make_unique<InstanceGuard>("Quorvin", 32, folder));
    ASSERT_TRUE(running.back()->Acquire()) << i;
  }
  std::atomic<int> raised{0};
  // Only the copy in slot 5 listens, so RaiseAnother has to get past slots 0 to 4, which have no
  // socket, before it is answered.
  ASSERT_TRUE(running[5]->Listen([&] { ++raised; }));

  InstanceGuard late("Quorvin", 32, folder);
  EXPECT_FALSE(late.Acquire());
  EXPECT_TRUE(late.RaiseAnother());
  // The callback runs on the listener's thread, so the count may lag behind RaiseAnother; 200
  // rounds of 5 ms allow it about a second.
  for (int i = 0; i < 200 && raised == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(raised, 1);

  // An ending copy frees its slot for the next start.
  running[10].reset();
  InstanceGuard next("Quorvin", 32, folder);
  EXPECT_TRUE(next.Acquire());
  // The search starts at slot 0 and finds 0 to 9 still locked, so the freed slot is the first it
  // can take.
  EXPECT_EQ(next.Slot(), 10);
  running.clear();
  std::filesystem::remove_all(folder);
}

TEST(InstanceGuard, NobodyToRaiseWhenNoCopyListens) {
  std::string folder = TempFolder();
  InstanceGuard only("Quorvin", 1, folder);
  ASSERT_TRUE(only.Acquire());
  InstanceGuard second("Quorvin", 1, folder);
  EXPECT_FALSE(second.Acquire());
  // The first copy holds its slot but never called Listen, so there is no socket to connect to.
  EXPECT_FALSE(second.RaiseAnother());
  std::filesystem::remove_all(folder);
}

TEST(InstanceGuard, AFolderOthersCanReachIsRefusedAndTheCopyRunsUnlimited) {
  std::string base = TempFolder();
  struct Case {
    const char* what;
    std::function<std::string()> make;
    const char* says;
  };
  // The chmod after mkdir makes the mode exactly 0755 whatever the umask. The link leads to a
  // folder that is itself private, so it is the link that gets refused.
  const Case cases[] = {
      {"mode 0755", [&] { std::string f = base + "/open"; mkdir(f.c_str(), 0755); chmod(f.c_str(), 0755); return f; },
       "mode 0755"},
      {"symbolic link", [&] { std::string f = base + "/link"; symlink(base.c_str(), f.c_str()); return f; },
       "symbolic link"},
  };
  for (const Case& c : cases) {
    const std::string folder = c.make();
    InstanceGuard guard("Quorvin", 1, folder);
    EXPECT_TRUE(guard.Acquire()) << c.what;
    EXPECT_EQ(guard.Slot(), -1) << c.what;
    EXPECT_NE(guard.Problem().find(c.says), std::string::npos) << guard.Problem();
    // The folder is checked before any slot is tried, so a refused one gets no lock file.
    EXPECT_FALSE(std::filesystem::exists(folder + "/Quorvin.0.lock")) << c.what;
  }
  // A missing folder is made private.
  InstanceGuard fresh("Quorvin", 1, base + "/new");
  EXPECT_TRUE(fresh.Acquire());
  EXPECT_EQ(fresh.Slot(), 0);
  struct stat st {};
  ASSERT_EQ(stat((base + "/new").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  std::filesystem::remove_all(base);
}

// Another user who made the folder first, as it could in /tmp, and holds
// every slot in it, cannot keep this user's copy from starting.
TEST(InstanceGuard, AnotherUsersFolderCannotBlockTheStart) {
  if (geteuid() != 0) GTEST_SKIP() << "switching to a second user needs root";
  std::string base = TempFolder();
  chmod(base.c_str(), 01777);  // like /tmp
  const std::string taken = base + "/Quorvin-0";
  // ready tells the parent that the child has tried for the lock; done keeps the child alive, and
  // the lock held, until the parent has finished its checks.
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t other = fork();
  if (other == 0) {
    // The group goes first: once the process has given up root, it may no longer change it.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
    if (mkdir(taken.c_str(), 0777) != 0 || chmod(taken.c_str(), 0777) != 0) _exit(1);
    // It holds the only slot's lock, as a copy of its own would.
    const int lock = open((taken + "/Quorvin.0.lock").c_str(), O_RDWR | O_CREAT, 0666);
    const char result = lock >= 0 && flock(lock, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
    if (write(ready[1], &result, 1) != 1) _exit(2);
    char byte;
    _exit(read(done[0], &byte, 1) == 1 ? 0 : 3);
  }
  // With the parent's write end closed, a child that dies early makes the read below return 0
  // instead of blocking.
  close(ready[1]);
  close(done[0]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  EXPECT_EQ(byte, 'y');
  InstanceGuard mine("Quorvin", 1, taken);
  EXPECT_TRUE(mine.Acquire());
  EXPECT_EQ(mine.Slot(), -1);
  EXPECT_NE(mine.Problem().find("belongs to another user"), std::string::npos) << mine.Problem();
  ASSERT_EQ(write(done[1], "x", 1), 1);
  int status = 0;
  waitpid(other, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace qrv

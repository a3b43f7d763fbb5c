// Saves into a folder that another user may write too (mode 1777, like
// /tmp or a shared project folder). The other user is a child process that
// switches to uid 65534; that needs root, which the test runs have.
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/file_util.h"
#include "platform/ini_file.h"
#include "second_user.h"
#include "shared_folder_test.h"
#include "temp_dir.h"

using namespace platform;
using qrvtest::kOther;
using qrvtest::OtherUser;
using qrvtest::RunWithin;

namespace {

// The descriptor stays open on purpose of the lock: flock lasts as long as the open file does,
// here until the child process ends at Release. O_EXCL makes the step fail if the name is already
// taken.
int CreateLocked(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0644);
  return fd >= 0 && ::write(fd, "theirs", 6) == 6 && ::flock(fd, LOCK_EX) == 0 ? 0 : 1;
}

// Closing the descriptor leaves a file that nobody holds, as a writer that ended early would.
int CreateLeft(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0644);
  const bool ok = fd >= 0 && ::write(fd, "theirs", 6) == 6;
  ::close(fd);
  return ok ? 0 : 1;
}

struct Entry {
  std::string name;
  uid_t owner;
};

// Uses lstat, so for a symbolic link the owner is that of the link and not of its target. The
// entries are sorted because the tests address them by index.
std::vector<Entry> Entries(const std::string& folder) {
  std::vector<Entry> entries;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    entries.push_back({e.path().filename().string(), st.st_uid});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries;
}

using SharedFolder = qrvtest::SharedFolderTest;

TEST_F(SharedFolder, AnotherUsersFilesNeitherBlockNorStopASaveAndStay) {
  struct Case {
    const char* what;
    const char* name;  // made by the other user beside plant.qrv
    std::function<int(const std::string&)> make;
  };
  // The victim lies outside the shared folder, so it does not count among the entries and changes
  // only if a save follows the link.
  const std::string victim = m_base.File("victim");
  const Case cases[] = {
      {"a locked file under the old fixed name", ".plant.qrv.tmp", CreateLocked},
      {"a file left under the old fixed name", ".plant.qrv.tmp", CreateLeft},
      {"a locked file of the temporary form", ".plant.qrv.tmp.AbC123", CreateLocked},
      {"a file left in the temporary form", ".plant.qrv.tmp.zzzzzz", CreateLeft},
      {"a link under the old fixed name", ".plant.qrv.tmp",
       [&](const std::string& p) { return ::symlink(victim.c_str(), p.c_str()); }},
  };
  for (const Case& c : cases) {
    const std::string path = JoinPath(m_shared, "plant.qrv");
    const std::string theirs = JoinPath(m_shared, c.name);
    WriteText(victim, "untouched");
    WriteText(path, "old");
    // The constructor returns only after the child has reported, so the obstacle is in place, and
    // locked where the case says so, before the save starts.
    OtherUser other([&] { return c.make(theirs); });
    ASSERT_TRUE(other.Ready()) << c.what;
    std::string error;
    // The save runs in a child of its own, so one that waits for the foreign lock is killed after
    // 3000 ms and shows as -1 instead of stopping the test run.
    EXPECT_EQ(RunWithin(3000, [&] { return WriteFileAtomic(path, "new", 3, &error) ? 0 : 1; }), 0)
        << c.what << ": the save hung (-1) or failed (1)";
    other.Release();
    EXPECT_EQ(ReadText(path), "new") << c.what;
    EXPECT_EQ(ReadText(victim), "untouched") << c.what;
    // Both names are known here: "." sorts before "p", so the other user's file is entry 0 and
    // "plant.qrv" entry 1. A third entry would be a temporary file that the save left.
    const auto entries = Entries(m_shared);
    ASSERT_EQ(entries.size(), 2u) << c.what << ": no temporary file of the save stays, the other's file does";
    EXPECT_EQ(entries[0].name, c.name) << c.what;
    EXPECT_EQ(entries[0].owner, kOther) << c.what;
    EXPECT_EQ(entries[1].name, "plant.qrv") << c.what;
    ::unlink(theirs.c_str());
  }
}

TEST_F(SharedFolder, OwnLeftTemporaryHeldByAnotherUserIsPassedNotWaitedFor) {
  const std::string path = JoinPath(m_shared, "plant.qrv");
  const std::string left = JoinPath(m_shared, ".plant.qrv.tmp.Left00");
  WriteText(path, "old");
  {
    const int fd = ::open(left.c_str(), O_RDWR | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
  }
  OtherUser other([&] {
    // Read access is enough for flock, so another user can hold a lock on a file that he cannot
    // write.
    const int fd = ::open(left.c_str(), O_RDONLY);
    return fd >= 0 && ::flock(fd, LOCK_SH) == 0 ? 0 : 1;
  });
  ASSERT_TRUE(other.Ready());
  EXPECT_EQ(RunWithin(3000, [&] { return WriteFileAtomic(path, "new", 3) ? 0 : 1; }), 0);
  EXPECT_EQ(ReadText(path), "new");
  EXPECT_TRUE(FileExists(left)) << "a locked file may be in use: it stays";
  other.Release();
  // The same left-over is met twice: while the lock is held, the save succeeds and leaves it
  // alone; after Release, the next save removes it.
  ASSERT_TRUE(WriteFileAtomic(path, "newer", 5));
  EXPECT_FALSE(FileExists(left)) << "once unlocked it is a left-over of this user's and goes";
}

TEST_F(SharedFolder, AFolderLockedByAnotherUserDelaysAnIniWriteOnlyUpToTheLimit) {
  const std::string path = JoinPath(m_shared, "QRV.ini");
  WriteText(path, "[CommConf]\nCommType=0\n");
  OtherUser other([&] {
    const int fd = ::open(m_shared.c_str(), O_RDONLY | O_DIRECTORY);
    return fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 0 : 1;
  });
  ASSERT_TRUE(other.Ready());
  // Set before RunWithin forks, so the writing child inherits the limit. 200 ms lies far below the
  // 3000 ms after which the child would be killed.
  SetIniWriteLockLimit(std::chrono::milliseconds(200));
  EXPECT_EQ(RunWithin(3000, [&] { return IniWriteString(path, "CommConf", "CommType", "1") ? 0 : 1; }), 0)
      << "the write hung (-1) or failed (1)";
  // The limit belongs to the process, so it is put back for the tests that run after this one.
  SetIniWriteLockLimit(std::chrono::milliseconds(5000));
  EXPECT_EQ(ReadText(path), "[CommConf]\nCommType=1\n");
}

TEST_F(SharedFolder, ASaveThatCannotBeMadeNamesTheFolderAndTheCause) {
  const std::string closed = m_base.File("closed");
  ASSERT_EQ(::mkdir(closed.c_str(), 0755), 0);
  const std::string path = JoinPath(closed, "plant.qrv");
  // The refused save happens in the other user's process, whose memory this one cannot see, so the
  // error text comes back through a pipe. It has to exist before the fork for the child to inherit
  // it.
  int pipeFd[2];
  ASSERT_EQ(::pipe(pipeFd), 0);
  // The folder has mode 0755 and belongs to this user, so the other user may enter it but create
  // nothing there. The child returns 1 if the save succeeds against expectation and 2 if the text
  // could not be passed on whole.
  OtherUser other([&] {
    std::string error;
    if (WriteFileAtomic(path, "new", 3, &error)) return 1;
    return ::write(pipeFd[1], error.data(), error.size()) == static_cast<ssize_t>(error.size()) ? 0 : 2;
  });
  ASSERT_TRUE(other.Ready());
  other.Release();
  ::close(pipeFd[1]);
  std::string error;
  char chunk[256];
  // Reading ends only when no write end is open any more: Release has waited for the child to
  // exit, and this process has closed its own copy. Without both, the last read would block.
  for (ssize_t n; (n = ::read(pipeFd[0], chunk, sizeof chunk)) > 0;) error.append(chunk, static_cast<std::size_t>(n));
  ::close(pipeFd[0]);
  EXPECT_EQ(error, "cannot save " + path + ": no temporary file can be created in the folder " + closed +
                       ": Permission denied");
  EXPECT_TRUE(std::filesystem::is_empty(closed));
}

// Another user's link in the shared folder points a write at a file of
// ours: whichever writer, the file stays as it was and the write says no.
// Our own link is written through, as anywhere else.
TEST_F(SharedFolder, AnotherUsersLinkIsNeverWrittenThroughOursIs) {
  const std::string victim = m_base.File("victim.ini");
  const std::string before = "[CommConf]\nCommType=0\n";
  // In the folder case the link is a step on the way: "dir" leads to the base folder, so
  // "dir/victim.ini" reaches the victim. In the last case "ours.ini" leads to "theirs.ini" and
  // from there to the victim, so checking the first link alone would not be enough.
  struct Link {
    const char* what;
    const char* name;  // the other user's link in the shared folder
    std::string target;
    std::string written;  // the name the writers are given
    bool oursInFront = false;  // written is our own link to theirs
  };
  const Link links[] = {
      {"an absolute link", "plant.ini", victim, JoinPath(m_shared, "plant.ini")},
      {"a relative link", "plant.ini", "../victim.ini", JoinPath(m_shared, "plant.ini")},
      {"a link to the folder", "dir", m_base.Path(), JoinPath(m_shared, "dir/victim.ini")},
      {"their link behind ours", "theirs.ini", victim, JoinPath(m_shared, "ours.ini"), true},
  };
  struct Writer {
    const char* what;
    std::function<bool(const std::string&)> write;
  };
  // Each writer would change the victim's text if it got through, so comparing the text afterwards
  // is enough to notice it.
  const Writer writers[] = {
      {"IniWriteString", [](const std::string& p) { return IniWriteString(p, "Other", "Key", "1"); }},
      {"IniWriteSection", [](const std::string& p) { return IniWriteSection(p, "CommConf", {"CommType=1"}); }},
      {"IniDeleteKey", [](const std::string& p) { return IniDeleteKey(p, "CommConf", "CommType"); }},
      {"IniDeleteSection", [](const std::string& p) { return IniDeleteSection(p, "CommConf"); }},
      {"WriteFileAtomic", [](const std::string& p) { return WriteFileAtomic(p, "new", 3); }},
  };
  for (const Link& l : links) {
    const std::string theirs = JoinPath(m_shared, l.name);
    // symlink returns 0 on success, which is also what OtherUser takes for done. The link outlives
    // the child, so Release can follow at once.
    OtherUser other([&] { return ::symlink(l.target.c_str(), theirs.c_str()); });
    ASSERT_TRUE(other.Ready()) << l.what;
    other.Release();
    if (l.oursInFront) {
      ASSERT_EQ(::symlink(theirs.c_str(), l.written.c_str()), 0);
    }
    for (const Writer& w : writers) {
      WriteText(victim, before);
      EXPECT_FALSE(w.write(l.written)) << l.what << ", " << w.what;
      EXPECT_EQ(ReadText(victim), before) << l.what << ", " << w.what;
      struct stat st {};
      EXPECT_TRUE(::lstat(theirs.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && st.st_uid == kOther)
          << l.what << ", " << w.what << ": their link stays";
    }
    // The message names the link that caused the refusal, not the name that was passed in: for
    // "ours.ini" it still names "theirs.ini".
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(l.written, "new", 3, &error));
    EXPECT_EQ(error, "refusing to write through " + theirs +
                         ": a symbolic link of another user in a folder that others may write")
        << l.what;
    ::unlink(l.written.c_str());
    ::unlink(theirs.c_str());
  }

  // The counterpart to the refusals: the folder and the victim are the same, and only the owner of
  // the link differs.
  const std::string ours = JoinPath(m_shared, "ours.ini");
  WriteText(victim, before);
  ASSERT_EQ(::symlink(victim.c_str(), ours.c_str()), 0);
  EXPECT_TRUE(IniWriteString(ours, "CommConf", "CommType", "1"));
  EXPECT_EQ(ReadText(victim), "[CommConf]\nCommType=1\n") << "our own link is written through";
}

}  // namespace

// Another user who may read the folder locks it, as any reader can: an INI
// write no longer waits for that lock at all (it waited up to 5 s and then
// wrote without one).
TEST_F(SharedFolder, AFolderLockedByAnotherUserCostsAnIniWriteNothing) {
  const std::string path = JoinPath(m_shared, "BLXProj.ini");
  WriteText(path, "[Project]\nName=A\n");
  OtherUser other([&] {
    const int fd = ::open(m_shared.c_str(), O_RDONLY | O_DIRECTORY);
    return fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 0 : 1;
  });
  ASSERT_TRUE(other.Ready());
  const auto start = std::chrono::steady_clock::now();
  // All 20 writes run while the lock is held, since the other user is released only when the test
  // ends. Together they must stay under one second, so a wait of just 50 ms for each write would
  // already fail.
  EXPECT_EQ(RunWithin(3000, [&] {
              for (int i = 0; i < 20; ++i) {
                if (!IniWriteString(path, "Project", "Key" + std::to_string(i), "v")) return 1;
              }
              return 0;
            }),
            0)
      << "the writes hung (-1) or failed (1)";
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  // The last key of the loop is looked for, which shows that the writes reached the file and did
  // not merely return quickly.
  EXPECT_NE(ReadText(path).find("Key19=v\n"), std::string::npos);
}

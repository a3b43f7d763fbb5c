// Writes into a folder that another user may write too (mode 1777), while
// that user swaps names under them as fast as he can: the link rule's check
// and the write must meet the same folder and the same file, so nothing of
// the write lands behind his link, whenever he swaps. The other user is a
// child process that switches to uid 65534; that needs root, which the test
// runs have.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/file_util.h"
#include "platform/ini_file.h"
#include "second_user.h"
#include "shared_folder_test.h"
#include "temp_dir.h"

using namespace platform;

namespace {

constexpr auto kAttackLimit = std::chrono::seconds(30);
// Rounds of writes: a race's victims are a few in a thousand writes.
constexpr int kRounds = 1000;      // one INI write and one save each
constexpr int kFlipRounds = 4000;  // one INI write each

// The other user, repeating one step until stopped (or kAttackLimit ran
// out); Stop tells how many steps it made.
class Attacker {
 public:
  Attacker(const std::function<void()>& setUp, const std::function<void()>& step) {
    int stop[2], count[2];
    if (::pipe(stop) != 0 || ::pipe(count) != 0) return;
    m_pid = ::fork();
    if (m_pid == 0) {
      ::close(stop[1]);
      ::close(count[0]);
      if (!qrvtest::BecomeOther()) ::_exit(99);
      setUp();
      const long started = 0;  // the first word says "running"
      if (::write(count[1], &started, sizeof started) != sizeof started) ::_exit(97);
      long steps = 0;
      const auto deadline = std::chrono::steady_clock::now() + kAttackLimit;
      for (;;) {
        step();
        ++steps;
        if (steps % 64 != 0) continue;
        pollfd p{stop[0], POLLIN, 0};
        if (::poll(&p, 1, 0) != 0 || std::chrono::steady_clock::now() >= deadline) break;
      }
      ::_exit(::write(count[1], &steps, sizeof steps) == sizeof steps ? 0 : 98);
    }
    ::close(stop[0]);
    ::close(count[1]);
    m_stop = stop[1];
    m_count = count[0];
    long started = -1;
    m_running = ::read(m_count, &started, sizeof started) == sizeof started && started == 0;
  }
  bool Running() const { return m_running; }
  ~Attacker() { Stop(); }

  long Stop() {
    if (m_pid <= 0) return m_steps;
    ::close(m_stop);
    if (::read(m_count, &m_steps, sizeof m_steps) != sizeof m_steps) m_steps = -1;
    ::close(m_count);
    if (qrvtest::WaitWithin(m_pid, 5000) != 0) m_steps = -1;
    m_pid = -1;
    return m_steps;
  }

 private:
  pid_t m_pid = -1;
  int m_stop = -1;
  int m_count = -1;
  long m_steps = 0;
  bool m_running = false;
};

std::vector<std::string> SortedNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

unsigned FileModeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0u;
}

class SharedFolderRace : public qrvtest::SharedFolderTest {
 protected:
  void SetUp() override {
    SharedFolderTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    m_mine = m_base.File("mine");
    ASSERT_EQ(::mkdir(m_mine.c_str(), 0700), 0);
  }

  std::string m_mine;  // this user's own folder, 0700
};

// His folder "work" in the shared folder and his link "swap" to our folder
// trade places (renameat2 RENAME_EXCHANGE) in a loop while we save into
// "work": every save lands in his folder or is refused, none in ours, and
// nothing is left in ours.
TEST_F(SharedFolderRace, AFolderSwappedWithALinkNeverTakesAWriteBehindTheLink) {
  const std::string ini = JoinPath(m_mine, "plant.ini");
  const std::string blx = JoinPath(m_mine, "plant.blx");
  const std::string iniBefore = "[Plant]\nName=A\n";
  WriteText(ini, iniBefore);
  WriteText(blx, "mine");
  const std::string work = JoinPath(m_shared, "work");
  const std::string swap = JoinPath(m_shared, "swap");
  Attacker attacker(
      [&] {
        ::mkdir(work.c_str(), 0777);
        ::symlink(m_mine.c_str(), swap.c_str());
      },
      [&] { ::renameat2(AT_FDCWD, work.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE); });
  ASSERT_TRUE(attacker.Running());
  const auto start = std::chrono::steady_clock::now();
  int refused = 0, written = 0;
  for (int round = 0; round < kRounds && std::chrono::steady_clock::now() - start < std::chrono::seconds(20); ++round) {
    for (bool done : {IniWriteString(JoinPath(work, "plant.ini"), "Plant", "Name", "B"),
                      WriteFileAtomic(JoinPath(work, "plant.blx"), "new", 3)}) {
      ++(done ? written : refused);
    }
  }
  const long swaps = attacker.Stop();
  ASSERT_GT(swaps, 0) << "the other user swapped nothing";
  EXPECT_EQ(ReadText(ini), iniBefore) << written << " written, " << refused << " refused";
  EXPECT_EQ(ReadText(blx), "mine");
  EXPECT_EQ(SortedNames(m_mine), (std::vector<std::string>{"plant.blx", "plant.ini"})) << "a temporary file stayed";
  EXPECT_EQ(written + refused, 2 * kRounds);
  EXPECT_GT(refused, 0) << "no write met the link: the race was not run";
}

// The last name flips between his link to a secret of ours and nothing:
// an INI write either refuses or makes a file of its own there, which never
// holds the secret, and the secret stays as it was.
TEST_F(SharedFolderRace, ALastNameFlippedToALinkNeverCopiesAFileOfOursToHim) {
  const std::string secret = JoinPath(m_mine, "secret.ini");
  const std::string secretText = "[Secret]\nPassword=hidden\n";
  WriteText(secret, secretText);
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  const std::string name = JoinPath(m_shared, "plant.ini");
  Attacker attacker([] {},
                    [&] {
                      ::symlink(secret.c_str(), name.c_str());
                      ::unlink(name.c_str());
                    });
  ASSERT_TRUE(attacker.Running());
  const auto start = std::chrono::steady_clock::now();
  int made = 0, refused = 0;
  for (int round = 0; round < kFlipRounds && std::chrono::steady_clock::now() - start < std::chrono::seconds(20);
       ++round) {
    if (!IniWriteString(name, "Plant", "Name", "B")) {
      ++refused;
      continue;
    }
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    ++made;
    const std::string text = ReadText(name);
    EXPECT_EQ(text.find("hidden"), std::string::npos) << "round " << round << " (mode " << std::oct << FileModeOf(name)
                                                      << "): " << text;
    ::unlink(name.c_str());  // ours: the sticky folder lets only us remove it
  }
  const long flips = attacker.Stop();
  ASSERT_GT(flips, 0) << "the other user flipped nothing";
  EXPECT_EQ(ReadText(secret), secretText) << made << " made, " << refused << " refused";
  EXPECT_EQ(FileModeOf(secret), 0600u);
  EXPECT_EQ(SortedNames(m_mine), std::vector<std::string>{"secret.ini"}) << "a temporary file stayed";
  EXPECT_GT(made + refused, 0);
}

}  // namespace

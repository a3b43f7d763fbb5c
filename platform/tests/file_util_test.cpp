/*
 * Checks path and text helpers, whole-file reads and replacing writes, mostly on real files in a
 * temporary folder, with the outcome read back from modes, folder listings and file text. A save
 * goes through three steps: Begin makes a temporary file beside the target, Write fills it and
 * Commit renames it over the target, so a writer that stops earlier leaves the old text. Other
 * writers are played by forked child processes. The umask and the environment belong to the whole
 * process, so a test that changes them can affect the tests after it.
 */
#include "platform/file_util.h"
#include "platform/file_replacement.h"

#include <signal.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "platform/paths.h"
#include "platform/text_util.h"
#include "platform/ini_file.h"
#include "temp_dir.h"
#include "unreadable_files.h"

using namespace platform;

TEST(FileUtil, PathParts) {
  struct Case {
    const char* a;
    const char* b;
    const char* joined;
  };
  // One slash ends up at the joint however many the two sides bring, and an empty side adds none.
  const Case cases[] = {{"/a", "b", "/a/b"}, {"/a/", "/b", "/a/b"}, {"/", "b", "/b"},
                        {"", "b", "b"},      {"a", "", "a"},        {"a//", "b/c", "a/b/c"}};
  for (const Case& c : cases) EXPECT_EQ(JoinPath(c.a, c.b), c.joined) << c.a << " + " << c.b;
  EXPECT_EQ(DirName("/a/b/c"), "/a/b");
  EXPECT_EQ(DirName("/a"), "/");
  EXPECT_EQ(DirName("a"), ".");
  EXPECT_EQ(DirName("/a/b/"), "/a");
  EXPECT_EQ(BaseName("/a/b.ini"), "b.ini");
  EXPECT_EQ(BaseName("b"), "b");
}

TEST(Paths, AbbreviatedPathKeepsTheNameAndAsManyLastFoldersAsFit) {
  // The limit is 30 characters. The home folder becomes ~ even in a path that fits, as in the
  // second case with its 27. A longer path keeps its first folder, then ... and as many last parts
  // as fit: /work/.../bin/Config/Empty.qrv is exactly 30, and build/ would make it 36.
  const struct {
    const char* path;
    const char* shown;
  } cases[] = {
      {"/tmp/a.qrv", "/tmp/a.qrv"},
      {"/home/ann/Projects/line.qrv", "~/Projects/line.qrv"},
      {"/work/wt/h47c/build/bin/Config/Empty.qrv", "/work/.../bin/Config/Empty.qrv"},
      // Another user's folder that starts like the home folder stays.
      {"/home/annex/projects/2026/line-3/plant.qrv", "/home/.../line-3/plant.qrv"},
      // A name too long for any folder beside it stands alone.
      {"/home/ann/a-very-long-project-name-for-the-line.qrv", "a-very-long-project-name-for-the-line.qrv"},
      {"/srv/x/a-long-project-name-of-the-line.qrv", "a-long-project-name-of-the-line.qrv"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::AbbreviatedPath(c.path, 30, "/home/ann"), c.shown) << c.path;
}

TEST(FileUtil, AtomicWriteReplacesWholeAndLeavesNoTemp) {
  TempDir dir;
  const std::string path = dir.File("f.bin");
  ASSERT_TRUE(WriteFileAtomic(path, "first", 5));
  // Shorter than the first text, so a file overwritten in place without being cut would still show
  // the rest of "first".
  ASSERT_TRUE(WriteFileAtomic(path, std::vector<std::uint8_t>{'x'}, nullptr, 0600));
  EXPECT_EQ(ReadText(path), "x");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++entries;
  EXPECT_EQ(entries, 1);
}

namespace {
// Returns 0 when stat fails, which matches no expected mode in the table below, so a missing file
// fails the check.
unsigned ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0u;
}
}  // namespace

TEST(FileUtil, NewFilesFollowTheUmaskRewritesKeepTheModeSecretsStayOwnerOnly) {
  struct Case {
    const char* what;
    mode_t umask;
    int existingMode;  // -1: no file yet
    unsigned mode;
    unsigned expected;
  };
  // With kKeepOrUmaskMode a new file gets 0666 less the umask (022 gives 0644, 002 gives 0664),
  // while an existing file keeps its mode whatever the umask. An explicit 0600 wins over both.
  const Case cases[] = {
      {"new, umask 022", 022, -1, kKeepOrUmaskMode, 0644},
      {"new, umask 077", 077, -1, kKeepOrUmaskMode, 0600},
      {"new, umask 002", 002, -1, kKeepOrUmaskMode, 0664},
      {"chmod 600 kept under umask 022", 022, 0600, kKeepOrUmaskMode, 0600},
      {"chmod 644 kept under umask 077", 077, 0644, kKeepOrUmaskMode, 0644},
      {"secret over a 0644 file", 022, 0644, 0600, 0600},
      {"new secret, umask 000", 000, -1, 0600, 0600},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = dir.File("plant.qrv");
    if (c.existingMode >= 0) {
      WriteText(path, "old");
      // chmod is not subject to the umask, so the starting mode is exact.
      ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(c.existingMode)), 0);
    }
    // Set just around the write and put back before the ASSERT, which may leave the test early.
    const mode_t old = ::umask(c.umask);
    const bool written = WriteFileAtomic(path, "new", 3, nullptr, c.mode);
    ::umask(old);
    ASSERT_TRUE(written) << c.what;
    EXPECT_EQ(ModeOf(path), c.expected) << c.what;
    EXPECT_EQ(ReadText(path), "new") << c.what;
  }
}

TEST(FileUtil, FailuresAreReported) {
  TempDir dir;
  std::string error;
  // The save does not make missing parent folders; it fails and names the path.
  EXPECT_FALSE(WriteFileAtomic(dir.File("no/such/f"), "x", 1, &error));
  EXPECT_NE(error.find("no/such/f"), std::string::npos);
  EXPECT_FALSE(ReadFileBytes(dir.File("missing"), &error));
  EXPECT_FALSE(FileExists(dir.Path()));
  EXPECT_TRUE(DirectoryExists(dir.Path()));
}

namespace {
// Sorted because directory_iterator promises no order and the tests compare whole lists.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A writer in a child process that has written part of its temporary file
// and then waits; the parent decides its end.
pid_t StartHalfSave(const std::string& path, int holdMs) {
  // The pipe tells the parent when the half is written: the child sends one byte after Write has
  // succeeded, and the parent returns only after its read ends.
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    FileReplacement half;
    // A step that fails ends the child before the byte is sent. _exit is used so that the child
    // does not run the exit work of the test program it was forked from.
    if (!half.Begin(path, kKeepOrUmaskMode) || !half.Write("half", 4) || ::write(ready[1], "r", 1) != 1) ::_exit(1);
    // A negative holdMs never commits: the child sleeps until it is killed. Otherwise it commits
    // after the delay and exits with 0, or with 2 when Commit fails.
    if (holdMs < 0) {
      for (;;) ::pause();
    }
    ::usleep(static_cast<useconds_t>(holdMs) * 1000);
    ::_exit(half.Commit() ? 0 : 2);
  }
  ::close(ready[1]);
  char byte = 0;
  // The parent's own write end has to be closed by now; with it open, this read would wait forever
  // for a child that died early instead of seeing the end of the pipe.
  const bool started = ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
  return started ? child : -1;
}
}  // namespace

TEST(FileUtil, TheNextSaveRemovesATemporaryFileLeftBehind) {
  struct Case {
    const char* what;
    bool killWriter;  // else a stray file of the temporary name, as an older run left it
  };
  for (const Case& c : {Case{"writer killed mid-save", true}, Case{"file left by an older run", false}}) {
    TempDir dir;
    const std::string path = dir.File("plant.qrv");
    WriteText(path, "old");
    if (c.killWriter) {
      // SIGKILL leaves the child no chance to clean up, and waitpid makes sure it is gone before
      // the next save starts.
      const pid_t child = StartHalfSave(path, -1);
      ASSERT_GT(child, 0) << c.what;
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
    } else {
      // This name lacks the six random characters that FileReplacement's names end in; a save has
      // to remove this form too.
      std::FILE* stray = std::fopen(dir.File(".plant.qrv.tmp").c_str(), "w");
      ASSERT_TRUE(stray);
      std::fputs("half", stray);
      std::fclose(stray);
    }
    EXPECT_EQ(Names(dir.Path()).size(), 2u) << c.what;
    EXPECT_EQ(ReadText(path), "old") << c.what << ": the target is never torn";
    ASSERT_TRUE(WriteFileAtomic(path, "new", 3)) << c.what;
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"plant.qrv"}) << c.what;
    EXPECT_EQ(ReadText(path), "new") << c.what;
  }
}

TEST(FileUtil, ASaveBesideAnotherWritersSaveNeitherWaitsNorRemovesAnythingOfIt) {
  TempDir dir;
  const std::string path = dir.File("plant.qrv");
  WriteText(path, "old");
  // The child commits about 300 ms after its half is written, so a save that waited for it would
  // miss the limit of 250 ms below.
  const pid_t child = StartHalfSave(path, 300);
  ASSERT_GT(child, 0);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(WriteFileAtomic(path, "mine", 4));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250))
      << "the save waited for the other writer";
  EXPECT_EQ(ReadText(path), "mine");
  int status = 0;
  // Status 0 means that the child's Commit still found its temporary file; had the save above
  // removed it, the rename would have failed and the status been 2.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other writer's file was taken from it";
  EXPECT_EQ(ReadText(path), "half") << "the rename that comes last wins";
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"plant.qrv"});
}

TEST(FileUtil, TemporaryNamesCannotBeForetold) {
  TempDir dir;
  const std::string path = dir.File("plant.qrv");
  // Both stay open on one target without a commit, so two temporary files exist at the same time
  // and must not share a name.
  FileReplacement a, b;
  ASSERT_TRUE(a.Begin(path, kKeepOrUmaskMode));
  ASSERT_TRUE(b.Begin(path, kKeepOrUmaskMode));
  const std::string first = a.TempPath(), second = b.TempPath();
  EXPECT_NE(first, second);
  const std::regex form(R"(\.plant\.qrv\.tmp\.[A-Za-z0-9]{6})");
  for (const std::string& temp : {first, second}) {
    // The temporary file must be in the target's own folder, because a rename replaces a file in
    // one step only within one file system.
    EXPECT_EQ(DirName(temp), dir.Path());
    EXPECT_TRUE(std::regex_match(BaseName(temp), form)) << temp;
  }
  EXPECT_EQ(Names(dir.Path()).size(), 2u) << "the second temporary file took nothing of the first";
}

TEST(FileUtil, AFailedSaveLeavesNoTemporaryFile) {
  TempDir dir;
  // A folder in the target's place: the rename fails.
  ASSERT_TRUE(MakeDirectories(dir.File("plant.qrv")));
  std::string error;
  // The failure comes at the rename, when the temporary file has already been written, so the save
  // has to remove it on this path as well.
  EXPECT_FALSE(WriteFileAtomic(dir.File("plant.qrv"), "new", 3, &error));
  EXPECT_NE(error.find("plant.qrv"), std::string::npos);
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"plant.qrv"});
}

TEST(FileUtil, MakeDirectories) {
  TempDir dir;
  const std::string deep = dir.File("a/b/c");
  EXPECT_TRUE(MakeDirectories(deep));
  EXPECT_TRUE(DirectoryExists(deep));
  // A folder that is already there counts as success.
  EXPECT_TRUE(MakeDirectories(deep));
  WriteText(dir.File("file"), "x");
  EXPECT_FALSE(MakeDirectories(dir.File("file/sub")));
}

TEST(Paths, ProgramFolderIsTheRealExecutable) {
  const std::string exe = ProgramPath();
  // Tied to the name of the test binary: renaming that program breaks this check.
  EXPECT_EQ(BaseName(exe), "platform_tests");
  EXPECT_EQ(ProgramFolder(), DirName(exe));
  EXPECT_TRUE(FileExists(exe));
}

// The QRV_ variables name the folders as they stand. The XDG_ ones get a subfolder added for the
// configuration but not for the data. With neither set, both folders come from HOME. Each group is
// unset before the next is tried.
TEST(Paths, EnvironmentOverrides) {
  TempDir dir;
  ::setenv("QRV_CONFIG_HOME", dir.File("cfg").c_str(), 1);
  ::setenv("QRV_DATA_HOME", dir.File("data").c_str(), 1);
  EXPECT_EQ(UserConfigFolder(), dir.File("cfg"));
  EXPECT_EQ(AllUsersDataFolder(), dir.File("data"));
  ::unsetenv("QRV_CONFIG_HOME");
  ::unsetenv("QRV_DATA_HOME");
  ::setenv("XDG_CONFIG_HOME", dir.File("xdg").c_str(), 1);
  ::setenv("XDG_DATA_HOME", dir.File("xdgdata").c_str(), 1);
  EXPECT_EQ(UserConfigFolder(), dir.File("xdg/quorvin"));
  EXPECT_EQ(AllUsersDataFolder(), dir.File("xdgdata"));
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // Copied because the setenv below may change the storage that getenv points to.
  const std::string savedHome = home ? home : "";
  ::setenv("HOME", dir.Path().c_str(), 1);
  EXPECT_EQ(UserConfigFolder(), dir.File(".config/quorvin"));
  EXPECT_EQ(AllUsersDataFolder(), dir.File(".local/share"));
  if (home) ::setenv("HOME", savedHome.c_str(), 1);
}

TEST(Paths, WritableProgramSubfolder) {
  // The build's program folder is writable, so the folder beside it is used.
  EXPECT_EQ(WritableProgramSubfolder("Config"), JoinPath(ProgramFolder(), "Config"));
}

TEST(TextUtil, CaseAndTrim) {
  EXPECT_TRUE(EqualsNoCase("Settings", "SETTINGS"));
  EXPECT_FALSE(EqualsNoCase("a", "ab"));
  // In plain byte order the capital B would come before the a.
  EXPECT_LT(CompareNoCase("apple", "Banana"), 0);
  EXPECT_GT(CompareNoCase("b", "A"), 0);
  EXPECT_EQ(CompareNoCase("abc", "ABC"), 0);
  EXPECT_LT(CompareNoCase("ab", "abc"), 0);
  // Only ASCII letters change; the two UTF-8 bytes at the end pass through as they are.
  EXPECT_EQ(ToUpperAscii("kq-40\xC3\xA9"), "KQ-40\xC3\xA9");
  EXPECT_EQ(ToLowerAscii("KQ"), "kq");
  EXPECT_EQ(Trim(" \t\r\n x y \n"), "x y");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(FormatC("%d-%s-%.2f", 7, "x", 1.5), "7-x-1.50");
  // A text this long must not be cut to a fixed buffer.
  EXPECT_EQ(FormatC("%s", std::string(1000, 'q').c_str()).size(), 1000u);
}

// A named pipe, a device and a file without end, opened as a user's file:
// refused at once with the reason, and nothing waits or fills memory.
TEST(FileUtil, WhatIsNoFileOrTooLargeIsRefusedAtOnceWithItsReason) {
  TempDir dir;
  auto cases = MakeUnreadableFiles(dir.Path(), "project", ".ini");
  const std::string huge = dir.File("huge.ini");
  {
    const int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, (off_t{1} << 40)), 0);  // a terabyte, sparse
    ::close(fd);
  }
  // 16777216 bytes is 16 MiB, the bound that applies when the caller of ReadFileBytes gives none.
  cases.push_back({"huge", huge, "it is larger than a file of this kind can be (16777216 bytes at most)"});
  cases.push_back({"folder", dir.Path(), "it is a folder, not a file"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    std::string error;
    std::optional<std::vector<std::uint8_t>> bytes;
    // The time is part of the check: opening a pipe that has no writer normally blocks, and
    // reading a file without end never finishes.
    EXPECT_LT(TimeRead([&] { bytes = ReadFileBytes(c.path, &error); }), kRefusalBound);
    EXPECT_FALSE(bytes);
    // rfind from position 0 asks only whether the message starts with this text; more may follow
    // it.
    EXPECT_EQ(error.rfind("cannot open " + c.path + ": " + c.why, 0), 0u) << error;
    // A format that sets its own bound names it.
    if (std::string(c.kind) == "endless") {
      EXPECT_FALSE(ReadFileBytes(c.path, &error, 100));
      EXPECT_EQ(error, "cannot open " + c.path + ": it is larger than a file of this kind can be (100 bytes at most)");
    }
    std::optional<std::string> value;
    EXPECT_LT(TimeRead([&] { value = IniRead(c.path, "S", "K"); }), kRefusalBound);
    EXPECT_FALSE(value);
    bool written = true;
    EXPECT_LT(TimeRead([&] { written = IniWriteString(c.path, "S", "K", "v"); }),
              kRefusalBound);
    EXPECT_FALSE(written);
  }
  // What was refused is still what it was.
  struct stat st {};
  // lstat looks at the entry itself, so a regular file renamed over the pipe or the link would
  // show here; stat would follow the link to the device.
  ASSERT_EQ(::lstat(dir.File("project-pipe.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ASSERT_EQ(::lstat(dir.File("project-device.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::stat(huge.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, off_t{1} << 40);
}

TEST(FileUtil, AFileOfExactlyTheBoundIsRead) {
  TempDir dir;
  WriteText(dir.File("f"), "12345");
  // The bound is the largest size allowed: five bytes pass with 5 and fail with 4.
  EXPECT_TRUE(ReadFileBytes(dir.File("f"), nullptr, 5));
  std::string error;
  EXPECT_FALSE(ReadFileBytes(dir.File("f"), &error, 4));
  EXPECT_EQ(error, "cannot open " + dir.File("f") + ": it is larger than a file of this kind can be (4 bytes at most)");
}

// A file its owner made read-only (root's own too) is not replaced by a
// save or an INI write: refused, with the reason, and left as it was.
TEST(FileUtil, AFileMadeReadOnlyIsRefusedAndKept) {
  TempDir dir;
  const std::string path = dir.File("plant.ini");
  WriteText(path, "[S]\nK=old\n");
  // A rename needs write permission for the folder, not for the file it replaces, so this mode
  // alone would not stop a replacing save; the refusal has to be a check of its own.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  struct Case {
    const char* what;
    std::function<bool(std::string*)> write;
  } cases[] = {
      {"whole file", [&](std::string* error) { return WriteFileAtomic(path, "new", 3, error); }},
      {"whole file of a fixed mode", [&](std::string* error) { return WriteFileAtomic(path, "new", 3, error, 0600); }},
      {"INI key", [&](std::string*) { return IniWriteString(path, "S", "K", "new"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The reason and errno are cleared so that each case has to set them itself and cannot pass on
    // what the case before left.
    ClearWriteRefusal();
    std::string error;
    errno = 0;
    EXPECT_FALSE(c.write(&error));
    // Checked before ReadText and stat, which may change errno.
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(LastWriteRefusal(), "the file is read-only");
    // The INI case has no error parameter and leaves this text empty; its reason shows only in
    // errno and LastWriteRefusal.
    if (!error.empty()) {
      EXPECT_EQ(error, "cannot save " + path + ": the file is read-only");
    }
    EXPECT_EQ(ReadText(path), "[S]\nK=old\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
  }
  // Made writable again, it is written as before.
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  EXPECT_TRUE(IniWriteString(path, "S", "K", "new"));
  EXPECT_EQ(ReadText(path), "[S]\nK=new\n");
}

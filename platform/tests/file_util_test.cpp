#include "platform/file_util.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/paths.h"
#include "platform/text_util.h"
#include "temp_dir.h"

using namespace platform;

TEST(FileUtil, PathParts) {
  struct Case {
    const char* a;
    const char* b;
    const char* joined;
  };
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

TEST(FileUtil, AtomicWriteReplacesWholeAndLeavesNoTemp) {
  TempDir dir;
  const std::string path = dir.File("f.bin");
  ASSERT_TRUE(WriteFileAtomic(path, "first", 5));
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
      ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(c.existingMode)), 0);
    }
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
  EXPECT_FALSE(WriteFileAtomic(dir.File("no/such/f"), "x", 1, &error));
  EXPECT_NE(error.find("no/such/f"), std::string::npos);
  EXPECT_FALSE(ReadFileBytes(dir.File("missing"), &error));
  EXPECT_FALSE(FileExists(dir.Path()));
  EXPECT_TRUE(DirectoryExists(dir.Path()));
}

TEST(FileUtil, MakeDirectories) {
  TempDir dir;
  const std::string deep = dir.File("a/b/c");
  EXPECT_TRUE(MakeDirectories(deep));
  EXPECT_TRUE(DirectoryExists(deep));
  EXPECT_TRUE(MakeDirectories(deep));
  WriteText(dir.File("file"), "x");
  EXPECT_FALSE(MakeDirectories(dir.File("file/sub")));
}

TEST(Paths, ProgramFolderIsTheRealExecutable) {
  const std::string exe = ProgramPath();
  EXPECT_EQ(BaseName(exe), "platform_tests");
  EXPECT_EQ(ProgramFolder(), DirName(exe));
  EXPECT_TRUE(FileExists(exe));
}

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
  EXPECT_LT(CompareNoCase("apple", "Banana"), 0);
  EXPECT_GT(CompareNoCase("b", "A"), 0);
  EXPECT_EQ(CompareNoCase("abc", "ABC"), 0);
  EXPECT_LT(CompareNoCase("ab", "abc"), 0);
  EXPECT_EQ(ToUpperAscii("kq-40\xC3\xA9"), "KQ-40\xC3\xA9");
  EXPECT_EQ(ToLowerAscii("KQ"), "kq");
  EXPECT_EQ(Trim(" \t\r\n x y \n"), "x y");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(FormatC("%d-%s-%.2f", 7, "x", 1.5), "7-x-1.50");
  EXPECT_EQ(FormatC("%s", std::string(1000, 'q').c_str()).size(), 1000u);
}

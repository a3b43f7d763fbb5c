// A save through a symbolic link of the user's own lands in the file the link
// names and keeps the link, whichever writer saves and however the link is
// made; the file keeps its mode and no temporary file stays anywhere.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/file_util.h"
#include "platform/ini_file.h"
#include "temp_dir.h"

using namespace platform;

namespace {

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string LinkText(const std::string& path) {
  char buffer[4096];
  const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
  return n < 0 ? std::string("<no link>") : std::string(buffer, static_cast<std::size_t>(n));
}

TEST(OwnLinkWrite, TheSaveLandsInTheFileTheLinkNamesAndTheLinkStays) {
  struct Shape {
    const char* what;
    // Made in the folders "a" and "b"; the name written, the file it reaches
    // and the links that must stay as they are (name, text).
    std::string written;
    std::string target;
    std::vector<std::pair<std::string, std::string>> links;
    bool targetExists = true;
  };
  TempDir dir;
  const std::string a = dir.File("a"), b = dir.File("b");
  const Shape shapes[] = {
      {"a relative link beside its file", "a/link.dat", "a/target.dat", {{"a/link.dat", "target.dat"}}},
      {"an absolute link to another folder", "a/link.dat", "b/target.dat", {{"a/link.dat", b + "/target.dat"}}},
      {"a link to a link", "a/link.dat", "b/target.dat",
       {{"a/link.dat", "../b/second.dat"}, {"b/second.dat", "target.dat"}}},
      {"a link to a folder on the way", "a/sub/target.dat", "b/target.dat", {{"a/sub", b}}},
      {"a link to a file not made yet", "a/link.dat", "b/target.dat", {{"a/link.dat", "../b/target.dat"}}, false},
  };
  struct Writer {
    const char* what;
    std::function<bool(const std::string&)> write;
    std::string before, after;
  };
  const Writer writers[] = {
      {"WriteFileAtomic", [](const std::string& p) { return WriteFileAtomic(p, "new", 3); }, "old", "new"},
      {"IniWriteString", [](const std::string& p) { return IniWriteString(p, "Plant", "Name", "B"); },
       "[Plant]\nName=A\n", "[Plant]\nName=B\n"},
      {"IniDeleteSection", [](const std::string& p) { return IniDeleteSection(p, "Plant"); }, "[Plant]\nName=A\n",
       ""},
  };
  for (const Shape& s : shapes) {
    for (const Writer& w : writers) {
      const std::string what = std::string(s.what) + ", " + w.what;
      std::filesystem::remove_all(a);
      std::filesystem::remove_all(b);
      ASSERT_TRUE(MakeDirectories(a) && MakeDirectories(b));
      const std::string target = dir.File(s.target);
      if (s.targetExists) {
        WriteText(target, w.before);
        ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
      }
      for (const auto& [name, text] : s.links) ASSERT_EQ(::symlink(text.c_str(), dir.File(name).c_str()), 0) << what;

      EXPECT_TRUE(w.write(dir.File(s.written))) << what;
      // Deleting from a file not made yet makes none.
      EXPECT_EQ(ReadText(target), !s.targetExists && w.after.empty() ? "<missing>" : w.after) << what;
      for (const auto& [name, text] : s.links) EXPECT_EQ(LinkText(dir.File(name)), text) << what << ": " << name;
      if (s.targetExists) {
        struct stat st {};
        ASSERT_EQ(::lstat(target.c_str(), &st), 0) << what;
        EXPECT_EQ(st.st_mode & 07777, 0640u) << what << ": the file keeps its mode";
      }
      for (const std::string& folder : {a, b}) {
        for (const std::string& n : Names(folder)) EXPECT_EQ(n.find(".tmp"), std::string::npos) << what << ": " << n;
      }
    }
  }
}

}  // namespace

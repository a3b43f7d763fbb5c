// The four recent files: order, moves, the fifth dropping off, menu texts
// and their keys in Brellix.ini.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "brellix/core/shell/recent_files.h"

namespace {

using blx::shell::RecentFiles;
using Paths = std::vector<std::string>;

// Gives each test a fresh directory, so that the ini file one test saves is not loaded by another.
class RecentFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/blx_recent_XXXXXX";
    m_dir = ::mkdtemp(pattern);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }
  std::string Ini() const { return m_dir + "/Brellix.ini"; }
  // Returns the whole file, so that a test can check the keys as written and not only as the class
  // reads them back.
  std::string Text() const {
    std::ifstream in(Ini());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string m_dir;
};

TEST_F(RecentFilesTest, NewestFirstAtMostFour) {
  struct Step {
    const char* add;
    Paths after;
  };
  // All steps work on one list, so each expected result builds on the row before. Adding e to d,
  // c, a, b puts it in front and pushes out b, the oldest. An empty path changes nothing.
  const Step steps[] = {
      {"/p/a.blx", {"/p/a.blx"}},
      {"/p/b.blx", {"/p/b.blx", "/p/a.blx"}},
      {"/p/a.blx", {"/p/a.blx", "/p/b.blx"}},  // listed already: moves to the front
      {"/p/c.blx", {"/p/c.blx", "/p/a.blx", "/p/b.blx"}},
      {"/p/d.blx", {"/p/d.blx", "/p/c.blx", "/p/a.blx", "/p/b.blx"}},
      {"/p/e.blx", {"/p/e.blx", "/p/d.blx", "/p/c.blx", "/p/a.blx"}},  // the fifth drops off
      {"", {"/p/e.blx", "/p/d.blx", "/p/c.blx", "/p/a.blx"}},
  };
  RecentFiles recent;
  for (const Step& step : steps) {
    recent.Add(step.add);
    EXPECT_EQ(recent.Paths(), step.after) << step.add;
  }
  // Removing an entry from the middle closes the gap and keeps the order of the others.
  recent.Remove("/p/d.blx");
  EXPECT_EQ(recent.Paths(), (Paths{"/p/e.blx", "/p/c.blx", "/p/a.blx"}));
}

TEST_F(RecentFilesTest, KeptInTheIniFile) {
  RecentFiles recent;
  // The path added last is the newest, so it is saved as File1 and the first one as File2.
  for (const char* path : {"/p/a.blx", "/p/b & c.blx"}) recent.Add(path);
  ASSERT_TRUE(recent.Save(Ini()));
  const std::string text = Text();
  EXPECT_NE(text.find("[Recent File List]"), std::string::npos) << text;
  EXPECT_NE(text.find("File1=/p/b & c.blx"), std::string::npos) << text;
  EXPECT_NE(text.find("File2=/p/a.blx"), std::string::npos) << text;

  RecentFiles back;
  back.Load(Ini());
  EXPECT_EQ(back.Paths(), (Paths{"/p/b & c.blx", "/p/a.blx"}));
  // In a menu a single ampersand marks the shortcut key, as in "&1", so one inside the path is
  // doubled to be shown. The file and the list keep it single.
  EXPECT_EQ(back.MenuText(0), "&1 /p/b && c.blx");
  EXPECT_EQ(back.MenuText(1), "&2 /p/a.blx");
  // An index past the end or below zero gives an empty text, so a caller may ask for a slot that
  // is not filled.
  EXPECT_EQ(back.MenuText(2), "");
  EXPECT_EQ(back.MenuText(-1), "");
}

TEST_F(RecentFilesTest, GapsAndRepeatsInTheFileAreSkipped) {
  // File2 is empty and File3 repeats File1, so both are passed over and File4 moves up to second
  // place. File5 is not taken although the list still has room, as only four keys count.
  std::ofstream(Ini()) << "[Recent File List]\nFile1=/p/a.blx\nFile2=\nFile3=/p/a.blx\nFile4=/p/z.blx\nFile5=/p/y.blx\n";
  RecentFiles recent;
  recent.Load(Ini());
  EXPECT_EQ(recent.Paths(), (Paths{"/p/a.blx", "/p/z.blx"}));
  RecentFiles missing;
  // A file that does not exist loads as an empty list.
  missing.Load(m_dir + "/none.ini");
  EXPECT_TRUE(missing.Paths().empty());
}

}  // namespace

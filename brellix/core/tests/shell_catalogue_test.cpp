/*
 * Checks how interface and message texts are looked up by number, filled with arguments and taken
 * from the file for a language. The formatter is tried alone on literal strings. The lookups and
 * the choice of file run against a small ini file that the fixture writes to a temporary directory
 * before each test and removes afterwards.
 */
#include "brellix/core/shell/catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace blx::shell {
namespace {

// Arguments are used up from left to right: a %s without one left becomes empty, and spare
// arguments are dropped. Other specifiers such as %d stay as written and take no argument. In
// "%%s" the pair is read first and gives one percent sign, so the s after it is plain text and "A"
// goes unused.
TEST(Catalogue, FormatterReplacesOnlyStringPlaceholders) {
  struct Case {
    std::string text;
    std::vector<std::string> args;
    std::string expected;
  };
  const Case cases[] = {
      {"Group %s exists.", {"G1"}, "Group G1 exists."},
      {"%s of %s", {"A", "B"}, "A of B"},
      {"%s of %s", {"A"}, "A of "},
      {"%s", {}, ""},
      {"100%% done", {}, "100% done"},
      {"%d %x %n %p %", {"A"}, "%d %x %n %p %"},
      {"%s%s%s", {"1", "2"}, "12"},
      {"%%s", {"A"}, "%s"},
      {"", {"A"}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatCatalogueText(c.text, c.args), c.expected) << c.text;
}

class CatalogueFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so the tests of this fixture do not share a directory;
    // the fallback test relies on finding no BLXUI_CHS.ini at its start.
    m_dir = std::filesystem::temp_directory_path() /
            ("blx_catalogue_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_dir);
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a catalogue reads it.
    std::ofstream(m_dir / "BLXUI.ini") << "[UIStr]\nStr97=Project\nStr3=Name %s\nStr4=%s to %s\n"
                                         "Str5=50%%\n[MsgStr]\nStr1=%s is missing.\nStr2=100%% done\n"
                                         "Str3=%s and %s\nStr4=Bad %d %s\n";
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }
  std::filesystem::path m_dir;
};

TEST_F(CatalogueFile, LookupsOfBothKinds) {
  TextCatalogue cat((m_dir / "BLXUI.ini").string());
  EXPECT_EQ(cat.UiText(97), "Project");
  EXPECT_EQ(cat.UiText(3), "Name %s");            // no argument: as read
  EXPECT_EQ(cat.UiText(3, "A"), "Name A");
  EXPECT_EQ(cat.UiText(4, "A", "B"), "A to B");
  EXPECT_EQ(cat.UiText(4, "", "B"), "%s to %s");  // only the second: unformatted
  // Without an argument an interface text skips the formatter, so its doubled percent sign stays;
  // message 2 below goes through it and shows one.
  EXPECT_EQ(cat.UiText(5), "50%%");
  EXPECT_EQ(cat.UiText(200), "");
  EXPECT_EQ(cat.UiTextOr(200, "Project"), "Project");
  EXPECT_EQ(cat.MessageText(1, "Group1"), "Group1 is missing.");
  EXPECT_EQ(cat.MessageText(2), "100% done");      // formatted also without arguments
  EXPECT_EQ(cat.MessageText(3, "A", "B"), "A and B");
  EXPECT_EQ(cat.MessageText(3, "A"), "A and ");
  // The %d is left alone and does not use up "A", which goes to the %s after it.
  EXPECT_EQ(cat.MessageText(4, "A"), "Bad %d A");
  EXPECT_EQ(cat.MessageText(90), "");
  EXPECT_EQ(TextCatalogue().UiText(97), "");
}

TEST_F(CatalogueFile, MissingLanguageFileFallsBackToEnglish) {
  // Only the default file exists at this point, so 2052 gets it; the same call changes its answer
  // once BLXUI_CHS.ini is there, while 1028 and 1033 still get the default.
  EXPECT_EQ(ChooseUiTextFile(m_dir.string(), 2052), (m_dir / "BLXUI.ini").string());
  std::ofstream(m_dir / "BLXUI_CHS.ini") << "[UIStr]\nStr97=X\n";
  EXPECT_EQ(ChooseUiTextFile(m_dir.string(), 2052), (m_dir / "BLXUI_CHS.ini").string());
  EXPECT_EQ(ChooseUiTextFile(m_dir.string(), 1028), (m_dir / "BLXUI.ini").string());
  EXPECT_EQ(ChooseUiTextFile(m_dir.string(), 1033), (m_dir / "BLXUI.ini").string());
}

}  // namespace
}  // namespace blx::shell

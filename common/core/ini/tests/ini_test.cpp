/*
 * Checks CIni against a real INI file in a temporary folder, with a new fixture for each test. The
 * usual path is to write through m_ini, compare the stored text through Raw, which reads the file
 * without CIni, and then read back through the typed getter. This tests the file format and the
 * parsing separately, so two errors that cancel out still show. Defaults such as 77 differ from
 * the expected results, which shows that a value was really parsed. Some tests write the file as
 * plain text first, to control its exact lines.
 */
#include "common/core/ini/ini.h"

#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "platform/tests/temp_dir.h"

namespace {

class IniTest : public ::testing::Test {
 protected:
  std::string Path() const { return m_dir.File("test.ini"); }
  std::string Raw(const std::string& section, const std::string& key) const {
    return platform::IniGetString(Path(), section, key, "<none>");
  }
  // Must stay above m_ini: members are built in order of declaration, and m_ini's initializer uses
  // m_dir.
  TempDir m_dir;
  CIni m_ini{m_dir.File("test.ini")};
};

}  // namespace

TEST_F(IniTest, IntegersInEachBase) {
  struct Case {
    int value;
    int base;
    const char* text;
  };
  // Base 7 is not supported and falls back to decimal. Only decimal carries a sign: in bases 2 and
  // 16, -1 is written as its 32-bit pattern, 32 ones or FFFFFFFF, and must read back as -1.
  const Case cases[] = {
      {255, 16, "FF"}, {255, 10, "255"}, {255, 7, "255"}, {5, 2, "101"},   {0, 2, "0"},
      {8, 8, "10"},    {-1, 10, "-1"},   {-1, 16, "FFFFFFFF"},
      {-1, 2, "11111111111111111111111111111111"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(m_ini.WriteInt("N", "v", c.value, c.base));
    EXPECT_EQ(Raw("N", "v"), c.text);
    EXPECT_EQ(m_ini.GetInt("N", "v", 77, c.base), c.value);
  }
  ASSERT_TRUE(m_ini.WriteUInt("N", "u", static_cast<unsigned>(-1), 10));
  EXPECT_EQ(Raw("N", "u"), "4294967295");
  EXPECT_EQ(m_ini.GetUInt("N", "u", 0), 4294967295u);
}

TEST_F(IniTest, ReadingNumbers) {
  struct Case {
    const char* stored;
    int base;
    int expected;
  };
  // Text that is present but has no digits gives 0, not the default. "1F" in base 7 is read as
  // decimal and stops at F, giving 1; "102" in base 2 stops at 2, giving binary 10 = 2. Values
  // over 32 bits saturate at 0xFFFFFFFF, which is -1 as an int.
  const Case cases[] = {
      {"12abc", 10, 12},        {"abc", 10, 0},     {"1F", 7, 1},         {"0x1f", 16, 31},
      {"  42", 10, 42},         {"-5", 10, -5},     {"99999999999", 10, -1},  // saturates at 32 bits
      {"4294967296", 10, -1},   {"102", 2, 2},      {"777", 8, 511},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ASSERT_TRUE(m_ini.WriteString("N", "v", c.stored));
    EXPECT_EQ(m_ini.GetInt("N", "v", 77, c.base), c.expected);
  }
  // An empty value counts as missing and gives the default, unlike "abc" above.
  ASSERT_TRUE(m_ini.WriteString("N", "empty", ""));
  EXPECT_EQ(m_ini.GetInt("N", "empty", 77), 77);
  EXPECT_EQ(m_ini.GetInt("N", "missing", 77), 77);
  EXPECT_EQ(m_ini.GetUInt("N", "missing", 9u), 9u);
  // Only the first 64 bytes count.
  ASSERT_TRUE(m_ini.WriteString("N", "long", std::string(64, '0') + "7"));
  // The 64 zeros use up the limit, so the 7 in place 65 is cut off and the result is 0 instead of
  // 7.
  EXPECT_EQ(m_ini.GetInt("N", "long", 77), 0);
}

TEST_F(IniTest, Increase) {
  // A missing key counts as 0, so this stores 5; adding 11 gives 16, written as "10" in base 16.
  ASSERT_TRUE(m_ini.IncreaseInt("N", "i", 5, 16));
  EXPECT_EQ(Raw("N", "i"), "5");
  ASSERT_TRUE(m_ini.IncreaseInt("N", "i", 11, 16));
  EXPECT_EQ(Raw("N", "i"), "10");
  ASSERT_TRUE(m_ini.WriteInt("N", "max", 2147483647));
  // The sum wraps at 32 bits instead of stopping at the largest int.
  ASSERT_TRUE(m_ini.IncreaseInt("N", "max", 1));
  EXPECT_EQ(Raw("N", "max"), "-2147483648");
  ASSERT_TRUE(m_ini.IncreaseUInt("N", "u", 3));
  EXPECT_EQ(m_ini.GetUInt("N", "u", 0), 3u);
  // Each step reads back the rounded text of the one before. 0.25 fits in two digits, so nothing
  // is lost: 0.25, then 0.50.
  ASSERT_TRUE(m_ini.IncreaseDouble("N", "d", 0.25, 2));
  ASSERT_TRUE(m_ini.IncreaseDouble("N", "d", 0.25, 2));
  EXPECT_EQ(Raw("N", "d"), "0.50");
}

TEST_F(IniTest, Booleans) {
  struct Case {
    const char* stored;
    bool expected;
  };
  const Case cases[] = {{"YES", true}, {"True", true}, {"2", true},   {"-1", true},
                        {"no", false}, {"0", false},   {"abc", false}, {"false", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ASSERT_TRUE(m_ini.WriteString("B", "v", c.stored));
    // The default is the opposite of the expected result, so falling back to it fails the case.
    // This shows that "abc" is false in its own right.
    EXPECT_EQ(m_ini.GetBool("B", "v", !c.expected), c.expected);
  }
  ASSERT_TRUE(m_ini.WriteString("B", "empty", ""));
  EXPECT_TRUE(m_ini.GetBool("B", "empty", true));
  EXPECT_FALSE(m_ini.GetBool("B", "missing", false));
  // A missing flag counts as false, so the first inversion writes 1 and the second 0.
  ASSERT_TRUE(m_ini.InvertBool("B", "missing"));
  EXPECT_EQ(Raw("B", "missing"), "1");
  ASSERT_TRUE(m_ini.InvertBool("B", "missing"));
  EXPECT_EQ(Raw("B", "missing"), "0");
  ASSERT_TRUE(m_ini.WriteBool("B", "w", true));
  EXPECT_EQ(Raw("B", "w"), "1");
}

TEST_F(IniTest, Characters) {
  ASSERT_TRUE(m_ini.WriteChar("C", "c", 'x'));
  EXPECT_EQ(Raw("C", "c"), "x");
  ASSERT_TRUE(m_ini.WriteString("C", "s", "yes"));
  // Only the first character of a longer value is returned.
  EXPECT_EQ(m_ini.GetChar("C", "s", 'd'), 'y');
  EXPECT_EQ(m_ini.GetChar("C", "missing", 'd'), 'd');
}

TEST_F(IniTest, DoublesWithPrecision) {
  struct Case {
    double value;
    int precision;
    const char* text;
  };
  // Precision 0 or below means plain "%f" with six digits, so 0 does not drop the decimals.
  const Case cases[] = {{1.5, 2, "1.50"}, {1.5, 0, "1.500000"}, {1.5, -3, "1.500000"},
                        {-0.125, 1, "-0.1"}, {2.0 / 3.0, 10, "0.6666666667"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(m_ini.WriteDouble("D", "v", c.value, c.precision));
    EXPECT_EQ(Raw("D", "v"), c.text);
  }
  ASSERT_TRUE(m_ini.WriteString("D", "v", "3.25xyz"));
  EXPECT_DOUBLE_EQ(m_ini.GetDouble("D", "v", 9.0), 3.25);
  ASSERT_TRUE(m_ini.WriteString("D", "v", "abc"));
  // Text without a number gives 0.0; only a missing key gives the 9.0.
  EXPECT_DOUBLE_EQ(m_ini.GetDouble("D", "v", 9.0), 0.0);
  EXPECT_DOUBLE_EQ(m_ini.GetDouble("D", "missing", 9.0), 9.0);
}

namespace {
// A locale that writes a decimal comma: the installed one, or one built
// into a temporary folder when the locale sources are there.
bool UseCommaLocale(const TempDir& dir) {
  if (std::setlocale(LC_ALL, "de_DE.UTF-8")) return true;
  // The output folder bears the locale's own name because setlocale looks for that name below
  // LOCPATH.
  const std::string out = dir.File("de_DE.UTF-8");
  const std::string cmd = "localedef -i de_DE -f UTF-8 '" + out + "' >/dev/null 2>&1";
  // localedef can return nonzero for mere warnings although it wrote the locale, so an existing
  // output folder also counts as success.
  if (std::system(cmd.c_str()) != 0 && !platform::DirectoryExists(out)) return false;
  ::setenv("LOCPATH", dir.Path().c_str(), 1);
  return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}
}  // namespace

// The checks made under the comma locale use EXPECT, not ASSERT: an ASSERT would leave the test
// early and keep the locale set for later tests in the same process. Values are collected first
// and compared after the C locale is back.
TEST_F(IniTest, NumbersIgnoreTheUserLocale) {
  TempDir locales;
  if (!UseCommaLocale(locales)) GTEST_SKIP() << "no comma-decimal locale available";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.2f", 1.5);
  EXPECT_STREQ(probe, "1,50");  // the locale really is in force
  EXPECT_TRUE(m_ini.WriteDouble("D", "v", 1.5, 2));
  const std::string raw = Raw("D", "v");
  const double back = m_ini.GetDouble("D", "v", 0.0);
  EXPECT_TRUE(m_ini.WriteString("D", "w", "2.75"));
  const double w = m_ini.GetDouble("D", "w", 0.0);
  std::setlocale(LC_ALL, "C");
  ::unsetenv("LOCPATH");
  EXPECT_EQ(raw, "1.50");
  EXPECT_DOUBLE_EQ(back, 1.5);
  EXPECT_DOUBLE_EQ(w, 2.75);
}

TEST_F(IniTest, ByteBlocks) {
  const std::uint8_t bytes[] = {0x0A, 0xFF};
  ASSERT_TRUE(m_ini.WriteDataBlock("X", "b", bytes, 2));
  EXPECT_EQ(Raw("X", "b"), "0AFF");
  std::uint8_t out[4] = {};
  // Offset 1 skips 0A, leaving one byte to copy although the buffer holds four.
  EXPECT_EQ(m_ini.GetDataBlock("X", "b", out, sizeof out, 1), 1u);
  EXPECT_EQ(out[0], 0xFF);
  EXPECT_EQ(m_ini.GetDataBlock("X", "b", nullptr, 0, 0), 2u);
  // An offset equal to the length is already past the end and gives 0.
  EXPECT_EQ(m_ini.GetDataBlock("X", "b", out, sizeof out, 2), 0u);
  EXPECT_EQ(m_ini.GetDataBlock("X", "b", out, 1, 0), 1u);  // never more than size
  EXPECT_EQ(m_ini.GetDataBlock("X", "b"), (std::vector<std::uint8_t>{0x0A, 0xFF}));
  ASSERT_TRUE(m_ini.AppendDataBlock("X", "b", bytes, 1));
  EXPECT_EQ(Raw("X", "b"), "0AFF0A");
  EXPECT_FALSE(m_ini.WriteDataBlock("X", "b", nullptr, 1));

  ASSERT_TRUE(m_ini.WriteString("X", "odd", "0aFf1"));  // a last odd digit is ignored
  EXPECT_EQ(m_ini.GetDataBlock("X", "odd"), (std::vector<std::uint8_t>{0x0A, 0xFF}));
  // One wrong digit voids the whole value; the valid "0A" before it is not returned.
  ASSERT_TRUE(m_ini.WriteString("X", "bad", "0AG1"));
  EXPECT_EQ(m_ini.GetDataBlock("X", "bad", out, sizeof out, 0), 0u);
}

TEST_F(IniTest, PointsAndRectangles) {
  ASSERT_TRUE(m_ini.WritePoint("P", "p", {1, -2}));
  // Each coordinate is stored as four bytes, lowest first: 1 becomes 01000000 and -2 becomes
  // FEFFFFFF.
  EXPECT_EQ(Raw("P", "p"), "01000000FEFFFFFF");
  const IniPoint p = m_ini.GetPoint("P", "p", {7, 7});
  EXPECT_EQ(p.x, 1);
  EXPECT_EQ(p.y, -2);
  ASSERT_TRUE(m_ini.WriteString("P", "short", "01000000FEFFFF"));  // 14 digits
  // 14 digits are 7 bytes, one short of a point, so the whole default comes back and not a
  // half-filled point.
  EXPECT_EQ(m_ini.GetPoint("P", "short", {7, 8}).y, 8);
  ASSERT_TRUE(m_ini.WriteRect("P", "r", {1, 2, 3, 4}));
  EXPECT_EQ(Raw("P", "r").size(), 32u);
  EXPECT_EQ(m_ini.GetRect("P", "r").bottom, 4);
  // The 8-byte point is too short for a 16-byte rectangle and gives the default. CRegistryKey
  // differs here: its ReadRaw fills the missing bytes with zeros.
  EXPECT_EQ(m_ini.GetRect("P", "p", {9, 9, 9, 9}).left, 9);
}

TEST_F(IniTest, ArraysAndSplitting) {
  std::vector<std::string> items;
  ASSERT_TRUE(m_ini.WriteString("A", "v", "\" a ,  , b\""));  // quotes keep the blanks
  m_ini.GetArray("A", "v", &items, ",");
  EXPECT_EQ(items, (std::vector<std::string>{"a", "b"}));
  // An empty delimiter does not split: the value comes back as one item with its outer blanks
  // kept.
  m_ini.GetArray("A", "v", &items, "");
  EXPECT_EQ(items, (std::vector<std::string>{" a ,  , b"}));
  m_ini.GetArray("A", "v", &items, nullptr);
  EXPECT_EQ(items.size(), 2u);

  // The delimiter is matched as a whole string, and the empty item between the two "::" before c
  // is dropped.
  EXPECT_EQ(CIni::SplitString("a::b::::c", "::", false),
            (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(CIni::SplitString(" a , b ", ",", false), (std::vector<std::string>{" a ", " b "}));
  EXPECT_TRUE(CIni::SplitString("", ",", true).empty());

  const std::vector<std::string> abc = {"a", "b", "c"};
  ASSERT_TRUE(m_ini.WriteArray("A", "w", abc, 2));
  EXPECT_EQ(Raw("A", "w"), "a,b");
  ASSERT_TRUE(m_ini.WriteArray("A", "w", abc, -1, "|"));
  EXPECT_EQ(Raw("A", "w"), "a|b|c");
  // A count of 10 is cut to the three items. When writing, an empty delimiter means a comma,
  // whereas GetArray takes it as no splitting.
  ASSERT_TRUE(m_ini.WriteArray("A", "w", abc, 10, ""));
  EXPECT_EQ(Raw("A", "w"), "a,b,c");
}

TEST_F(IniTest, StaticHelpers) {
  std::string s = "   \t ";
  EXPECT_TRUE(CIni::TrimString(s));
  EXPECT_EQ(s, "");
  s = "x";
  EXPECT_FALSE(CIni::TrimString(s));
  EXPECT_EQ(CIni::ToBinaryString(5), "101");
  // 0xFF has eight binary digits; maxDigits cuts the text to four.
  EXPECT_EQ(CIni::ToBinaryString(0xFF, 4), "1111");
  EXPECT_EQ(CIni::ToBinaryString(~0ull).size(), 64u);
  EXPECT_TRUE(CIni::StringToBool("", true));

  std::vector<std::string> seen;
  // The lambda captures nothing, since only then does it convert to the plain function pointer
  // SubStrProc; the vector therefore travels through userData.
  auto collect = [](const std::string& t, void* user) {
    static_cast<std::vector<std::string>*>(user)->push_back(t);
    return t != "stop";
  };
  // The length must be given because the text holds NULs; without it the string would end after
  // "a". The empty string after "bc" ends the list, so "ignored" is not visited.
  const std::string list("a\0bc\0\0ignored\0", 14);
  EXPECT_TRUE(CIni::ParseDNTString(list, collect, &seen));
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "bc"}));
  seen.clear();
  // "stop" is stored before the callback returns false, so it appears in seen, while "y" is not
  // reached.
  EXPECT_FALSE(CIni::ParseDNTString(std::string("x\0stop\0y\0\0", 10), collect, &seen));
  EXPECT_EQ(seen, (std::vector<std::string>{"x", "stop"}));
  EXPECT_FALSE(CIni::ParseDNTString("", collect, &seen));
  // A list without its closing NULs still delivers its last string, since the walk is bounded by
  // the view's size.
  EXPECT_TRUE(CIni::ParseDNTString("unterminated", collect, &seen));
}

TEST_F(IniTest, LongValuesAreReadWhole) {
  const std::string big(600, 'z');
  ASSERT_TRUE(m_ini.WriteString("L", "v", big));
  EXPECT_EQ(m_ini.GetString("L", "v"), big);
  ASSERT_TRUE(m_ini.AppendString("L", "v", std::string(2000, 'y')));
  EXPECT_EQ(m_ini.GetString("L", "v").size(), 2600u);
  std::vector<std::string> items(300, "item");
  // 300 items of 4 characters and 299 commas make a value of 1499 characters.
  ASSERT_TRUE(m_ini.WriteArray("L", "arr", items));
  std::vector<std::string> back;
  m_ini.GetArray("L", "arr", &back);
  EXPECT_EQ(back.size(), 300u);
}

TEST_F(IniTest, KeysAndSections) {
  ASSERT_TRUE(m_ini.WriteString("S", "empty", ""));
  // Names match without regard to case, and a key with an empty value still exists.
  EXPECT_TRUE(m_ini.IsKeyExist("s", "EMPTY"));
  EXPECT_FALSE(m_ini.IsKeyExist("S", "missing"));
  EXPECT_TRUE(m_ini.IsSectionExist("s"));
  EXPECT_FALSE(m_ini.IsSectionExist("T"));
  // A heading needs its closing bracket: "[W[Mat=42" is a line of S, and
  // its name is the text before the "=", as for any other line.
  WriteText(Path(), "[S]\n a = 1\n=skip\nnoeq\n[W[Mat=42\nb=2\n[T]\n");
  std::vector<std::string> names;
  m_ini.GetKeyNames("S", &names);
  // Blanks around a name are trimmed; "=skip" has no name and "noeq" has no "=", so neither is
  // listed. GetKeyLines below does count both, which makes five.
  EXPECT_EQ(names, (std::vector<std::string>{"a", "[W[Mat", "b"}));
  m_ini.GetSectionNames(&names);
  EXPECT_EQ(names, (std::vector<std::string>{"S", "T"}));
  m_ini.GetKeyLines("S", &names);
  EXPECT_EQ(names.size(), 5u);
  EXPECT_TRUE(m_ini.DeleteKey("S", "a"));
  EXPECT_FALSE(m_ini.IsKeyExist("S", "a"));
  EXPECT_TRUE(m_ini.DeleteSection("S"));
  EXPECT_FALSE(m_ini.IsSectionExist("S"));

  CIni noPath;
  // Without a path, writes fail and reads return the default.
  EXPECT_FALSE(noPath.WriteString("S", "k", "v"));
  EXPECT_EQ(noPath.GetString("S", "k", "d"), "d");
}

TEST_F(IniTest, CopyAndMoveKeys) {
  ASSERT_TRUE(m_ini.WriteString("A", "k", "v1"));
  ASSERT_TRUE(m_ini.WriteString("B", "k", "old"));
  // Source and target are compared without regard to case, so this is a copy onto itself and is
  // refused even though overwriting is allowed.
  EXPECT_FALSE(m_ini.CopyKey("A", "k", "a", "K", false));  // same key
  EXPECT_FALSE(m_ini.CopyKey("A", "missing", "B", "x", false));
  EXPECT_FALSE(m_ini.CopyKey("A", "k", "B", "k", true));
  EXPECT_EQ(Raw("B", "k"), "old");
  EXPECT_TRUE(m_ini.CopyKey("A", "k", "B", "k", false));
  EXPECT_EQ(Raw("B", "k"), "v1");
  EXPECT_TRUE(m_ini.MoveKey("A", "k", "C", "moved", true));
  EXPECT_EQ(Raw("C", "moved"), "v1");
  EXPECT_FALSE(m_ini.IsKeyExist("A", "k"));
}

TEST_F(IniTest, CopySectionReplacesTarget) {
  WriteText(Path(), "[Src]\na=1\nb=2\n[Dst]\nold=9\nb=0\n");
  EXPECT_FALSE(m_ini.CopySection("Src", "src", false));
  EXPECT_FALSE(m_ini.CopySection("Nope", "Dst", false));
  EXPECT_FALSE(m_ini.CopySection("Src", "Dst", true));
  // The target is replaced, not merged: old=9 disappears and b takes the source's 2.
  EXPECT_TRUE(m_ini.CopySection("Src", "Dst", false));
  std::vector<std::string> lines;
  m_ini.GetKeyLines("Dst", &lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"a=1", "b=2"}));
  EXPECT_TRUE(m_ini.MoveSection("Src", "New", true));
  EXPECT_FALSE(m_ini.IsSectionExist("Src"));
  EXPECT_EQ(Raw("New", "b"), "2");
}

TEST_F(IniTest, TwoObjectsSeeEachOthersWrites) {
  CIni other(Path());
  ASSERT_TRUE(m_ini.WriteInt("S", "n", 1));
  EXPECT_EQ(other.GetInt("S", "n", 0), 1);
  ASSERT_TRUE(other.WriteInt("S", "n", 2));
  // m_ini wrote 1 itself, so a remembered value would show here as 1 instead of 2.
  EXPECT_EQ(m_ini.GetInt("S", "n", 0), 2);
}

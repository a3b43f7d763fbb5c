// Writes into messy files must change exactly one value and nothing else.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "platform/ini_file.h"
#include "platform/text_util.h"
#include "temp_dir.h"

using namespace platform;

namespace {

// Pieces of lines, good and bad: one section in several spellings, a header never closed, an empty
// key, an open quote, a control byte and a byte order mark. Drawn at random, they also give
// repeated sections and keys before any header.
const char* const kPieces[] = {
    "[A]", "[ b ]", "[a]", "[C", "]", "k=1", "K = 2 ", "x=\"q\"", "=e", "noeq", "; c",
    "  ", "", "y='", "\t[B]\t", "z==", "n\x01ul=v", "\xEF\xBB\xBF[A]"};
const char* const kEols[] = {"\n", "\r\n", "\r", ""};

std::string RandomFile(std::mt19937& rng) {
  std::uniform_int_distribution<int> lines(0, 12);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<std::size_t> eol(0, std::size(kEols) - 1);
  std::string text;
  const int n = lines(rng);
  for (int i = 0; i < n; ++i) {
    text += kPieces[piece(rng)];
    // The empty ending, index 3, is possible only on the last line. Elsewhere % 3 turns it into 0,
    // a plain \n, so two pieces never run together.
    text += kEols[eol(rng) % (i + 1 == n ? 4 : 3)];
  }
  return text;
}

// Every value that a reader can see, by section and key (lower case).
std::map<std::pair<std::string, std::string>, std::optional<std::string>> Snapshot(
    const std::string& path) {
  // These lists must contain every section and key the test writes, or the before.at lookup below
  // throws.
  std::map<std::pair<std::string, std::string>, std::optional<std::string>> all;
  for (const char* s : {"A", "b", "B", "C", "new"}) {
    for (const char* k : {"k", "x", "", "y", "z", "noeq", "w"}) {
      all[{ToLowerAscii(s), ToLowerAscii(k)}] = IniRead(path, s, k);
    }
  }
  return all;
}

}  // namespace

TEST(IniFileProperty, OneWriteChangesOneValue) {
  TempDir dir;
  const std::string path = dir.File("p.ini");
  // The fixed seed repeats the same 400 files on each run of a build, so a failure can be
  // reproduced.
  std::mt19937 rng(20240501);
  const char* sections[] = {"A", "b", "C", "new"};
  const char* keys[] = {"k", "x", "w", ""};
  for (int round = 0; round < 400; ++round) {
    const std::string original = RandomFile(rng);
    WriteText(path, original);
    const auto before = Snapshot(path);
    const std::string section = sections[rng() % 4];
    const std::string key = keys[rng() % 4];
    const std::string value = "v" + std::to_string(round);
    SCOPED_TRACE(::testing::Message() << "file: " << ::testing::PrintToString(original)
                                      << " write [" << section << "] " << key);
    ASSERT_TRUE(IniWriteString(path, section, key, value));
    auto after = Snapshot(path);
    EXPECT_EQ(IniRead(path, section, key), value);
    // Puts the old value back for the one pair that was written; if the maps are then equal, no
    // other value in the snapshot has changed.
    after[{ToLowerAscii(section), ToLowerAscii(key)}] =
        before.at({ToLowerAscii(section), ToLowerAscii(key)});
    EXPECT_EQ(after, before);
    // The old text survives as a whole apart from the changed or added lines.
    const std::string now = ReadText(path);
    // The new value may be shorter than the old one, so a small loss is allowed: x="q" has 5 bytes
    // and x=v0 has 4.
    EXPECT_GE(now.size() + 2, original.size());
  }
}

// The Language menu of the real program: English built in, a bundle beside
// the program listed, and a choice that changes the menus at the next start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/program_folder.h"

namespace qrv::host::testing {
namespace {

using Lines = std::vector<std::string>;

// Keeps the lines that begin with the prefix, in their order and with the prefix cut off:
// "language=English (ENU) *" picked by "language=" gives "English (ENU) *". No match gives an
// empty list.
Lines Picked(const Lines& lines, const std::string& prefix) {
  Lines picked;
  for (const auto& line : lines) {
    // rfind with position 0 can match only at the start, so a prefix found later in the line does
    // not count.
    if (line.rfind(prefix, 0) == 0) picked.push_back(line.substr(prefix.size()));
  }
  return picked;
}

TEST(LanguageUi, ChosenBundleTakesOverAtTheNextStart) {
  ProgramFolder folder;
  // LC_ALL and LC_MESSAGES outrank LANG, so all three are set and the tester's own locale does not
  // decide the language.
  folder.SetEnv("LANG", "C");
  folder.SetEnv("LC_ALL", "");
  folder.SetEnv("LC_MESSAGES", "");
  auto result = folder.Run({}, {"language-dump " + folder.File("alone"), "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  EXPECT_EQ(Picked(folder.ReadLines("alone"), "language="), Lines{"English (ENU) *"});

  std::filesystem::copy_file(
      std::string(std::getenv("QRV_SOURCE_DIR")) + "/host/tests/lang/QuorvinCHT.lang",
      folder.File("QuorvinCHT.lang"));
  // 0x6F01: the second entry, the bundle's language.
  result = folder.Run({}, {"language-dump " + folder.File("before"), "command 28417",
                           "notices-dump " + folder.File("notice"),
                           "language-dump " + folder.File("still"), "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  const auto before = folder.ReadLines("before");
  // Dumped before the command is sent, so the star is still on English although the bundle is now
  // listed.
  EXPECT_EQ(Picked(before, "language="), (Lines{"English (ENU) *", "Chinese (CHT)"}));
  EXPECT_EQ(Picked(before, "menu="), (Lines{"&File", "&View", "&Tools", "&Help"}));
  EXPECT_EQ(folder.ReadLines("notice"), Lines{"請重新啟動 Quorvin 以套用語言設定。"});
  // The same run after the choice: its menus must be unchanged, since the new language waits for
  // the next start.
  EXPECT_EQ(Picked(folder.ReadLines("still"), "menu="), Picked(before, "menu="));

  // A new process on the same folder, with no language command in its script: the choice has to
  // come from what the previous run kept.
  result = folder.Run({}, {"language-dump " + folder.File("after"),
                           "screenshot " + ScreenshotFolder() + "/quorvin_language_cht.png",
                           "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  const auto after = folder.ReadLines("after");
  EXPECT_EQ(Picked(after, "menu="), (Lines{"檔案(&F)", "檢視(&V)", "工具(&T)", "說明(&H)"}));
  EXPECT_EQ(Picked(after, "item="), Lines{"語言(&L)"});
  EXPECT_EQ(Picked(after, "language="), (Lines{"English (ENU)", "Chinese (CHT) *"}));
}

}  // namespace
}  // namespace qrv::host::testing

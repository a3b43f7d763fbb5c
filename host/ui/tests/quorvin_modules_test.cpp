// Quorvin and its module libraries: opening by code, Configure, closing a
// module window, the state hand-over and a library without a template.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/program_folder.h"

namespace qrv::host::testing {
namespace {

// Returns what follows the prefix in each line that starts with it, in the dump's order:
// "tree=Ethernet/KQ-S1" gives "Ethernet/KQ-S1" for "tree=". Comparisons with the result therefore
// check the order too, and an empty result means that the dump has no such line.
std::vector<std::string> WithPrefix(const std::vector<std::string>& lines,
                                    const std::string& prefix) {
  std::vector<std::string> picked;
  for (const std::string& line : lines) {
    if (line.rfind(prefix, 0) == 0) picked.push_back(line.substr(prefix.size()));
  }
  return picked;
}

using Lines = std::vector<std::string>;

TEST(QuorvinModules, ConfigureOffersOnlyClosedModulesAndOpensTheTickedOnes) {
  ProgramFolder folder;
  // KQ-S1 is open already, so Configure has no box for it: only KQ-S2 opens.
  auto result = folder.Run({}, {"open 0101", "configure KQ-S1 KQ-S2", "dump state",
                                "screenshot " + ScreenshotFolder() + "/quorvin_two_modules.png",
                                "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  auto state = folder.ReadLines("state");
  EXPECT_EQ(WithPrefix(state, "open="), (Lines{"KQ-S1.dll,0101", "KQ-S2.dll,0204"}));
  EXPECT_EQ(WithPrefix(state, "tree="), (Lines{"Ethernet/KQ-S1", "Communication Card/KQ-S2"}));
  // Only the module opened through Configure has an entry; KQ-S1, opened by its code, was sent
  // nothing that the stub logs.
  EXPECT_EQ(folder.StubLog(), (Lines{"KQ-S2 10900"}));
}

TEST(QuorvinModules, ClosingAnInactiveTabRemovesExactlyThatModule) {
  ProgramFolder folder;
  // KQ-S2 is made active first, so that the close has to find KQ-S1 by its name and not take the
  // tab in front.
  auto result = folder.Run({}, {"open 0101", "open 0204", "activate KQ-S2", "close KQ-S1",
                                "dump closed", "open 0101", "dump reopened", "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  auto closed = folder.ReadLines("closed");
  EXPECT_EQ(WithPrefix(closed, "open="), (Lines{"KQ-S2.dll,0204"}));
  EXPECT_EQ(WithPrefix(closed, "tree="), (Lines{"Communication Card/KQ-S2"}));
  EXPECT_EQ(WithPrefix(closed, "tab="), (Lines{"KQ-S2"}));
  EXPECT_EQ(WithPrefix(closed, "active="), (Lines{"KQ-S2"}));
  // The module can be opened again, and is listed once.
  auto reopened = folder.ReadLines("reopened");
  // The open list follows the order of opening, so KQ-S1 now comes last. The tree keeps its
  // groups' order, with Ethernet still first.
  EXPECT_EQ(WithPrefix(reopened, "open="), (Lines{"KQ-S2.dll,0204", "KQ-S1.dll,0101"}));
  EXPECT_EQ(WithPrefix(reopened, "tree="), (Lines{"Ethernet/KQ-S1", "Communication Card/KQ-S2"}));
}

TEST(QuorvinModules, NewClosesEverythingAndEmptiesTheLists) {
  ProgramFolder folder;
  // The output line is written before "new" so that there is a row to clear.
  auto result = folder.Run({}, {"open 0101", "open 0204", "output before", "new", "dump state",
                                "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  auto state = folder.ReadLines("state");
  EXPECT_TRUE(WithPrefix(state, "open=").empty());
  EXPECT_TRUE(WithPrefix(state, "tree=").empty());
  EXPECT_TRUE(WithPrefix(state, "tab=").empty());
  EXPECT_TRUE(WithPrefix(state, "output=").empty());
}

TEST(QuorvinModules, ALibraryWithoutTemplateOpensNothingAndShiftsNothing) {
  ProgramFolder folder;
  folder.SetEnv("QRV_STUB_NO_TEMPLATE", "KQ-S1");
  auto result = folder.Run({}, {"open 0101", "open 0204", "dump state", "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  auto state = folder.ReadLines("state");
  // The failed module must not take a place in either list: KQ-S2, opened after it, has to appear
  // under its own library, code and tab.
  EXPECT_EQ(WithPrefix(state, "open="), (Lines{"KQ-S2.dll,0204"}));
  EXPECT_EQ(WithPrefix(state, "tab="), (Lines{"KQ-S2"}));
}

TEST(QuorvinModules, LinkColumnsAndUnknownCodesOpenNothing) {
  ProgramFolder folder;
  // 0101 has a network type without a group, and 0204 has No in both link columns.
  folder.WriteModuleTable(
      "0101=Yes,Yes,KQ-S1,DeviceNet,KQ-S1.dll\n"
      "0204=No,No,KQ-S2,Ethernet,KQ-S2.dll\n"
      "0300=Yes,Yes,KQ-77,Ethernet,KQ-77.dll\n");
  // The modules that must not open come first, then 0101 twice: it may be listed only once.
  auto result = folder.Run({}, {"open 0204", "open 0300", "open 0101", "open 0101", "dump state",
                                "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  auto state = folder.ReadLines("state");
  EXPECT_EQ(WithPrefix(state, "open="), (Lines{"KQ-S1.dll,0101"}));
  // An unknown network type lists the module at the tree's root.
  EXPECT_EQ(WithPrefix(state, "tree="), (Lines{"/KQ-S1"}));
}

TEST(QuorvinModules, StateCrossesThroughTheSerializeBuffer) {
  ProgramFolder folder;
  auto result = folder.Run({}, {"open 0101", "state-roundtrip KQ-S1", "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  // The order matters: the first entry carries no text, and the second shows the module receiving
  // "state of KQ-S1" back.
  EXPECT_EQ(folder.StubLog(), (Lines{"KQ-S1 10902", "KQ-S1 10901 state of KQ-S1"}));
}

}  // namespace
}  // namespace qrv::host::testing

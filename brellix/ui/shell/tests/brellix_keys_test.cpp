// The real Brellix under Xvfb, driven by real keys: the workspace tree's
// menu opens by Shift+F10 and the Menu key as by a right click, so a
// keyboard user creates what the menu offers; the list views' menus and
// double clicks by the same keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/program_folder.h"

namespace {

using namespace blxprog;

// The run's picture of the menu kept among the screenshots, where it came up.
void KeepMenuPicture(const Folder& folder, const std::string& dump, const std::string& name) {
  if (std::filesystem::exists(folder.File(dump + ".png"))) KeepPicture(folder, dump + ".png", name);
}

bool HasLine(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(BrellixKeys, ShiftF10AndTheMenuKeyOpenTheSelectedNodesMenu) {
  struct Case {
    std::string keys, node;
    Lines menu;
  };
  const Case cases[] = {
      {"shift+F10", "BLX Project0/UD Link/Group List", {"Create Group List"}},
      {"menu", "BLX Project0/UD Link/Group List", {"Create Group List"}},
      {"menu", "BLX Project0", {"Project Information"}},
      {"shift+F10", "BLX Project0/COM PORT History",
       {"Start COM History", "Stop COM History", "-", "Upload COM History Data"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys + " on " + c.node);
    Folder folder;
    RunResult run = folder.Brellix({}, {"new", "select " + c.node, "sendkey " + c.keys, "waitmenu", "popup-dump menu",
                                        "key escape", "dump after", "quit"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(folder.Read("menu"), c.menu) << run.errors;
    // Escape left the menu and chose nothing.
    EXPECT_FALSE(HasLine(folder.WithPrefix("after", "tree="), "      7 Group List1"));
    if (&c == &cases[0]) KeepMenuPicture(folder, "menu", "brellix_tree_menu_by_key.png");
  }
}

// The node the menu offers nothing on opens none; the key goes on as it would.
TEST(BrellixKeys, TheMenuKeyOnANodeWithoutAMenuOpensNone) {
  Folder folder;
  RunResult run = folder.Brellix({}, {"new", "select BLX Project0/UD Link", "sendkey menu", "waitmenu",
                                      "popup-dump menu", "dump after", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(folder.Read("menu"), (Lines{"none"}));
}

// Without the mouse: the group-list node selected, the Menu key, Down to
// "Create Group List" and Return: the project has its first group list.
TEST(BrellixKeys, AKeyboardUserCreatesAGroupList) {
  Folder folder;
  RunResult run = folder.Brellix({}, {"new", "select BLX Project0/UD Link/Group List", "sendkey menu", "waitmenu",
                                      "popup-dump menu", "key down", "sendkey return", "settle", "settle", "dump after",
                                      "picture " + ShotFolder() + "/brellix_group_list_by_keys.png", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(folder.Read("menu"), (Lines{"Create Group List"}));
  const Lines tree = folder.WithPrefix("after", "tree=");
  EXPECT_TRUE(HasLine(tree, "      7 Group List1")) << ::testing::PrintToString(tree);
  KeepMenuPicture(folder, "menu", "brellix_create_group_list_by_key.png");
}

}  // namespace

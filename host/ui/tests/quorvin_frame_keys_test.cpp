// The framework's New and Open keys of the main frame (Ctrl+N, Ctrl+O): they
// must reach their handlers although the document manager sees them first.
// The device tree's menu by key (Shift+F10, the Menu key), as a right click
// on an item's text opens it.
#include <gtest/gtest.h>
#include <wx/defs.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/program_folder.h"

namespace qrv::host::testing {
namespace {

using Lines = std::vector<std::string>;

Lines WithPrefix(const Lines& lines, const std::string& prefix) {
  Lines picked;
  for (const std::string& line : lines) {
    if (line.rfind(prefix, 0) == 0) picked.push_back(line.substr(prefix.size()));
  }
  return picked;
}

std::string Command(int id) { return "command " + std::to_string(id); }

TEST(QuorvinFrameKeys, NewOpensTheHostsOwnWindowWhichClosesWithoutTouchingTheModules) {
  ProgramFolder folder;
  auto result = folder.Run({}, {"open 0101", Command(wxID_NEW), "dump opened", "close System1",
                                "dump closed", "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  auto opened = folder.ReadLines("opened");
  EXPECT_EQ(WithPrefix(opened, "tab="), (Lines{"KQ-S1", "System1"}));
  EXPECT_EQ(WithPrefix(opened, "documents="), (Lines{"2"}));
  // The host's window is no module: neither listed nor in the tree.
  EXPECT_EQ(WithPrefix(opened, "open="), (Lines{"KQ-S1.dll,0101"}));
  EXPECT_EQ(WithPrefix(opened, "tree="), (Lines{"Ethernet/KQ-S1"}));

  auto closed = folder.ReadLines("closed");
  EXPECT_EQ(WithPrefix(closed, "tab="), (Lines{"KQ-S1"}));
  EXPECT_EQ(WithPrefix(closed, "open="), (Lines{"KQ-S1.dll,0101"}));
  EXPECT_EQ(WithPrefix(closed, "tree="), (Lines{"Ethernet/KQ-S1"}));
}

TEST(QuorvinFrameKeys, OpenLoadsAProject) {
  ProgramFolder folder;
  const std::string missing = folder.File("missing.qrv");
  auto result = folder.Run({}, {"project-open-path " + missing, Command(wxID_OPEN),
                                "notices-dump notices", "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  auto notices = folder.ReadLines("notices");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find(missing), std::string::npos) << notices[0];
}

// Once the last module window has gone, no window holds the keyboard; a
// click on the empty module area must not leave Ctrl+O without a receiver.
TEST(QuorvinFrameKeys, CtrlOOpensAProjectAfterAClickOnTheEmptyModuleArea) {
  ProgramFolder folder;
  const std::string missing = folder.File("missing.qrv");
  auto result = folder.Run({}, {"open 0101", "new", "dump emptied", "project-open-path " + missing,
                                "click-modules", "ctrl-key o", "notices-dump notices", "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  EXPECT_EQ(WithPrefix(folder.ReadLines("emptied"), "documents="), (Lines{"0"}));
  auto notices = folder.ReadLines("notices");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find(missing), std::string::npos) << notices[0];
}

// The same without the click: the keyboard goes back to the frame's tree as
// the last module window goes, whether New or the user closed it.
TEST(QuorvinFrameKeys, CtrlOOpensAProjectRightAfterTheLastModuleWindowHasGone) {
  for (const char* closing : {"new", "close KQ-S1"}) {
    SCOPED_TRACE(closing);
    ProgramFolder folder;
    const std::string missing = folder.File("missing.qrv");
    auto result = folder.Run({}, {"open 0101", closing, "dump emptied", "project-open-path " + missing,
                                  "ctrl-key o", "notices-dump notices", "quit"});
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
    EXPECT_EQ(WithPrefix(folder.ReadLines("emptied"), "tab="), (Lines{}));
    auto notices = folder.ReadLines("notices");
    EXPECT_EQ(notices.size(), 1u);
    if (!notices.empty()) {
      EXPECT_NE(notices[0].find(missing), std::string::npos) << notices[0];
    }
  }
}

// A keyboard user reaches Configure: Shift+F10 and the Menu key open the
// selected item's menu, on a module as on a group; Escape leaves it.
TEST(QuorvinFrameKeys, ShiftF10AndTheMenuKeyOpenTheTreeItemsMenu) {
  struct Case {
    const char* keys;
    const char* item;
  };
  for (const Case& c : {Case{"shift+F10", "KQ-S1"}, Case{"menu", "KQ-S1"}, Case{"menu", "Ethernet"}}) {
    SCOPED_TRACE(std::string(c.keys) + " on " + c.item);
    ProgramFolder folder;
    const std::string shot = ScreenshotFolder() + "/quorvin_tree_menu_by_key.png";
    auto result = folder.Run({}, {"open 0101", std::string("tree-click ") + c.item, std::string("sendkey ") + c.keys,
                                  "waitmenu", "popup-dump menu", "key escape", "dump after", "quit"});
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
    EXPECT_EQ(folder.ReadLines("menu"), (Lines{"Configure"})) << result.errorOutput;
    // Escape only left the menu: the module stays open and in the tree.
    EXPECT_EQ(WithPrefix(folder.ReadLines("after"), "tree="), (Lines{"Ethernet/KQ-S1"}));
    if (std::string(c.keys) == "shift+F10") {
      std::error_code ec;
      std::filesystem::copy_file(folder.File("menu.png"), shot, std::filesystem::copy_options::overwrite_existing, ec);
      EXPECT_FALSE(ec) << ec.message();
    }
  }
}

}  // namespace
}  // namespace qrv::host::testing

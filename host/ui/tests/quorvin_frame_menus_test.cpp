// The main frame's menus as the user sees them, and which commands are
// enabled with and without a module window.
#include <gtest/gtest.h>
#include <wx/defs.h>

#include <map>
#include <string>
#include <vector>

#include "host/ui/host_ids.h"
#include "support/program_folder.h"

namespace qrv::host::testing {
namespace {

using Lines = std::vector<std::string>;

std::string Command(int id) { return "command " + std::to_string(id); }

TEST(QuorvinFrameMenus, MenusWithoutADocument) {
  ProgramFolder folder;
  auto result = folder.Run({}, {"menu-dump menus", "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  const std::string exit = std::to_string(ID_APP_EXIT);
  const std::string about = std::to_string(ID_APP_ABOUT);
  const std::string statusBar = std::to_string(ID_VIEW_STATUS_BAR);
  Lines expected = {
      "&File", "  15350|&New\tCtrl+N", "  15351|&Open...\tCtrl+O", "  -", "  " + exit + "|E&xit",
      "&View", "    10701|&Standard", "    10702|&Edit", "    10703|&Communication",
      "    10704|&Varnex Applications", "    10705|&Window", "  " + statusBar + "|&Status Bar",
      "  15150|&Workspace", "  15151|&Output",
      "&Tools", "  15300|&Communication Setting", "  15302|&Language",
      "&Help", "  " + about + "|&About Quorvin...", "  15400|&Quorvin User Manual",
      "  15401|&Revision History"};
  // The Toolbar submenu has no id of its own, and the Language submenu's
  // entries depend on the installed languages: both are left out, and so is
  // the Window menu that the tabbed frame adds by itself.
  Lines menus;
  bool tabbedFramesMenu = false;
  for (const std::string& line : folder.ReadLines("menus")) {
    if (line[0] != ' ') tabbedFramesMenu = line == "&Window";
    if (tabbedFramesMenu) continue;
    if (line.find("|&Toolbar") != std::string::npos) continue;
    if (line.rfind("    ", 0) == 0 && !menus.empty() && menus.back() == "  15302|&Language") continue;
    menus.push_back(line);
  }
  EXPECT_EQ(menus, expected);
}

TEST(QuorvinFrameMenus, EnablingFollowsTheOpenDocuments) {
  ProgramFolder folder;
  const std::vector<int> ids = {ID_TOOLS_COMM_SETTING, ID_FILE_NEW_PROJECT, ID_FILE_OPEN_PROJECT,
                                ID_FILE_SAVE_PROJECT,  ID_FILE_SAVE_PROJECT_AS, ID_EDIT_REFRESH,
                                ID_WINDOW_CASCADE,     ID_WINDOW_TILE, ID_APP_TOOL_LAST,
                                ID_TREE_CONFIGURE};
  std::string list;
  for (int id : ids) list += " " + std::to_string(id);
  auto result = folder.Run({}, {"enabled-dump none" + list, "open 0101", "enabled-dump module" + list,
                                Command(ID_FILE_NEW_PROJECT), "open 0204", "close KQ-S2",
                                "enabled-dump closed" + list, "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  auto read = [&](const std::string& name) {
    std::map<int, int> enabled;
    for (const std::string& line : folder.ReadLines(name)) {
      enabled[std::stoi(line.substr(0, line.find('=')))] = std::stoi(line.substr(line.find('=') + 1));
    }
    return enabled;
  };
  const struct {
    int id;
    int none, module;
  } cases[] = {
      {ID_TOOLS_COMM_SETTING, 1, 0},   {ID_FILE_NEW_PROJECT, 1, 1},
      {ID_FILE_OPEN_PROJECT, 0, 0},    {ID_FILE_SAVE_PROJECT, 0, 0},
      {ID_FILE_SAVE_PROJECT_AS, 0, 0}, {ID_EDIT_REFRESH, 0, 1},
      {ID_WINDOW_CASCADE, 0, 1},       {ID_WINDOW_TILE, 0, 1},
      {ID_APP_TOOL_LAST, 1, 1},        {ID_TREE_CONFIGURE, 1, 1},
  };
  auto none = read("none"), module = read("module"), closed = read("closed");
  for (const auto& c : cases) {
    EXPECT_EQ(none[c.id], c.none) << c.id;
    EXPECT_EQ(module[c.id], c.module) << c.id;
    // New, then a module opened and closed again: as without a document.
    EXPECT_EQ(closed[c.id], c.none) << c.id;
  }
}

}  // namespace
}  // namespace qrv::host::testing

// The main frame's menus as the user sees them (with the keys the toolkit
// shows beside them), and which commands are enabled with and without a
// module window. The recent files stand before Exit, in the module
// window's File menu too; no item shows a key its menu does not give.
#include <gtest/gtest.h>
#include <wx/defs.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "host/ui/host_ids.h"
#include "support/link_fixture.h"

namespace qrv::host::testing {
namespace {

using Lines = std::vector<std::string>;

// Builds the script line that sends a menu command by its number, so Command(15352) gives "command
// 15352".
std::string Command(int id) { return "command " + std::to_string(id); }

// The menu dump without the Toolbar submenu's own line (it has no id) and
// without the Language submenu's entries (they depend on the installed
// languages).
Lines ShownMenus(const Lines& dump) {
  // Skipped lines are not pushed, so menus.back() stays the Language line while its entries pass,
  // and the whole run of them is dropped however many there are. The four-space entries under View
  // are kept, because the last kept line there is a different one. The empty() test guards back()
  // on the first line.
  Lines menus;
  for (const std::string& line : dump) {
    if (line.find("|&Toolbar") != std::string::npos) continue;
    if (line.rfind("    ", 0) == 0 && !menus.empty() && menus.back() == "  15302|&Language") continue;
    menus.push_back(line);
  }
  return menus;
}

// What the recent files' place shows while the list is empty. Once a project has been saved, the
// same id carries a numbered entry instead, as the recent files test checks.
const std::string kRecentFile = "  " + std::to_string(wxID_FILE1) + "|Recent File";
// Exit without a key: not under wx's stock id, to which the toolkit adds Ctrl+Q.
const std::string kExit = "  " + std::to_string(ID_APP_EXIT) + "|E&xit";

TEST(QuorvinFrameMenus, MenusWithoutADocument) {
  ProgramFolder folder;
  auto result = folder.Run({}, {"menu-dump menus", "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  // wx's assert handler writes "assert <file>:<line> ..." lines.
  EXPECT_EQ(("\n" + result.errorOutput).find("\nassert "), std::string::npos) << result.errorOutput;
  const std::string about = std::to_string(ID_APP_ABOUT);
  const std::string statusBar = std::to_string(ID_VIEW_STATUS_BAR);
  // The dump gives a menu's title without indent, its items with two spaces, a submenu's entries
  // with four, and "  -" for a separator. An item reads id, bar, label, then a tab and the key if
  // it has one. Without a document there is no Save, Print or Window menu. The list has 7 + 9 + 3
  // + 4 = 23 lines.
  Lines expected = {
      "&File", "  15350|&New\tCtrl+N", "  15351|&Open...\tCtrl+O", "  -", kRecentFile, "  -",
      kExit,
      "&View", "    10701|&Standard", "    10702|&Edit", "    10703|&Communication",
      "    10704|&Varnex Applications", "    10705|&Window", "  " + statusBar + "|&Status Bar",
      "  15150|&Workspace", "  15151|&Output",
      "&Tools", "  15300|&Communication Setting", "  15302|&Language",
      "&Help", "  " + about + "|&About Quorvin...", "  15400|&Quorvin User Manual",
      "  15401|&Revision History"};
  EXPECT_EQ(ShownMenus(folder.ReadLines("menus")), expected);
}

TEST(QuorvinFrameMenus, TheHostsOwnDocumentAndAModuleWindowBringTheirMenus) {
  ProgramFolder folder;
  // False when the module is not built. The test then still checks the host's own document and the
  // menus after closing, and leaves out the module's part.
  const bool kq40 = AddBuiltModule(folder, "KQ-40");
  if (kq40) folder.WriteModuleTable("0405=Yes,Yes,KQ-40,Ethernet,KQ-40.dll\n");
  // The order of the steps sets what each dump sees: "new" closes the windows before the next
  // state is built. Without KQ-40 a second "new" takes the place of "open 0405", and the "module"
  // dump is written but not read.
  auto result = folder.Run({}, {Command(wxID_NEW), "menu-dump own", "new",
                                kq40 ? "open 0405" : "new", "menu-dump module", "new",
                                "menu-dump none", "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  const std::string print = std::to_string(wxID_PRINT), preview = std::to_string(wxID_PREVIEW);
  const std::string setup = std::to_string(wxID_PRINT_SETUP);
  const std::string about = std::to_string(ID_APP_ABOUT), status = std::to_string(ID_VIEW_STATUS_BAR);
  const std::string cascade = std::to_string(ID_WINDOW_CASCADE), tile = std::to_string(ID_WINDOW_TILE);
  // Shared by the host's own document and a module window: both expected lists start as a copy of
  // it, so a change to the File menu is made here once.
  const Lines file = {"&File", "  15350|&New\tCtrl+N", "  15351|&Open...\tCtrl+O",
                      "  15352|&Save\tCtrl+S", "  15353|Save &As...\tCtrl+Alt+S", "  -",
                      "  " + print + "|&Print...\tCtrl+P", "  " + preview + "|Print Pre&view",
                      "  " + setup + "|P&rint Setup...", "  -", kRecentFile, "  -",
                      kExit};
  const Lines help = {"&Help", "  " + about + "|&About Quorvin...", "  15400|&Quorvin User Manual",
                      "  15401|&Revision History"};
  Lines own = file;
  // Differs from a module window's menus by Customize, the Communication menu and Send Message,
  // and has no Refresh. The Varnex Applications toolbar (10704) is listed only without a document.
  own.insert(own.end(), {"&View", "    10701|&Standard", "    10702|&Edit", "    10703|&Communication",
                         "    10705|&Window", "  " + status + "|&Status Bar", "  15150|&Workspace",
                         "  15151|&Output", "  15153|&Customize...",
                         "&Communication", "  15253|&Run PLC", "  15254|&Stop PLC",
                         "&Tools", "  15300|&Communication Setting", "  15301|&Send Message",
                         "  15302|&Language",
                         "&Window", "  " + cascade + "|&Cascade", "  " + tile + "|&Tile"});
  // Help goes in last because the lists are compared whole, so the order of the menus counts as
  // well as their items.
  own.insert(own.end(), help.begin(), help.end());
  EXPECT_EQ(ShownMenus(folder.ReadLines("own")), own);

  if (kq40) {
    Lines module = file;
    module.insert(module.end(), {"&View", "    10701|&Standard", "    10702|&Edit",
                                 "    10703|&Communication", "    10705|&Window",
                                 "  " + status + "|&Status Bar", "  15150|&Workspace",
                                 "  15151|&Output", "  15152|&Refresh",
                                 "&Tools", "  15300|&Communication Setting", "  15302|&Language",
                                 "&Window", "  " + cascade + "|&Cascade", "  " + tile + "|&Tile"});
    module.insert(module.end(), help.begin(), help.end());
    EXPECT_EQ(ShownMenus(folder.ReadLines("module")), module);
  }
  // Every window closed: the host's menus without a document again.
  const Lines none = ShownMenus(folder.ReadLines("none"));
  ASSERT_FALSE(none.empty());
  // The same 23 lines that MenusWithoutADocument spells out one by one. A change to that list
  // changes this number too.
  EXPECT_EQ(none.size(), 23u);
  // The whole line must match, so only the menu's title counts here. The toolbar entry "
  // 10705|&Window" stays in the View menu and is not counted.
  EXPECT_EQ(std::count(none.begin(), none.end(), "&Window"), 0);
}

TEST(QuorvinFrameMenus, TheRecentFilesStandBeforeExitWithAndWithoutAModuleWindow) {
  ProgramFolder folder;
  const bool kq40 = AddBuiltModule(folder, "KQ-40");
  // Both codes are in the table, so the script can open KQ-S1 for the save and then either module
  // for the second dump.
  folder.WriteModuleTable("0101=Yes,Yes,KQ-S1,Ethernet,KQ-S1.dll\n"
                          "0405=Yes,Yes,KQ-40,Ethernet,KQ-40.dll\n");
  // A saved project puts its file at the top of the list.
  const std::string project = folder.File("plant.qrv");
  // The path is given before command 15352 (Save) so that the save has its file name. The "new"
  // after it closes the window, and the first dump shows the menu without a document.
  auto result = folder.Run({}, {"open 0101", "project-save-path " + project, "command 15352", "new",
                                "menu-dump none", kq40 ? "open 0405" : "open 0101",
                                "menu-dump module", "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  // Takes the lines from the start of the dump up to the next title, so it relies on File being
  // the first menu. The empty() test lets the title "&File" itself through; "&View" then ends the
  // loop.
  auto fileMenu = [&](const std::string& dump) {
    Lines file;
    for (const std::string& line : folder.ReadLines(dump)) {
      if (line.rfind("  ", 0) != 0 && !file.empty()) break;
      file.push_back(line);
    }
    return file;
  };
  // The entry shows the project's path shortened to at most 30 characters,
  // its file name whole.
  const std::string entryStart = "  " + std::to_string(wxID_FILE1) + "|&1 ";
  // Counts from the end because the File menu's length differs: 7 lines without a document, 13
  // with a module window. The last four must be separator, entry, separator, Exit. An ASSERT
  // returns from the lambda alone, which therefore has to return void.
  auto checkTail = [&](const Lines& menu) {
    ASSERT_GE(menu.size(), 4u);
    EXPECT_EQ(menu[menu.size() - 4], "  -");
    const std::string& entry = menu[menu.size() - 3];
    ASSERT_EQ(entry.rfind(entryStart, 0), 0u) << entry;
    const std::string shown = entry.substr(entryStart.size());
    EXPECT_LE(shown.size(), 30u) << shown;
    // A project path that fits may stand unchanged; one that was cut must show it by the dots.
    EXPECT_TRUE(shown == project || shown.find("...") != std::string::npos) << shown;
    EXPECT_TRUE(shown.ends_with("plant.qrv")) << shown;
    EXPECT_EQ(menu[menu.size() - 2], "  -");
    EXPECT_EQ(menu[menu.size() - 1], kExit);
  };
  const Lines none = fileMenu("none");
  checkTail(none);
  if (kq40) {
    const Lines module = fileMenu("module");
    checkTail(module);
    EXPECT_EQ(module[0], "&File");
    // Counted from the title at 0: New, Open, Save, Save As, separator, Print, Print Preview, and
    // Print Setup at 8. In a menu of 13 lines the checked tail starts at 9, so nothing stands
    // between the two.
    EXPECT_EQ(module[8], "  " + std::to_string(wxID_PRINT_SETUP) + "|P&rint Setup...");
  }
}

TEST(QuorvinFrameMenus, EnablingFollowsTheOpenDocuments) {
  ProgramFolder folder;
  const std::vector<int> ids = {ID_TOOLS_COMM_SETTING, ID_FILE_NEW_PROJECT, ID_FILE_OPEN_PROJECT,
                                ID_FILE_SAVE_PROJECT,  ID_FILE_SAVE_PROJECT_AS, ID_EDIT_REFRESH,
                                ID_WINDOW_CASCADE,     ID_WINDOW_TILE, ID_APP_TOOL_LAST,
                                ID_TREE_CONFIGURE,     15253, 15254, 15301, 15153};
  // Each id brings its own leading space, so the list can be joined straight to the dump's name in
  // the script.
  std::string list;
  for (int id : ids) list += " " + std::to_string(id);
  auto result = folder.Run({}, {"enabled-dump none" + list, "open 0101", "enabled-dump module" + list,
                                Command(ID_FILE_NEW_PROJECT), "open 0204", "close KQ-S2",
                                "enabled-dump closed" + list, "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  // Reads lines such as "15253=0" into a map from id to state, here 15253 to 0.
  auto read = [&](const std::string& name) {
    std::map<int, int> enabled;
    for (const std::string& line : folder.ReadLines(name)) {
      enabled[std::stoi(line.substr(0, line.find('=')))] = std::stoi(line.substr(line.find('=') + 1));
    }
    return enabled;
  };
  // The expected state of each id without a document and with a module window open. Communication
  // Setting is enabled only without a module; Refresh, Cascade and Tile only with one. An id added
  // here must go into ids as well, since the dumps ask for those alone.
  const struct {
    int id;
    int none, module;
  } cases[] = {
      {ID_TOOLS_COMM_SETTING, 1, 0},   {ID_FILE_NEW_PROJECT, 1, 1},
      {ID_FILE_OPEN_PROJECT, 0, 0},    {ID_FILE_SAVE_PROJECT, 0, 0},
      {ID_FILE_SAVE_PROJECT_AS, 0, 0}, {ID_EDIT_REFRESH, 0, 1},
      {ID_WINDOW_CASCADE, 0, 1},       {ID_WINDOW_TILE, 0, 1},
      {ID_APP_TOOL_LAST, 1, 1},        {ID_TREE_CONFIGURE, 1, 1},
      // Shown, but with nothing behind them.
      {15253, 0, 0}, {15254, 0, 0}, {15301, 0, 0}, {15153, 0, 0},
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

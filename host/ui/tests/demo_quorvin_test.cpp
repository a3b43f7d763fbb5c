// The demo as a user meets it: every module library of the build beside the
// real Quorvin, the demo's own simulated devices (sim/kqsim/profiles/
// demo.list, read as the demo script reads it), one Search. Every kind of
// device the modules serve is found: each module opens once, searches for
// its devices behind its progress window and shows its kind in the tree,
// and nothing crashes. Then Ctrl+S in the KQ-40 window writes that module's
// state to the chosen file.
#include <gtest/gtest.h>
#include <wx/defs.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "support/demo_fixture.h"
#include "support/link_fixture.h"

namespace qrv::host::testing {
namespace {

using Lines = std::vector<std::string>;

constexpr int kSave = wxID_SAVE;      // the framework's Save (57603, Ctrl+S)
constexpr int kSaveAs = wxID_SAVEAS;  // Save As (57604)

std::vector<unsigned char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class DemoQuorvin : public DemoFixture {};

TEST_F(DemoQuorvin, OneSearchOpensEachModuleOnceAndCtrlSSavesTheModulesState) {
  // The demo's broadcast search needs the tests' network namespace; outside
  // it the program searches 127.0.0.1, as the demo does then.
  const bool broadcast = InTestNetworkNamespace();
  StartDemoDevices(broadcast);
  if (HasFailure()) return;

  const std::string saved = m_folder.File("kq40.state");
  const RunResult result = m_folder.Run(
      {}, {broadcast ? "command 15250" : "command 15251", "dump searched",
           "screenshot " + ScreenshotFolder() + "/demo_quorvin_every_kind.png", "activate KQ-40",
           "enabled-dump " + m_folder.File("enabled") + " " + std::to_string(kSave) + " " +
               std::to_string(kSaveAs),
           "chooser-answer " + saved, "command " + std::to_string(kSave), "dump saved", "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  // wx's assert handler writes "assert <file>:<line> ..." lines.
  EXPECT_EQ(("\n" + result.errorOutput).find("\nassert "), std::string::npos) << result.errorOutput;

  const Lines searched = m_folder.ReadLines("searched");
  // One Search found a device of every kind, and the slot scan the serial
  // module in the controller: every module is open once.
  Lines opened = WithPrefix(searched, "open=");
  std::sort(opened.begin(), opened.end());
  // KQ-90 opens by the first serial module's slot word the scan reads:
  // 0x4041 in the KQ-40's controller, or 0x4042 in the Kesto controller.
  if (!opened.empty() && (opened.back() == "KQ-90.dll,4041" || opened.back() == "KQ-90.dll,4042")) {
    opened.back() = "KQ-90.dll,404x";
  }
  EXPECT_EQ(opened, (Lines{"KQ-10.dll,0600", "KQ-20.dll,0204", "KQ-30.dll,0200",
                           "KQ-31.dll,F200", "KQ-32.dll,0201", "KQ-40.dll,0405",
                           "KQ-50.dll,0017", "KQ-60.dll,0015", "KQ-61.dll,A002",
                           "KQ-70.dll,6151", "KQ-80.dll,6030", "KQ-90.dll,404x"}));
  Lines tabs = WithPrefix(searched, "tab=");
  std::sort(tabs.begin(), tabs.end());
  EXPECT_EQ(tabs, kEveryModule);
  // Each module found its devices itself: no "No ... module found" notice.
  for (const std::string& row : OutputTexts(searched)) {
    EXPECT_EQ(row.find("module found"), std::string::npos) << row;
  }
  // Each tree entry shows its module's kind: the gateways share one
  // pictogram, the controllers another; no entry keeps the plain one.
  std::map<std::string, std::string> icon;
  for (const std::string& line : WithPrefix(searched, "treeicon=")) {
    icon[line.substr(0, line.find(':'))] = line.substr(line.find(':') + 1);
  }
  ASSERT_EQ(icon.size(), kEveryModule.size());
  EXPECT_EQ(icon["KQ-30"], icon["KQ-31"]);
  EXPECT_EQ(icon["KQ-30"], icon["KQ-32"]);
  EXPECT_EQ(icon["KQ-50"], icon["KQ-60"]);
  EXPECT_EQ(icon["KQ-50"], icon["KQ-61"]);
  EXPECT_EQ(icon["KQ-40"], icon["KQ-70"]);
  std::set<std::string> kinds;
  for (const char* name : {"KQ-10", "KQ-20", "KQ-30", "KQ-40", "KQ-50", "KQ-80", "KQ-90"}) {
    kinds.insert(icon[name]);
  }
  EXPECT_EQ(kinds.size(), 7u);
  EXPECT_EQ(kinds.count(WithPrefix(searched, "treeicon-plain=").at(0)), 0u);

  // Save and Save As are offered: the KQ-40 window holds three devices.
  auto enabled = ReadKeyValues(m_folder, "enabled");
  EXPECT_EQ(enabled[std::to_string(kSave)], "1");
  EXPECT_EQ(enabled[std::to_string(kSaveAs)], "1");
  // The state body: the count 3, then 104 bytes a device, each header
  // starting with the KQ-40 type code.
  const auto bytes = FileBytes(saved);
  ASSERT_EQ(bytes.size(), 4u + 3 * 104);
  EXPECT_EQ((std::vector<unsigned char>(bytes.begin(), bytes.begin() + 4)),
            (std::vector<unsigned char>{3, 0, 0, 0}));
  for (int node = 0; node < 3; ++node) {
    EXPECT_EQ(bytes[4 + node * 104 + 4], 0x04) << node;
    EXPECT_EQ(bytes[4 + node * 104 + 5], 0x05) << node;
  }
  // The window keeps the module's name: the host finds the module by it.
  EXPECT_TRUE(ReadKeyValues(m_folder, "saved")["active"] == "KQ-40");
}

// Window > Tile, asked again and again with another window active each time:
// each asks for its tab above the others, until the windows still in the
// tabs would have no room left. Every window keeps room to be seen, and GTK
// is never handed negative room for their scroll bars.
TEST_F(DemoQuorvin, TileKeepsEveryWindowInSight) {
  const bool broadcast = InTestNetworkNamespace();
  StartDemoDevices(broadcast);
  if (HasFailure()) return;
  const std::string tile = std::to_string(wxID_MDI_WINDOW_TILE_HORZ);  // 57651
  std::vector<std::string> steps = {broadcast ? "command 15250" : "command 15251"};
  for (const char* module : {"KQ-40", "KQ-10", "KQ-20", "KQ-30", "KQ-31", "KQ-50"}) {
    steps.insert(steps.end(), {std::string("activate ") + module, "command " + tile});
  }
  steps.insert(steps.end(), {"screenshot " + ScreenshotFolder() + "/quorvin_tiled.png",
                             "dump tiled", "quit"});
  const RunResult result = m_folder.Run({}, steps);
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  EXPECT_EQ(result.errorOutput.find("Gtk-CRITICAL"), std::string::npos) << result.errorOutput;
  EXPECT_EQ(result.errorOutput.find("Gtk-WARNING"), std::string::npos) << result.errorOutput;

  const Lines heights = WithPrefix(m_folder.ReadLines("tiled"), "height=");
  ASSERT_EQ(heights.size(), kEveryModule.size()) << "one window a module";
  for (const std::string& line : heights) {
    const int height = std::stoi(line.substr(line.rfind(':') + 1));
    // A tab row's height and more: room for the window's own view.
    EXPECT_GE(height, 100) << line;
  }
}

// One module's sheet at a time: the program's run has a time limit.
class DemoSheet : public DemoQuorvin, public ::testing::WithParamInterface<std::string> {};

TEST_P(DemoSheet, EveryPageShowsItsTextsWhole) {
  const std::string module = GetParam();
  if (std::find(m_modules.begin(), m_modules.end(), module) == m_modules.end())
    GTEST_SKIP() << "no " << module << " in this build";
  const bool broadcast = InTestNetworkNamespace();
  StartDemoDevices(broadcast);
  if (HasFailure()) return;
  // The module's first device: each page of its sheet shown, pictured and
  // dumped in turn.
  const RunResult result = m_folder.Run(
      {}, {broadcast ? "command 15250" : "command 15251", "activate " + module,
           "dialog 12321 dump " + m_folder.File("sheet"),
           "dialog 12321 pages 12320 " + m_folder.File("page") + " " + ScreenshotFolder() + "/demo_" + module,
           "dialog 12321 click cancel", "view-dclick 0", "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  EXPECT_EQ(result.errorOutput.find("step failed"), std::string::npos) << result.errorOutput;

  const std::string tabs = ReadKeyValues(m_folder, "sheet")["12320.tabs"];
  ASSERT_FALSE(tabs.empty());
  const std::size_t pages = static_cast<std::size_t>(std::count(tabs.begin(), tabs.end(), ',')) + 1;
  for (std::size_t page = 0; page < pages; ++page) {
    const std::string name = "page-" + std::to_string(page);
    EXPECT_EQ(ReadKeyValues(m_folder, name)["12320.selection"], std::to_string(page)) << tabs;
    EXPECT_EQ(WithPrefix(m_folder.ReadLines(name), "unfit="), Lines{}) << "page " << page << " of " << tabs;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryModule, DemoSheet, ::testing::ValuesIn(kSheetModules), ModuleCaseName);

}  // namespace
}  // namespace qrv::host::testing

// The demo's Orunel project as the controller tool opens it, from the demo's
// own files: blxsim with profiles/orunel.ini behind qrvmanager, the project
// written by blxcli as scripts/brellix-demo writes it, and beside it the
// tool's project file profiles/orunel-tool.ini with blxsim's UDP port. The
// selection dialogs offer the tool's racks, and download, module
// information and upload reach the modules through the manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/program_sim.h"

namespace {

using namespace blxprog;
namespace fs = std::filesystem;

std::string DumpLineOf(const Folder& folder, const std::string& dump, int id) {
  const Lines lines = folder.WithPrefix(dump, std::to_string(id) + " ");
  return lines.empty() ? std::string("(none)") : lines.front();
}

// The demo's two Orunel files in projects/: the project (module Boiler at
// rack 1 slot 2, the link through driver 3) and the tool's project file.
Lines WriteDemoFiles(Folder& folder, int udpPort) {
  fs::create_directories(folder.File("cli/Config"));
  fs::create_directories(folder.File("projects"));
  const RunResult made = folder.Blxcli(
      {"--program-folder", folder.File("cli"), "new", "family", "1", "comm-settings", "DriverID=3", "IPAddr=2130706433",
       "IPPort=" + std::to_string(udpPort), "SlaveID=1", "add", "module", "rename", "module", "0", "Boiler", "place",
       "module", "0", "1", "2", "save", folder.File("projects/Orunel demo.blx")});
  EXPECT_EQ(made.exitCode, 0) << made.errors;
  return OrunelToolStart(folder, "Orunel demo", udpPort);
}

TEST(BrellixDemoTool, OrunelProjectReachesItsModulesThroughTheManager) {
  ManagerBench bench("orunel.ini");
  auto& [sim, folder, manager] = bench;
  ASSERT_TRUE(manager.Ready());
  const Lines start = WriteDemoFiles(folder, sim->udpPort());
  RunResult run = folder.Brellix(
      start, {"dump start", "answer windows", "post 10051", "waitdialog 131", "windump racks", "winpress 1722",
              "winpress 1", "waitdialog 151", "windump report", "winpress 1", "waitdialog none", "post 10078",
              "waitdialog 130", "winpress 1", "waitdialog 141", "windump info", "winpress 1", "waitdialog none",
              "answer ask 86 ok", "post 10052", "waitdialog 130", "winpress 1", "waitdialog none", "dump up", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // The project of the demo, with the tool's second BLX slot added.
  const Lines tree = folder.WithPrefix("start", "tree=");
  EXPECT_NE(std::find(tree.begin(), tree.end(), "    2 Boiler"), tree.end()) << run.errors;
  // The tool's two racks; the module's name reached rack 1 slot 2.
  const std::string racks = DumpLineOf(folder, "racks", 1760);
  EXPECT_EQ(racks.substr(racks.size() - 4), " 1|2") << racks;
  EXPECT_EQ(ModuleNameAt(*sim, 1, 2), "Boiler");
  const std::string report = DumpLineOf(folder, "report", 2350);
  EXPECT_NE(report.find("Module parameters: written."), std::string::npos) << report;
  EXPECT_EQ(report.find("FAILED"), std::string::npos) << report;
  // Module information of rack 1 slot 2: blxsim's firmware 0x1042.
  EXPECT_EQ(DumpLineOf(folder, "info", 2250), "label shown enabled 1.04.2");
  // The upload of the same module ends with the upload's success message.
  EXPECT_EQ(LastShown(folder, "up").rfind("message 18: The upload has finished.", 0), 0u)
      << LastShown(folder, "up") << run.errors;
}

// The tool's project keeps its name and its folder: tab, tree root and the
// close question name its file, Yes saves into that file (no chooser in
// another folder) and the file is among the recent ones.
TEST(BrellixDemoTool, TheToolsProjectKeepsItsFileAndName) {
  ManagerBench bench("orunel.ini");
  auto& [sim, folder, manager] = bench;
  ASSERT_TRUE(manager.Ready());
  const Lines start = WriteDemoFiles(folder, sim->udpPort());
  const std::string project = folder.File("projects/Orunel demo.blx");
  const std::string before = WholeFile(project);
  RunResult run = folder.Brellix(start, {"dump start", "answer save cancel", "command 57665", "dump asked",
                                         "answer save yes", "command 57665", "dump closed", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(folder.WithPrefix("start", "tabtext="), Lines{"Orunel demo.blx"});
  EXPECT_EQ(folder.Keys("start")["active"], "Orunel demo.blx");
  const Lines roots = folder.WithPrefix("start", "tree=0 ");
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0].rfind("Orunel demo.blx [bold]", 0), 0u) << roots[0];
  // The import placed the tool's second BLX slot: the close asked, and Yes wrote the tool's file.
  EXPECT_EQ(LastShown(folder, "asked"), "ask text: Save changes to Orunel demo.blx?");
  EXPECT_EQ(folder.Keys("asked")["projects"], "1");
  EXPECT_EQ(run.errors.find("save as:"), std::string::npos) << run.errors;
  EXPECT_FALSE(fs::exists(folder.File("closed")));
  EXPECT_NE(WholeFile(project), before);
  EXPECT_NE(WholeFile(folder.File("Config/Brellix.ini")).find("=" + project), std::string::npos)
      << WholeFile(folder.File("Config/Brellix.ini"));
}

// The tool's project ends the program when it closes as the one project
// left, and only then: closed beside another project it leaves the program
// to that one (a close of the program that the other's save question could
// not stop came back after its Cancel, question after question).
TEST(BrellixDemoTool, TheToolsProjectEndsTheProgramOnlyAsTheLastProject) {
  struct Case {
    const char* name;
    Lines script;
    bool endsAlone;
  };
  const Case cases[] = {
      {"beside another", {"new", "clicktab 0", "settle", "closeproject", "settle", "settle", "dump after", "quit"}, false},
      // Nothing after the close: the program ends under it.
      {"alone", {"closeproject"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ManagerBench bench("orunel.ini");
    auto& [sim, folder, manager] = bench;
    ASSERT_TRUE(manager.Ready());
    const Lines start = WriteDemoFiles(folder, sim->udpPort());
    folder.SetTimeLimit(30);
    Lines script = {"answer save no"};
    script.insert(script.end(), c.script.begin(), c.script.end());
    const RunResult run = folder.Brellix(start, script);
    ASSERT_EQ(run.exitCode, 0) << "signal " << run.signal << "\n" << run.errors;
    EXPECT_EQ(fs::exists(folder.File("after")), !c.endsAlone) << run.errors;
    if (c.endsAlone) continue;
    EXPECT_EQ(folder.Keys("after")["projects"], "1");
    const Lines tabs = folder.WithPrefix("after", "tabtext=");
    ASSERT_EQ(tabs.size(), 1u) << run.errors;
    EXPECT_NE(tabs[0], "Orunel demo.blx");
  }
}

}  // namespace

// Two projects open in the real Brellix, each on a link of its own: a
// Kesto controller (blxsim on a pseudo-terminal mapped as COM3) and an
// Orunel controller (blxsim on UDP behind qrvmanager). The project whose
// window the user brings to the front by a real click on its tab is the one
// the keys, the dialogs, the status panes and the workspace tree act on;
// each window is told apart by the name of its file.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/ui/tests/support/toolkit_warnings.h"
#include "support/program_sim.h"

namespace {

using namespace blxprog;

// The frames a simulator's controller received, as its log holds them.
std::size_t ReceivedFrames(blxsim::BlxSim& sim) {
  std::size_t count = 0;
  for (const simcommon::LogEntry& entry : sim.log().entries()) count += entry.incoming ? 1 : 0;
  return count;
}

class TwoProjects : public ::testing::Test {
 protected:
  TwoProjects() : m_kesto(StartSim(SimProfileText("kesto.ini"), SimLink::Pty)), m_bench("orunel.ini") {}

  void SetUp() override {
    ASSERT_TRUE(m_bench.manager.Ready());
    Folder& folder = m_bench.folder;
    // Both made by a fresh blxcli, so both carry the name "BLX Project0", as the demo's do.
    Lines kesto = {"comm-settings"};
    const Lines link = Com3Link();
    kesto.insert(kesto.end(), link.begin(), link.end());
    kesto.insert(kesto.end(), {"add", "module", "rename", "module", "0", "Pump3", "place", "module", "0", "0", "1",
                               "save", KestoFile()});
    RunResult made = folder.NewProject(kesto);
    ASSERT_EQ(made.exitCode, 0) << made.errors;
    made = folder.NewProject({"family", "1", "comm-settings", "DriverID=3", "IPAddr=2130706433",
                              "IPPort=" + std::to_string(m_bench.sim->udpPort()), "SlaveID=1", "AutoRetry=3",
                              "Timeout=1000", "add", "module", "rename", "module", "0", "Boiler2", "place", "module",
                              "0", "1", "2", "save", OrunelFile()});
    ASSERT_EQ(made.exitCode, 0) << made.errors;
    folder.SetEnv("QRV_COM3", m_kesto->ptyPath());
    m_kesto->log().clear();
    m_bench.sim->log().clear();
  }

  std::string KestoFile() const { return m_bench.folder.File("Kesto demo.blx"); }
  std::string OrunelFile() const { return m_bench.folder.File("Orunel demo.blx"); }

  std::unique_ptr<blxsim::BlxSim> m_kesto;
  ManagerBench m_bench;
};

// The module nodes of a dump's tree, in the order the tree shows them.
Lines ModuleNodes(Folder& folder, const std::string& dump) {
  Lines modules;
  for (const std::string& line : folder.WithPrefix(dump, "tree=")) {
    if (line.rfind("    2 ", 0) != 0) continue;
    const std::string text = line.substr(6);
    modules.push_back(text.substr(0, text.find(" [expanded]")));
  }
  return modules;
}

// The walk: Kesto opened, then Orunel (its window in front); a
// click on the Kesto tab; Ctrl+F8 and Ctrl+F9 through their real dialogs.
TEST_F(TwoProjects, TheClickedTabsProjectTakesTheKeysTheDialogsAndThePanes) {
  Folder& folder = m_bench.folder;
  RunResult run = folder.Brellix(
      {}, {"open " + KestoFile(), "open " + OrunelFile(), "dump opened", "clicktab 0", "dump clicked",
           "picture " + ShotFolder() + "/brellix_two_projects.png", "answer windows", "sendkey ctrl+F8",
           "waitdialog 129", "windump k1", "winpress 1721", "winpress 1", "waitdialog 151", "winpress 1", "waitdialog none", "dump down", "answer ask 86 ok", "sendkey ctrl+F9",
           "waitdialog 128", "winpress 1", "waitdialog none", "dump up", "clicktab 1", "dump back", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  // Each window by its file's name, though both projects are named alike.
  EXPECT_EQ(folder.WithPrefix("opened", "tabtext="), (Lines{"Kesto demo.blx", "Orunel demo.blx"}));
  EXPECT_EQ(folder.Keys("opened")["active"], "Orunel demo.blx");
  EXPECT_EQ(folder.Keys("opened")["tree-selected"], "Orunel demo.blx|Orunel demo.blx");

  // The click brought Kesto to the front: the tree's selection and the panes follow it.
  auto clicked = folder.Keys("clicked");
  EXPECT_EQ(clicked["active"], "Kesto demo.blx");
  EXPECT_EQ(clicked["tree-selected"], "Kesto demo.blx|Kesto demo.blx");
  ExpectPane(clicked, 2, "[RS232] COM3 (19200, 8, None, 1) / RTU", 230);
  ExpectPane(clicked, 3, "Kesto PLC", 150);

  // Ctrl+F8: the module choice asked the Kesto controller (a BLX91 at
  // extension 1), and the download reached it.
  EXPECT_EQ(folder.WithPrefix("k1", "2510 "), Lines{"label shown enabled BLX91"}) << run.errors;
  EXPECT_EQ(ModuleNameAt(*m_kesto, 0, 1), "Pump3");
  auto down = folder.Keys("down");
  EXPECT_EQ(down["active"], "Kesto demo.blx");
  ExpectPane(down, 2, "[RS232] COM3 (19200, 8, None, 1) / RTU", 230);

  // Ctrl+F9: the upload read the Kesto module into the Kesto project, whose
  // window stays in front with its summary.
  auto up = folder.Keys("up");
  EXPECT_EQ(up["active"], "Kesto demo.blx");
  EXPECT_EQ(up["view"], "CBrellixView");
  EXPECT_EQ(LastShown(folder, "up").rfind("message 18: ", 0), 0u) << LastShown(folder, "up");
  // The uploaded project keeps its place in the tree: Kesto's root (with
  // its module read back) first, Orunel's after it, as they were opened.
  EXPECT_EQ(ModuleNodes(folder, "opened"), (Lines{"Pump3", "Boiler2"}));
  EXPECT_EQ(ModuleNodes(folder, "up"), (Lines{"Pump3", "Boiler2"}));

  // Every frame went to the Kesto controller; the Orunel one heard nothing.
  EXPECT_GT(ReceivedFrames(*m_kesto), 0u);
  EXPECT_EQ(ReceivedFrames(*m_bench.sim), 0u);

  // Back on the Orunel tab: its panes and its root.
  auto back = folder.Keys("back");
  EXPECT_EQ(back["active"], "Orunel demo.blx");
  EXPECT_EQ(back["tree-selected"], "Orunel demo.blx|Orunel demo.blx");
  ExpectPane(back, 3, "OrunelCPU7XX Series", 150);
  ExpectPane(back, 2, "", 230);
}

// An upload into a project made new beside an opened one: the new
// project's window stays in front and its summary shows the module read.
TEST_F(TwoProjects, AnUploadIntoANewProjectShowsItsOwnSummary) {
  // "Pump5" as the name in extension 1's parameter block (byte 180 on).
  m_kesto->withController([](blxsim::BlxController& c) {
    const std::uint16_t words[] = {0x5075, 0x6D70, 0x3500};
    for (std::uint32_t i = 0; i < 3; ++i) c.module(0, 1)->setWord(blxsim::Area::Data, 90 + i, words[i]);
  });
  Folder& folder = m_bench.folder;
  RunResult run = folder.Brellix({}, {"open " + KestoFile(), "new", "dump made", "answer 128 1", "command 10052",
                                      "dump up", "list summary", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(folder.WithPrefix("made", "tabtext="), (Lines{"Kesto demo.blx", "BLX Project0"}));
  auto up = folder.Keys("up");
  EXPECT_EQ(LastShown(folder, "up").rfind("message 18: ", 0), 0u) << LastShown(folder, "up");
  EXPECT_EQ(up["active"], "BLX Project0");
  EXPECT_EQ(up["view"], "CBrellixView");
  EXPECT_EQ(up["tree-selected"], "BLX Project0|BLX Project0");
  const Lines rows = folder.WithPrefix("summary", "row=");
  ASSERT_EQ(rows.size(), 1u) << WholeFile(folder.File("summary"));
  EXPECT_EQ(rows[0].rfind("1|Pump5|", 0), 0u) << rows[0];
}

// Three projects, two of them carrying the project name "BLX Project0" and
// a new one: each tree root shows its window's title, as its tab does.
TEST_F(TwoProjects, TheTreeRootsOfThreeProjectsShowTheirDistinctTitles) {
  Folder& folder = m_bench.folder;
  RunResult run = folder.Brellix({}, {"open " + KestoFile(), "open " + OrunelFile(), "new", "dump three",
                                      "picture " + ShotFolder() + "/brellix_three_project_roots.png", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(folder.WithPrefix("three", "tabtext="), (Lines{"Kesto demo.blx", "Orunel demo.blx", "BLX Project0"}));
  Lines roots;
  for (const std::string& line : folder.WithPrefix("three", "tree=0 ")) roots.push_back(line.substr(0, line.find(" [")));
  EXPECT_EQ(roots, (Lines{"Kesto demo.blx", "Orunel demo.blx", "BLX Project0"})) << WholeFile(folder.File("three"));
  // Windows opened from a file print no toolkit warning: made by its base's
  // constructor, a project window was realized in its tab before its own
  // realize handler was in place, and printed an invalid cast from "wxPizza"
  // to "GtkWindow" and a failed gtk_window_get_has_resize_grip.
  qrv::test::ExpectNoToolkitWarning(run.errors);
}

}  // namespace

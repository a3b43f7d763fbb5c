// File Open in the real Brellix under Xvfb: a large project costs CPU in
// proportion to its groups (its tree built and laid out once), a click in
// its tree paints the tree about once, and a file
// that fails to open gets no window of its own, neither while its error box
// is up nor after it, so the project in front stays in front.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "support/large_project.h"
#include "support/program_folder.h"

namespace {

using namespace blxprog;

// The CPU seconds Brellix spends on opening the file, up to the tree laid
// out; the dump after it is kept in <tag>.
double OpenCpuSeconds(Folder& folder, const std::string& project, const std::string& tag) {
  const RunResult run = folder.Brellix({}, {"cputime " + folder.File(tag + ".t0"), "open " + project,
                                            "cputime " + folder.File(tag + ".t1"), "dump " + folder.File(tag),
                                            "picture " + ShotFolder() + "/brellix_open_" + tag + ".png", "quit"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  const Lines t0 = folder.Read(tag + ".t0"), t1 = folder.Read(tag + ".t1");
  if (t0.empty() || t1.empty()) {
    ADD_FAILURE() << tag << ": no CPU time written";
    return 0;
  }
  return std::atof(t1[0].c_str()) - std::atof(t0[0].c_str());
}

// The group nodes (type 8) of a dump's tree, and how many of them are expanded.
std::pair<int, int> GroupNodes(const Folder& folder, const std::string& dump) {
  int groups = 0, expanded = 0;
  for (const std::string& line : folder.WithPrefix(dump, "tree=")) {
    if (line.find_first_not_of(' ') == std::string::npos || line.compare(line.find_first_not_of(' '), 2, "8 ") != 0)
      continue;
    ++groups;
    if (line.find("[expanded]") != std::string::npos) ++expanded;
  }
  return {groups, expanded};
}

// 68 lists of 25 and of 200 groups: eight times the groups may cost at most
// ten times the CPU (the open's fixed part keeps it near three); each group
// laid out the whole tree again before, which cost 17 times and 4.5 s.
TEST(BrellixOpen, ALargeProjectCostsInProportionToItsGroups) {
  Folder folder;
  // A program under the memory checker has no CPU figures worth comparing.
  if (!ProgramWrapper().empty()) GTEST_SKIP() << "timed without a wrapper only";
  folder.SetTimeLimit(240);
  ASSERT_TRUE(WriteGroupProject(folder.File("small.blx"), 68, 25));
  ASSERT_TRUE(WriteGroupProject(folder.File("large.blx"), 68, 200));
  // The first run warms the file cache and the fonts alike for both.
  OpenCpuSeconds(folder, folder.File("small.blx"), "warm");
  const double small = OpenCpuSeconds(folder, folder.File("small.blx"), "small");
  const double large = OpenCpuSeconds(folder, folder.File("large.blx"), "large");
  EXPECT_EQ(GroupNodes(folder, "small"), std::make_pair(1700, 1700));
  EXPECT_EQ(GroupNodes(folder, "large"), std::make_pair(13600, 13600));
  ASSERT_GT(small, 0.0);
  EXPECT_LE(large / small, 10.0) << "small " << small << " s, large " << large << " s";
  EXPECT_LT(large, 3.0) << "large " << large << " s";
}

// The tree walks all its expanded nodes on every paint (5,100 here). The
// pointer moving over it and a click each made the toolkit's overlay
// scrollbars fade in and out, painting the tree every frame for a second:
// some forty paints a click.
TEST(BrellixOpen, AClickInALargeProjectsTreePaintsItAboutOnce) {
  Folder folder;
  ASSERT_TRUE(WriteGroupProject(folder.File("large.blx"), 68, 25));
  const std::string lists = "large.blx/UD Link/Group List/Group List1/";
  const RunResult run = folder.Brellix(
      {}, {"open " + folder.File("large.blx"), "settle", "treepaints " + folder.File("before"),
           "clicknode " + lists + "Group3", "clickbutton " + lists + "Group2", "treepaints " + folder.File("clicks"),
           "dump " + folder.File("dump"), "picture " + ShotFolder() + "/brellix_tree_clicks.png", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors.find("test script:"), std::string::npos) << run.errors;
  EXPECT_EQ(folder.WithPrefix("dump", "tree-selected="),
            Lines{"large.blx/UD Link/Group List/Group List1/Group3|large.blx"});
  const Lines tree = folder.WithPrefix("dump", "tree=");
  EXPECT_NE(std::find(tree.begin(), tree.end(), "        8 Group2"), tree.end()) << "Group2 collapsed";
  const Lines paints = folder.Read("clicks");
  ASSERT_FALSE(paints.empty());
  EXPECT_LE(std::atoi(paints[0].c_str()), 6) << "paints of the tree for two clicks";
}

TEST(BrellixOpen, AFileThatFailsGetsNoTabAndTheActiveTabStays) {
  Folder folder;
  for (const char* name : {"first.blx", "second.blx"}) {
    const RunResult made = folder.NewProject({"save", folder.File(name)});
    ASSERT_EQ(made.exitCode, 0) << made.errors;
  }
  folder.Write("broken.blx", "not a project file");
  // Real boxes: the failing open's box stays up until the script presses OK.
  folder.SetEnv("QRV_NONINTERACTIVE", "0");
  const RunResult run = folder.Brellix(
      {}, {"open " + folder.File("first.blx"), "open " + folder.File("second.blx"), "clicktab 0",
           "dump " + folder.File("before"), "postopen " + folder.File("broken.blx"), "waitdialog any",
           "dump " + folder.File("during"), "picture " + ShotFolder() + "/brellix_open_fails.png",
           "dialog-dump " + folder.File("box"), "dialog-press 1", "waitdialog none", "dump " + folder.File("after"),
           "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  KeepPicture(folder, "box.png", "brellix_open_fails_box.png");
  const Lines tabs = folder.WithPrefix("before", "tabtext=");
  ASSERT_EQ(tabs.size(), 2u);
  const std::string active = folder.Keys("before")["active"];
  EXPECT_EQ(active, tabs[0]);
  for (const char* dump : {"during", "after"}) {
    SCOPED_TRACE(dump);
    EXPECT_EQ(folder.WithPrefix(dump, "tabtext="), tabs);
    EXPECT_EQ(folder.Keys(dump)["active"], active);
    EXPECT_EQ(folder.Keys(dump)["projects"], "2");
  }
  EXPECT_EQ(folder.Read("box").empty() ? "" : folder.Read("box")[0], "dialog Brellix");
}

}  // namespace

namespace {

using namespace blxprog;

// A project file's name outside ASCII: the tree's root shows it as its tab
// and the recent files do, in every language's code page.
TEST(BrellixOpen, AFileNameOutsideAsciiShowsInTheTreeAsInItsTab) {
  for (const char* language : {"1033", "2052"}) {
    SCOPED_TRACE(language);
    Folder folder;
    const std::string path = folder.File("Ää.blx");
    RunResult cli = folder.Blxcli({"--program-folder", folder.File("."), "new", "save", path});
    ASSERT_EQ(cli.exitCode, 0) << cli.errors;
    RunResult run = folder.Brellix({language}, {"open " + path, "dump opened", "quit"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const Lines tree = folder.WithPrefix("opened", "tree=");
    ASSERT_FALSE(tree.empty());
    EXPECT_EQ(tree[0], "0 Ää.blx [bold] [expanded]");
    EXPECT_EQ(folder.WithPrefix("opened", "tabtext="), (Lines{"Ää.blx"}));
  }
}

}  // namespace

// Brellix's dialogs under a window manager (openbox): each comes up as the
// topmost window, owned by the main window, so that it cannot open behind
// it. Without a window manager the test is skipped.
#include <gtest/gtest.h>

#include "common/ui/tests/support/toolkit_warnings.h"
#include "common/ui/tests/support/window_manager.h"
#include "support/program_sim.h"

namespace {

using namespace blxprog;
using qrv::test::StackedOwner;
using qrv::test::StackedTitle;

TEST(BrellixBoxStacking, EveryDialogOpensOnTopOfTheMainWindow) {
  qrv::test::WindowManager manager;
  if (!manager.Running()) GTEST_SKIP() << "no window manager: openbox and xprop are needed on the test's display";
  auto sim = StartSim(SimProfileText("kesto.ini"), SimLink::Pty);
  Folder folder;
  Lines args = {"comm-settings"};
  for (const std::string& line : Com3Link()) args.push_back(line);
  args.insert(args.end(), {"save", folder.File("p.blx")});
  const RunResult made = folder.NewProject(args);
  ASSERT_EQ(made.exitCode, 0) << made.errors;
  folder.SetEnv("QRV_COM3", sim->ptyPath());

  const struct {
    const char* name;
    Lines open;
    std::string title;
  } cases[] = {
      {"communication setting", {"post 10053", "waitdialog 110"}, "Communication Setting"},
      {"module selection", {"post 10051", "waitdialog 129"}, "Select Module"},
  };
  Lines script = {"open " + folder.File("p.blx"), "answer windows"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string path = folder.File("stack" + std::to_string(i));
    script.insert(script.end(), cases[i].open.begin(), cases[i].open.end());
    script.insert(script.end(), {"stacking " + path + " " + cases[i].title, "waitfor " + path, "winpress 2",
                                 "waitdialog none"});
  }
  script.push_back("quit");
  const RunResult run = folder.Brellix({}, script);
  sim->stop();
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  // Under a window manager, too, nothing the toolkit complains of: the main
  // window's first show once gave GTK's menu bar less room than it needs.
  qrv::test::ExpectNoToolkitWarning(run.errors);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    const Lines stack = folder.Read("stack" + std::to_string(i));
    ASSERT_FALSE(stack.empty());
    EXPECT_EQ(StackedTitle(stack.back()), cases[i].title) << ::testing::PrintToString(stack);
    EXPECT_EQ(StackedOwner(stack.back()).rfind("Brellix", 0), 0u) << ::testing::PrintToString(stack);
  }
}

}  // namespace

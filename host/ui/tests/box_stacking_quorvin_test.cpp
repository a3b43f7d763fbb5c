// Quorvin's boxes and dialogs under a window manager (openbox): each comes
// up as the topmost window and is owned by the window it was opened from,
// so that the manager keeps it above; one without an owner may be mapped
// behind the main window, where the program looks hung. Without a window
// manager the test is skipped.
#include <gtest/gtest.h>
#include <wx/defs.h>

#include "common/ui/tests/support/toolkit_warnings.h"
#include "common/ui/tests/support/window_manager.h"
#include "host/core/project_file.h"
#include "support/link_fixture.h"

namespace qrv::host::testing {
namespace {

using Lines = std::vector<std::string>;
using qrv::test::StackedOwner;
using qrv::test::StackedTitle;

TEST(BoxStackingQuorvin, EveryBoxOpensOnTopAndOwnedByTheWindowItCameFrom) {
  qrv::test::WindowManager manager;
  if (!manager.Running()) GTEST_SKIP() << "no window manager: openbox and xprop are needed on the test's display";
  ProgramFolder folder;
  folder.SetEnv("QRV_MANAGER_SOCKET", folder.File("run/talvex.sock"));
  // A project whose KQ-40 state is three bytes: the module refuses it with
  // a box while the project opens.
  const bool kq40 = AddBuiltModule(folder, "KQ-40");
  if (kq40) {
    folder.WriteModuleTable("0405=Yes,Yes,KQ-40,Ethernet,KQ-40.dll\n");
    const std::vector<std::uint8_t> bytes = EncodeProject({{"0405", "KQ-40", {1, 2, 3}}});
    WriteFile(folder.File("plant.qrv"), std::string(bytes.begin(), bytes.end()));
  }

  struct Case {
    const char* name;
    Lines open;         // brings the box up
    std::string title;  // the box's title
    Lines close;        // answers it
  };
  std::vector<Case> cases = {
      {"communication setting", {"post-command 15300"}, "Communication Setting", {"dialog-press 2"}},
      {"about", {"post-command " + std::to_string(wxID_ABOUT)}, "About Quorvin", {"dialog-press 1"}},
      {"configure", {"post-command 15051"}, "Configure", {"dialog-press 2"}},
  };
  if (kq40)
    cases.push_back({"module box while a project opens", {"project-open-path " + folder.File("plant.qrv"), "post-command 15351"}, "KQ-40",
                     {"dialog-press 1"}});

  // The stacking seen with box i up, in the file "stack<i>".
  Lines script;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const std::string path = folder.File("stack" + std::to_string(i));
    script.insert(script.end(), c.open.begin(), c.open.end());
    script.push_back("stacking " + path + " " + c.title);
    script.push_back("waitfor " + path);
    script.insert(script.end(), c.close.begin(), c.close.end());
    script.push_back("waitdialog none");
  }
  script.push_back("quit");
  const RunResult result = folder.Run({}, script);
  EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
  // Under a window manager, too, nothing the toolkit complains of: the main
  // window's first show once gave GTK's menu bar less room than it needs.
  qrv::test::ExpectNoToolkitWarning(result.errorOutput);

  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const Lines stack = folder.ReadLines("stack" + std::to_string(i));
    ASSERT_FALSE(stack.empty());
    ASSERT_NE(stack.front(), "no window manager");
    // Bottom to top: the box is the last, and the main window ("Quorvin",
    // with or without a document's name) owns it.
    EXPECT_EQ(StackedTitle(stack.back()), c.title) << ::testing::PrintToString(stack);
    EXPECT_EQ(StackedOwner(stack.back()).rfind("Quorvin", 0), 0u) << ::testing::PrintToString(stack);
  }
}

}  // namespace
}  // namespace qrv::host::testing

// Quorvin's main window destroyed by another X client (XDestroyWindow, as
// `xdotool windowclose` does) while a module's box is up: the program ends
// as after a close that cannot be refused (the box first, then the window),
// touches none of the window's widgets after GTK has let go of them (no
// toolkit warning, and under the memory checker no read of freed memory)
// and never runs on without a window. Needs a window manager (openbox),
// which lists the box and its owner; skipped without one.
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/ui/tests/support/outside_client.h"
#include "common/ui/tests/support/window_manager.h"
#include "support/link_fixture.h"

namespace qrv::host::testing {
namespace {

bool UnderMemoryChecker() {
  const char* wrapper = std::getenv("QRV_PROGRAM_WRAPPER");
  return wrapper && *wrapper;
}

// The start by another tool against an address where nothing answers:
// KQ-40 opens and says "No KQ-40 module found" in a box while the program
// is still starting.
TEST(LostWindowQuorvin, TheMainWindowDestroyedUnderAToolStartBoxEndsTheProgram) {
  qrv::test::WindowManager manager;
  if (!manager.Running()) GTEST_SKIP() << "no window manager: openbox and xprop are needed on the test's display";
  ProgramFolder folder;
  if (!AddBuiltModule(folder, "KQ-40")) GTEST_SKIP() << "KQ-40 is not built";
  folder.WriteModuleTable("0405=Yes,Yes,KQ-40,Ethernet,KQ-40.dll\n");

  // No script line: only the destruction may end the program.
  const pid_t pid = folder.Start({"1033 0 1 127.0.0.1 0405"}, {}, "lost");
  const qrv::test::BoxAndOwner up = qrv::test::WaitForBox(UnderMemoryChecker() ? 600 : 30);
  ASSERT_FALSE(up.box.empty()) << "no box came up";
  qrv::test::WindowPicture(up.box, ScreenshotFolder() + "/quorvin_tool_start_box.png");
  qrv::test::DestroyWindow(up.owner);
  const RunResult result = folder.Wait(pid, "lost");

  EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
  qrv::test::ExpectNoToolkitWarningAfterTheLoss(result.errorOutput);
}

}  // namespace
}  // namespace qrv::host::testing

// Quorvin's windows destroyed by another X client (XDestroyWindow, as
// `xdotool windowclose` does):
// - the main window while a module's box is up: the program ends as after a
//   close that cannot be refused (the box first, then the window);
// - any other top-level window (a module's progress window while it reads a
//   device, a device's property sheet, a dialog, a box): the window goes as
//   if closed or cancelled, and the program goes on and closes by File >
//   Exit;
// - a window the toolkit makes for the program (a menu, a combo box's list):
//   it ends with its grab, and the program takes the user's keys again.
// In each the program touches none of the lost window's widgets after GTK
// has let go of them (no toolkit warning, and under the memory checker no
// read of freed memory). Needs a window manager (openbox), which lists the
// windows and their owners; skipped without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>

#include "common/ui/tests/support/outside_client.h"
#include "common/ui/tests/support/window_manager.h"
#include "support/link_fixture.h"

namespace qrv::host::testing {
namespace {

using Lines = std::vector<std::string>;

bool UnderMemoryChecker() {
  const char* wrapper = std::getenv("QRV_PROGRAM_WRAPPER");
  return wrapper && *wrapper;
}

int WindowWaitSeconds() { return UnderMemoryChecker() ? 600 : 30; }

// The start by another tool against an address where nothing answers:
// KQ-40 opens and says "No KQ-40 module found" in a box while the program
// is still starting.
const Lines kToolStartOnSilence = {"1033 0 1 127.0.0.1 0405"};

// The main window destroyed under the box; with `andTheBox`, the box too
// right after, while the main window's loss is being handled.
void DestroyTheMainWindowUnderAToolStartBox(bool andTheBox) {
  qrv::test::WindowManager manager;
  if (!manager.Running()) GTEST_SKIP() << "no window manager: openbox and xprop are needed on the test's display";
  ProgramFolder folder;
  if (!AddBuiltModule(folder, "KQ-40")) GTEST_SKIP() << "KQ-40 is not built";
  folder.WriteModuleTable("0405=Yes,Yes,KQ-40,Ethernet,KQ-40.dll\n");

  // No script line: only the destruction may end the program.
  const pid_t pid = folder.Start(kToolStartOnSilence, {}, "lost");
  const qrv::test::BoxAndOwner up = qrv::test::WaitForBox(WindowWaitSeconds());
  ASSERT_FALSE(up.box.empty()) << "no box came up";
  qrv::test::WindowPicture(up.box, ScreenshotFolder() + "/quorvin_tool_start_box.png");
  qrv::test::DestroyWindow(up.owner);
  if (andTheBox) qrv::test::DestroyWindow(up.box);
  const RunResult result = folder.Wait(pid, "lost");

  EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
  qrv::test::ExpectNoToolkitWarningAfterTheLoss(result.errorOutput);
}

TEST(LostWindowQuorvin, TheMainWindowDestroyedUnderAToolStartBoxEndsTheProgram) {
  DestroyTheMainWindowUnderAToolStartBox(false);
}

TEST(LostWindowQuorvin, TheBoxDestroyedRightAfterItsMainWindowLeavesTheEndAsItWas) {
  DestroyTheMainWindowUnderAToolStartBox(true);
}

// One window of the program destroyed from outside. The script opens it and
// says what follows its loss; "frame-dump after" shows the program went on,
// File > Exit (6001) ends it.
struct OutsideDestroy {
  const char* name;
  const char* title;  // the window destroyed: an owned window whose title begins so
  bool kq10;          // a KQ-10 on loopback (else KQ-40's tool start on silence)
  bool slowRead;      // the KQ-10 answers slowly once searched ("searched", then "go")
  Lines script;
  const char* shownAfter;  // a window the program shows after the loss ("" none)
};

const Lines kOpenTheNode = {"command 15251", "post-view-dclick 0"};
// The search has its own progress window of the same title: the device
// slows down only for the node's read.
const Lines kOpenTheNodeSlowly = {"command 15251", "frame-dump searched", "waitfor go", "post-view-dclick 0"};

Lines Then(Lines script, const Lines& more) {
  script.insert(script.end(), more.begin(), more.end());
  return script;
}

const OutsideDestroy kWindows[] = {
    // The read goes on without its window, and the sheet opens.
    {"progress", "Processing", true, true,
     Then(kOpenTheNodeSlowly,
          {"waitdialog any", "frame-dump after", "dialog-press 2", "waitdialog none", "command 6001"}),
     "KQ10-"},
    // The sheet's loop ends as by its Cancel. The script waits for the
    // destruction ("waitfor lost"), not for the sheet: a program slowed down
    // (the memory checker) can lose the sheet before the script looks.
    {"sheet", "KQ10-", true, false,
     Then(kOpenTheNode, {"waitfor lost", "waitdialog none", "frame-dump after", "command 6001"}), ""},
    {"dialog", "Communication Setting", true, false,
     {"command 15300", "waitdialog none", "frame-dump after", "command 6001"}, ""},
    // "No KQ-40 module found" after the search (whose progress window comes
    // first); the start goes on once the box is gone, the script after it.
    {"box", "KQ-40", false, false, {"frame-dump after", "command 6001"}, ""},
    // The toolkit's own file chooser (File > Open): its loop ends as by its
    // Cancel, and nothing is opened.
    {"file_chooser", "Open", true, false, {"command 15351", "waitdialog none", "frame-dump after", "command 6001"}, ""},
};

class LostWindowQuorvin : public ::testing::TestWithParam<OutsideDestroy> {};

TEST_P(LostWindowQuorvin, AWindowDestroyedFromOutsideGoesAndTheProgramGoesOn) {
  const OutsideDestroy& window = GetParam();
  qrv::test::WindowManager manager;
  if (!manager.Running()) GTEST_SKIP() << "no window manager: openbox and xprop are needed on the test's display";
  ProgramFolder folder;
  std::optional<Kqsim> device;
  Lines args;
  if (window.kq10) {
    if (!AddBuiltModule(folder, "KQ-10")) GTEST_SKIP() << "KQ-10 is not built";
    folder.WriteModuleTable("0600=Yes,Yes,KQ-10,Ethernet,KQ-10.dll\n");
    device.emplace(Lines{"--udp", "127.0.0.1:0", "--profile", Kqsim::Profile("kq10-106.ini")});
    ASSERT_FALSE(device->ReadyLine().empty()) << "kqsim did not start";
    folder.SetEnv("QRV_CONFIG_PORT", device->Port("udp"));
    WriteFile(QrvIni(folder), "[CommConf]\nCommType=1\nIPAddress=7F000001\n");
  } else {
    if (!AddBuiltModule(folder, "KQ-40")) GTEST_SKIP() << "KQ-40 is not built";
    folder.WriteModuleTable("0405=Yes,Yes,KQ-40,Ethernet,KQ-40.dll\n");
    args = kToolStartOnSilence;
  }

  Lines script = window.script;
  for (std::string& line : script)
    if (line == "waitfor go" || line == "waitfor lost") line = "waitfor " + folder.File(line.substr(8));
  const pid_t pid = folder.Start(args, script, window.name);
  if (window.slowRead) {
    ASSERT_TRUE(folder.WaitForFile("searched", WindowWaitSeconds()));
    // Slow answers keep the progress window up while the node is read.
    ASSERT_EQ(device->Command("fault 0 delay 300").rfind("ok", 0), 0u);
    WriteFile(folder.File("go"), "");
  }
  std::string windows;
  if (!qrv::test::DestroyOwnedWindowWhenUp(window.title, WindowWaitSeconds(),
                                           ScreenshotFolder() + "/quorvin_lost_" + window.name + ".png", &windows)) {
    folder.Wait(pid, window.name);
    FAIL() << "no window \"" << window.title << "\" came up:\n" << windows;
  }
  WriteFile(folder.File("lost"), "");  // the script goes on once the window is gone
  const RunResult result = folder.Wait(pid, window.name);

  EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
  qrv::test::ExpectNoToolkitWarningAfterTheLoss(result.errorOutput);
  const Lines after = folder.ReadLines("after");
  ASSERT_FALSE(after.empty()) << "the program did not go on:\n" << result.errorOutput;
  EXPECT_EQ(after[1], "enabled=1");  // the main window takes input again
  const Lines shown = WithPrefix(after, "window=");
  if (*window.shownAfter) {
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind(window.shownAfter, 0), 0u) << shown[0];
  } else {
    EXPECT_TRUE(shown.empty()) << shown[0];
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, LostWindowQuorvin, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// A window the toolkit makes for the program (a menu of the menu bar, a
// context menu, a combo box's list, a tooltip), destroyed by another client while it
// is up: it
// ends as by Escape, and its grab with it. The program then takes the user's
// keys again: File > Exit, chosen with the keys (F10, Up, Return), ends it.
// Without the end, the menu's grab kept every key and click from the
// program's windows and the program could not be closed.
struct LostPopup {
  const char* name;
  Lines script;      // ends with "frame-dump after" once the popped-up window has gone
  const char* keys;  // typed once "up" is there, to pop the window up ("": the script does)
  // Typed once the loss is handled ("gone" is there), until "after" is:
  // the keys that close the dialog the window popped up from ("" none).
  const char* closeKeys = "";
  // Popped up by the pointer resting on a tool of the main window (a
  // tooltip); once the loss is handled, a tooltip must show again.
  bool hover = false;
};

const LostPopup kPopups[] = {
    {"menu_bar_menu", {"frame-dump up", "waitfor lost", "frame-dump after"}, "F10"},
    // The script opens it once told ("open"); its line runs the menu's loop,
    // the next line runs once the menu has ended.
    {"context_menu", {"frame-dump up", "waitfor open", "context-menu", "frame-dump after"}, ""},
    // Communication Setting's "Communication Type" list, opened by a click
    // on the combo box through the display; Escape closes the dialog if it
    // is still up once the loss is handled.
    {"combo_list",
     {"post-command 15300", "waitdialog any", "frame-dump up", "waitfor open", "dialog-click 11100", "waitfor lost",
      "frame-dump gone", "waitdialog none", "frame-dump after"},
     "",
     "Escape"},
    {"tooltip", {"frame-dump up", "waitfor lost", "frame-dump after"}, "", "", true},
};

class LostPopupQuorvin : public ::testing::TestWithParam<LostPopup> {};

TEST_P(LostPopupQuorvin, APopUpDestroyedFromOutsideEndsAndTheProgramTakesKeysAgain) {
  const LostPopup& popup = GetParam();
  qrv::test::WindowManager manager;
  if (!manager.Running()) GTEST_SKIP() << "no window manager: openbox and xprop are needed on the test's display";
  ProgramFolder folder;
  Lines script = popup.script;
  for (std::string& line : script)
    if (line == "waitfor lost" || line == "waitfor open") line = "waitfor " + folder.File(line.substr(8));
  const pid_t pid = folder.Start({}, script, popup.name);
  ASSERT_TRUE(folder.WaitForFile("up", WindowWaitSeconds())) << folder.Wait(pid, popup.name).errorOutput;
  std::string shown;
  if (popup.hover) {
    shown = qrv::test::HoverForTooltip(qrv::test::MainWindowId());
  } else if (*popup.keys) {
    shown = qrv::test::PopUpWithKeys(popup.keys, 5);
  } else {
    const std::set<std::string> before = qrv::test::ShownPopups();
    WriteFile(folder.File("open"), "");
    shown = qrv::test::WaitForPopup(before, WindowWaitSeconds());
  }
  if (shown.empty()) {
    qrv::test::TypeKeys("F10 Up Return");
    FAIL() << "no window popped up:\n" << folder.Wait(pid, popup.name).errorOutput;
  }
  qrv::test::WindowPicture(shown, ScreenshotFolder() + "/quorvin_lost_" + popup.name + ".png");
  qrv::test::DestroyWindow(shown);
  WriteFile(folder.File("lost"), "");
  if (*popup.closeKeys && folder.WaitForFile("gone", WindowWaitSeconds())) {
    for (int i = 0; i < 3 && !folder.WaitForFile("after", i == 0 ? 0 : 3); ++i) qrv::test::TypeKeys(popup.closeKeys);
  }
  const bool wentOn = folder.WaitForFile("after", WindowWaitSeconds());
  // Tooltips still come: the toolkit's window for them is shown anew.
  const std::string tipAgain = popup.hover && wentOn ? qrv::test::HoverForTooltip(qrv::test::MainWindowId()) : "";
  if (popup.hover) xstack::CommandOutput("xdotool mousemove 0 0 2>&1");
  // File > Exit from the keyboard: the menu bar's first menu, then its last
  // item.
  const std::string fileMenu = qrv::test::PopUpWithKeys("F10", 3);
  if (!fileMenu.empty()) qrv::test::TypeKeys("Up Return");
  const RunResult result = folder.Wait(pid, popup.name);

  EXPECT_TRUE(wentOn) << "the program did not go on after the loss:\n" << result.errorOutput;
  EXPECT_FALSE(fileMenu.empty()) << "the menu bar took no key after the loss";
  if (popup.hover) {
    EXPECT_FALSE(tipAgain.empty()) << "no tooltip showed after the loss";
  }
  EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
  qrv::test::ExpectNoToolkitWarningAfterTheLoss(result.errorOutput);
  const Lines after = folder.ReadLines("after");
  ASSERT_GT(after.size(), 1u) << result.errorOutput;
  EXPECT_EQ(after[1], "enabled=1");  // the main window takes input again
}

INSTANTIATE_TEST_SUITE_P(Popups, LostPopupQuorvin, ::testing::ValuesIn(kPopups),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qrv::host::testing

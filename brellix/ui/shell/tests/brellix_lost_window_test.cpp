// Brellix's windows other than the main window destroyed by another X
// client (XDestroyWindow, as `xdotool windowclose` does) under a window
// manager (openbox): a transfer's progress window, a dialog, a box, an
// editor and a file chooser, and the windows the toolkit makes for the program (menus, a combo
// box's list). Each goes as if closed or cancelled; the program goes on and ends
// by its close button with exit code 0, and after the loss it prints no
// toolkit warning (under the memory checker: reads no freed memory).
// Skipped without a window manager.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <thread>

#include "common/ui/tests/support/outside_client.h"
#include "common/ui/tests/support/window_manager.h"
#include "support/program_sim.h"

namespace {

using namespace blxprog;
namespace fs = std::filesystem;

int WindowWaitSeconds() { return ProgramWrapper().empty() ? 30 : 600; }

// A Kesto project on COM3 with one module, "Pump3" at extension 1.
std::string SavedProject(Folder& folder) { return SavedPump3Project(folder); }

struct Started {
  Lines args, script;
};

struct OutsideDestroy {
  const char* name;
  const char* title;  // the window destroyed: an owned window whose title begins so
  bool slowController;  // a controller on COM3 whose every answer comes late
  Started (*start)(Folder& folder);  // the program's start; "dump after" shows it went on
  const char* projects;  // the projects open after the loss
};

// The download of the module: its progress window ("Brellix") stays up
// while the controller answers slowly; the download goes on without it.
Started Download(Folder& folder) {
  return {{}, {"open " + SavedProject(folder), "answer 129 1 0x4041", "command 10051", "dump after", "close"}};
}

// Communication Setting from the toolbar's command, opened as a window.
Started CommunicationSetting(Folder& folder) {
  return {{}, {"open " + SavedProject(folder), "answer windows", "post 10053", "waitdialog 110", "waitdialog none",
               "dump after", "close"}};
}

// A start on a project file cut short ("incomplete or damaged"), its box
// shown as to a user; the start goes on once it is gone.
Started DamagedProjectBox(Folder& folder) {
  folder.SetEnv("QRV_NONINTERACTIVE", "0");
  const std::string path = SavedProject(folder);
  fs::resize_file(path, fs::file_size(path) / 2);
  return {{"1033", "1", "2", "0", "1", "0", "0", path}, {"dump after", "close"}};
}

// The Modbus Advance wizard; the command ends as by its Cancel.
Started Wizard(Folder& folder) {
  return {{}, {"open " + SavedProject(folder), "editorcommand 10064 " + folder.File("ended"),
               "waitfor " + folder.File("ended"), "dump after", "close"}};
}

// File > Open's chooser, the toolkit's own window; its loop ends as by its
// Cancel and the project open stays the one open.
Started OpenChooser(Folder& folder) {
  return {{}, {"open " + SavedProject(folder), "command 57601", "waitdialog none", "dump after",
               "close"}};
}

const OutsideDestroy kWindows[] = {
    {"progress", "Brellix", true, &Download, "1"},
    {"dialog", "Communication", false, &CommunicationSetting, "1"},
    {"box", "Brellix", false, &DamagedProjectBox, "0"},
    {"editor", "MODBUS Advance", false, &Wizard, "1"},
    {"file_chooser", "Open", false, &OpenChooser, "1"},
};

class BrellixLostWindow : public ::testing::TestWithParam<OutsideDestroy> {};

TEST_P(BrellixLostWindow, AWindowDestroyedFromOutsideGoesAndTheProgramGoesOn) {
  const OutsideDestroy& window = GetParam();
  qrv::test::WindowManager manager;
  if (!manager.Running()) GTEST_SKIP() << "no window manager: openbox and xprop are needed on the test's display";
  std::unique_ptr<blxsim::BlxSim> sim = StartSim(SimProfileText("kesto.ini"), SimLink::Pty);
  if (window.slowController) sim->withController([](blxsim::BlxController& c) { c.faults.delayMs = 400; });
  Folder folder;
  folder.SetEnv("QRV_COM3", sim->ptyPath());
  const Started start = window.start(folder);
  const pid_t pid = folder.Start("Brellix", start.args, start.script, window.name);
  std::string windows;
  if (!qrv::test::DestroyOwnedWindowWhenUp(window.title, WindowWaitSeconds(),
                                           ShotFolder() + "/brellix_lost_" + window.name + ".png", &windows)) {
    const RunResult run = folder.Wait(pid, window.name);
    FAIL() << "no window \"" << window.title << "\" came up:\n" << windows << run.errors;
  }
  const RunResult run = folder.Wait(pid, window.name);

  EXPECT_EQ(run.exitCode, 0) << run.errors;
  qrv::test::ExpectNoToolkitWarningAfterTheLoss(run.errors);
  const auto after = folder.Keys("after");
  ASSERT_FALSE(after.empty()) << "the program did not go on:\n" << run.errors;
  EXPECT_EQ(after.at("busy"), "0");
  EXPECT_EQ(after.at("progress"), "0");
  EXPECT_EQ(after.at("projects"), window.projects);
}

INSTANTIATE_TEST_SUITE_P(Windows, BrellixLostWindow, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// A window the toolkit makes for the program (a menu of the menu bar, a
// context menu, a combo box's list, a tooltip), destroyed by another client while it
// is up: it ends as by Escape, and its grab with it. The program then takes the user's
// keys again: File > Exit, chosen with the keys (F10, Up, Return), ends it.
// Without the end, the menu's grab kept every key and click from the
// program's windows and the program could not be closed.
struct LostPopup {
  const char* name;
  Lines script;       // after the project's opening; "dump after" once the popped-up window has gone
  const char* keys;   // typed once "up" is there, to pop the window up ("": the script does)
  // Typed once the loss is handled ("gone" is there), until "after" is:
  // the keys that close the dialog the window popped up from ("" none).
  const char* closeKeys = "";
  // Popped up by the pointer resting on a tool of the main window (a
  // tooltip); once the loss is handled, a tooltip must show again.
  bool hover = false;
};

const LostPopup kPopups[] = {
    {"menu_bar_menu", {"dump up", "waitfor lost", "dump after"}, "F10"},
    // The script opens it once told ("open"); its line runs the menu's loop,
    // the next line runs once the menu has ended.
    {"context_menu", {"dump up", "waitfor open", "context-menu", "dump after"}, ""},
    // Communication Setting's "Communication Type" list, opened by a click
    // on the combo box through the display; Escape closes the dialog if it
    // is still up once the loss is handled.
    {"combo_list",
     {"answer windows", "post 10053", "waitdialog 110", "dump up", "waitfor open", "dialog-click 1050",
      "waitfor lost", "dump gone", "waitdialog none", "dump after"},
     "",
     "Escape"},
    {"tooltip", {"dump up", "waitfor lost", "dump after"}, "", "", true},
};

bool WaitForFile(const std::string& path, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!fs::exists(path)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

class BrellixLostPopup : public ::testing::TestWithParam<LostPopup> {};

TEST_P(BrellixLostPopup, APopUpDestroyedFromOutsideEndsAndTheProgramTakesKeysAgain) {
  const LostPopup& popup = GetParam();
  qrv::test::WindowManager manager;
  if (!manager.Running()) GTEST_SKIP() << "no window manager: openbox and xprop are needed on the test's display";
  Folder folder;
  Lines script = {"open " + SavedProject(folder)};
  for (const std::string& line : popup.script)
    script.push_back(line == "waitfor lost" || line == "waitfor open" ? "waitfor " + folder.File(line.substr(8)) : line);
  const pid_t pid = folder.Start("Brellix", {}, script, popup.name);
  ASSERT_TRUE(WaitForFile(folder.File("up"), WindowWaitSeconds())) << folder.Wait(pid, popup.name).errors;
  std::string shown;
  if (popup.hover) {
    shown = qrv::test::HoverForTooltip(qrv::test::MainWindowId());
  } else if (*popup.keys) {
    shown = qrv::test::PopUpWithKeys(popup.keys, 5);
  } else {
    const std::set<std::string> before = qrv::test::ShownPopups();
    folder.Write("open", "");
    shown = qrv::test::WaitForPopup(before, WindowWaitSeconds());
  }
  if (shown.empty()) {
    qrv::test::TypeKeys("F10 Up Return");
    FAIL() << "no window popped up:\n" << folder.Wait(pid, popup.name).errors;
  }
  qrv::test::WindowPicture(shown, ShotFolder() + "/brellix_lost_" + popup.name + ".png");
  qrv::test::DestroyWindow(shown);
  folder.Write("lost", "");
  if (*popup.closeKeys && WaitForFile(folder.File("gone"), WindowWaitSeconds())) {
    for (int i = 0; i < 3 && !WaitForFile(folder.File("after"), i == 0 ? 0 : 3); ++i)
      qrv::test::TypeKeys(popup.closeKeys);
  }
  const bool wentOn = WaitForFile(folder.File("after"), WindowWaitSeconds());
  // Tooltips still come: the toolkit's window for them is shown anew.
  const std::string tipAgain = popup.hover && wentOn ? qrv::test::HoverForTooltip(qrv::test::MainWindowId()) : "";
  if (popup.hover) qrv::xstack::CommandOutput("xdotool mousemove 0 0 2>&1");
  // File > Exit from the keyboard: the menu bar's first menu, then its last
  // item.
  const std::string fileMenu = qrv::test::PopUpWithKeys("F10", 3);
  if (!fileMenu.empty()) qrv::test::TypeKeys("Up Return");
  const RunResult run = folder.Wait(pid, popup.name);

  EXPECT_TRUE(wentOn) << "the program did not go on after the loss:\n" << run.errors;
  EXPECT_FALSE(fileMenu.empty()) << "the menu bar took no key after the loss";
  if (popup.hover) {
    EXPECT_FALSE(tipAgain.empty()) << "no tooltip showed after the loss";
  }
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  qrv::test::ExpectNoToolkitWarningAfterTheLoss(run.errors);
  const auto after = folder.Keys("after");
  ASSERT_FALSE(after.empty()) << run.errors;
  EXPECT_EQ(after.at("busy"), "0");
  EXPECT_EQ(after.at("projects"), "1");
}

INSTANTIATE_TEST_SUITE_P(Popups, BrellixLostPopup, ::testing::ValuesIn(kPopups),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

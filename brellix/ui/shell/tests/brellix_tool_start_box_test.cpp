// The boxes of a job another tool starts Brellix with (a damaged project,
// message 79 of an exchange folder without its hardware file) under a window
// manager (openbox), acted on from a second X client:
// - a click on the main window's title bar leaves the box above the main
//   window and drawn, and its OK ends it, after which the program goes on;
// - the main window destroyed by another client (XDestroyWindow) while the
//   box is up: once the box is answered the program ends, with no toolkit
//   warning after the loss and no read of freed memory under the checker.
// Skipped without a window manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "common/ui/tests/support/outside_client.h"
#include "common/ui/tests/support/window_manager.h"
#include "support/program_folder.h"

namespace {

using namespace blxprog;
namespace fs = std::filesystem;

int BoxWaitSeconds() { return ProgramWrapper().empty() ? 30 : 600; }

struct JobCase {
  const char* name;
  Lines (*start)(Folder& folder);  // the start line; prepares its files
};

// Message 79: the exchange folder holds no PLC_Hw.ini.
Lines EmptyExchange(Folder& folder) {
  const std::string exchange = folder.File("Projects/Empty");
  fs::create_directories(exchange);
  return ExchangeStart(exchange);
}

// Tool mode 1, selector 2: a project file cut short ("incomplete or damaged").
Lines DamagedProject(Folder& folder) {
  const std::string path = folder.File("damaged.blx");
  RunResult made = folder.NewProject({"save", path});
  EXPECT_EQ(made.exitCode, 0) << made.errors;
  fs::resize_file(path, fs::file_size(path) / 2);
  return {"1033", "1", "2", "0", "1", "0", "0", path};
}

const JobCase kJobs[] = {{"message79", &EmptyExchange}, {"damaged", &DamagedProject}};

// Position of a window in the window manager's stacking, bottom to top; -1 when absent.
int StackPosition(const std::string& id) {
  const auto windows = qrv::xstack::StackedWindows();
  for (std::size_t i = 0; i < windows.size(); ++i)
    if (windows[i].id == id) return static_cast<int>(i);
  return -1;
}

void AnswerBox(const std::string& box) {
  qrv::xstack::CommandOutput("xdotool windowactivate --sync " + box + " key Return 2>&1");
}

TEST(BrellixToolStartBox, AClickOnTheMainWindowLeavesTheBoxAboveAndDrawn) {
  qrv::test::WindowManager manager;
  if (!manager.Running()) GTEST_SKIP() << "no window manager: openbox and xprop are needed on the test's display";
  for (const JobCase& job : kJobs) {
    SCOPED_TRACE(job.name);
    Folder folder;
    folder.SetEnv("QRV_NONINTERACTIVE", "0");  // the boxes come up as for a user
    const Lines start = job.start(folder);
    const pid_t pid = folder.Start("Brellix", start, {"quit"}, "click");
    const qrv::test::BoxAndOwner up = qrv::test::WaitForBox(BoxWaitSeconds());
    ASSERT_FALSE(up.box.empty()) << "no box came up";
    // Drawn once it is up; the same picture after the click.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double before = qrv::test::WindowPicture(up.box, folder.File("before.png"));
    qrv::test::ClickTitleBar(up.owner);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const std::string shot = ShotFolder() + "/brellix_tool_start_box_" + job.name + ".png";
    const double after = qrv::test::WindowPicture(up.box, shot);
    EXPECT_GT(StackPosition(up.box), StackPosition(up.owner));
    EXPECT_GT(before, 0.05);
    EXPECT_GT(after, 0.05);
    EXPECT_LT(std::fabs(after - before), 0.01) << "before " << before << ", after " << after;
    AnswerBox(up.box);
    const RunResult run = folder.Wait(pid, "click");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
  }
}

TEST(BrellixToolStartBox, TheMainWindowDestroyedUnderTheBoxEndsTheProgram) {
  qrv::test::WindowManager manager;
  if (!manager.Running()) GTEST_SKIP() << "no window manager: openbox and xprop are needed on the test's display";
  Folder folder;
  folder.SetEnv("QRV_NONINTERACTIVE", "0");
  const Lines start = EmptyExchange(folder);
  // No script line: only the destruction may end the program.
  const pid_t pid = folder.Start("Brellix", start, {}, "lost");
  const qrv::test::BoxAndOwner up = qrv::test::WaitForBox(BoxWaitSeconds());
  ASSERT_FALSE(up.box.empty()) << "no box came up";
  qrv::test::DestroyWindow(up.owner);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  AnswerBox(up.box);
  const RunResult run = folder.Wait(pid, "lost");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  qrv::test::ExpectNoToolkitWarningAfterTheLoss(run.errors);
}

}  // namespace

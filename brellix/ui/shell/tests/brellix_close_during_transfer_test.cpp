// The main window's close button clicked (the window manager's close
// request) while a transfer waits on a slow controller behind its progress
// window: the close is done once the transfer has ended, and a project the
// transfer changed still asks whether to save it. Before, the request of
// the main window, disabled under the progress window, was dropped and the
// program stayed. Each run is one program on its own display, under a
// window manager (openbox); skipped without one.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/ui/tests/support/outside_client.h"
#include "common/ui/tests/support/window_manager.h"
#include "support/program_sim.h"

namespace {

using namespace blxprog;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int CloseWaitSeconds() { return ProgramWrapper().empty() ? 120 : 1200; }

std::string WholeText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct TransferCase {
  const char* name;
  Lines transfer;  // after the project's opening: the answers ahead, then the command that transfers
  bool changesProject;  // the transfer changes the project: its close asks whether to save
};

const TransferCase kTransfers[] = {
    {"download", {"answer 129 1 0x4041", "command 10051"}, false},
    {"upload", {"answer ask 86 ok", "answer 128 1", "command 10052"}, true},
};

class BrellixCloseDuringTransfer : public ::testing::TestWithParam<TransferCase> {};

// The script has no line that closes the program until the test writes
// "end", which it does only once the save question has been asked (and
// left unanswered, which keeps the program: Cancel).
TEST_P(BrellixCloseDuringTransfer, TheCloseIsDoneWhenTheTransferEnds) {
  const TransferCase& c = GetParam();
  qrv::test::WindowManager manager;
  if (!manager.Running()) GTEST_SKIP() << "no window manager: openbox and xprop are needed on the test's display";
  std::unique_ptr<blxsim::BlxSim> sim = StartSim(SimProfileText("kesto.ini"), SimLink::Pty);
  // Every answer late, within the link's 1000 ms time-out: the transfer
  // takes seconds and succeeds.
  sim->withController([](blxsim::BlxController& controller) { controller.faults.delayMs = 400; });
  Folder folder;
  folder.SetEnv("QRV_COM3", sim->ptyPath());
  folder.SetTimeLimit(2 * CloseWaitSeconds());
  Lines script = {"open " + SavedPump3Project(folder)};
  script.insert(script.end(), c.transfer.begin(), c.transfer.end());
  for (const std::string& line : {"waitfor " + folder.File("end"), std::string("quit")}) script.push_back(line);
  const pid_t pid = folder.Start("Brellix", {}, script, c.name);

  const qrv::test::BoxAndOwner progress = qrv::test::WaitForOwnedWindow("Brellix", CloseWaitSeconds());
  if (progress.box.empty()) {
    folder.Write("end", "");
    FAIL() << "no progress window came up:\n" << folder.Wait(pid, c.name).errors;
  }
  const std::string asked = qrv::test::ClickCloseButton(progress.owner);
  const bool transferring = qrv::test::StillManaged(progress.box);
  qrv::test::WindowPicture(progress.box, ShotFolder() + "/brellix_close_during_" + std::string(c.name) + ".png");
  if (!transferring) folder.Write("end", "");
  ASSERT_TRUE(transferring) << "the transfer had ended before the close was asked: " << asked
                            << folder.Wait(pid, c.name).errors;

  // The save question of a changed project, or the program's end.
  const std::string errorsFile = folder.File("stderr-" + std::string(c.name));
  const auto deadline = Clock::now() + std::chrono::seconds(CloseWaitSeconds());
  bool questionAsked = false, ended = false;
  int status = 0;
  while (Clock::now() < deadline && !questionAsked && !ended) {
    questionAsked = WholeText(errorsFile).find("ask text: Save changes to ") != std::string::npos;
    ended = ::waitpid(pid, &status, WNOHANG) == pid;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (ended) {
    EXPECT_FALSE(c.changesProject) << "the changed project closed without its question:\n" << WholeText(errorsFile);
    ASSERT_TRUE(WIFEXITED(status)) << WholeText(errorsFile);
    EXPECT_EQ(WEXITSTATUS(status), 0) << WholeText(errorsFile);
    return;
  }
  folder.Write("end", "");
  const RunResult run = folder.Wait(pid, c.name);
  ASSERT_TRUE(questionAsked) << "the close asked during the transfer was not done: " << asked << "\n" << run.errors;
  EXPECT_TRUE(c.changesProject) << "an unchanged project asked to be saved:\n" << run.errors;
  // Left unanswered (Cancel), the question kept the program until the script's end.
  EXPECT_NE(run.errors.find("(no answer: Cancel)"), std::string::npos) << run.errors;
  EXPECT_EQ(run.exitCode, 0) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(Transfers, BrellixCloseDuringTransfer, ::testing::ValuesIn(kTransfers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

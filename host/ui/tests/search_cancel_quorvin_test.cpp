// A search's Cancel clicked as a user clicks it (through the display's test
// extension) on the progress window of a module's search, during the
// host's IP Search over two modules, with a device that answers slowly:
// the whole search ends there, the module after it does not search, and the
// main window is the user's again at once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "automation/ui/x_window_stack.h"
#include "common/ui/tests/support/outside_client.h"
#include "common/ui/tests/support/window_manager.h"
#include "support/link_fixture.h"

namespace qrv::host::testing {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsAfter(Clock::time_point from) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - from).count() / 1000.0;
}

// The progress windows up now ("Processing..." and its percentages), as
// window ids in xprop's form.
std::vector<std::string> ProgressWindows() {
  std::vector<std::string> ids;
  const std::string found = xstack::CommandOutput(
      "xdotool search --onlyvisible --name '^Processing' 2>/dev/null | xargs -r printf '0x%x\\n'");
  std::size_t from = 0;
  while (from < found.size()) {
    const std::size_t end = found.find('\n', from);
    const std::string id = found.substr(from, end == std::string::npos ? std::string::npos : end - from);
    if (xstack::IsWindowId(id)) ids.push_back(id);
    if (end == std::string::npos) break;
    from = end + 1;
  }
  return ids;
}

// Collects the progress windows in the order they come up, each once,
// until the count-th has come or seconds have passed.
class ProgressWatch {
 public:
  std::string WaitForNth(std::size_t count, double seconds) {
    const Clock::time_point start = Clock::now();
    while (m_seen.size() < count && SecondsAfter(start) < seconds) {
      Look();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return m_seen.size() >= count ? m_seen[count - 1] : std::string();
  }
  // Waits until no progress window is up; false after seconds.
  bool WaitForNone(double seconds) {
    const Clock::time_point start = Clock::now();
    while (SecondsAfter(start) < seconds) {
      if (Look().empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  std::size_t Seen() const { return m_seen.size(); }

 private:
  std::vector<std::string> Look() {
    const std::vector<std::string> up = ProgressWindows();
    for (const std::string& id : up) {
      bool known = false;
      for (const std::string& s : m_seen) known = known || s == id;
      if (!known) m_seen.push_back(id);
    }
    return up;
  }
  std::vector<std::string> m_seen;
};

// The Cancel button sits in the window's lower right corner, 10 pixels in
// from both edges.
void ClickCancel(const std::string& id) {
  const qrv::test::ScreenArea area = qrv::test::ClientArea(id);
  const int x = area.x + area.width - 30, y = area.y + area.height - 20;
  xstack::CommandOutput("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1 2>&1");
}

TEST(SearchCancelQuorvin, ACancelClickedDuringAModuleSearchEndsTheWholeSearch) {
  qrv::test::WindowManager manager;
  if (!manager.Running()) GTEST_SKIP() << "no window manager: openbox and xprop are needed on the test's display";
  if (std::getenv("QRV_PROGRAM_WRAPPER") && *std::getenv("QRV_PROGRAM_WRAPPER"))
    GTEST_SKIP() << "the click is timed against the search's passes";
  ProgramFolder folder;
  if (!AddBuiltModule(folder, "KQ-40") || !AddBuiltModule(folder, "KQ-30")) GTEST_SKIP() << "KQ-40 or KQ-30 is not built";
  folder.WriteModuleTable("0405=Yes,Yes,KQ-40,Ethernet,KQ-40.dll\n0200=Yes,Yes,KQ-30,Ethernet,KQ-30.dll\n");
  Kqsim sim({"--udp", "127.0.0.1:0", "--modbus-tcp", "127.0.0.1:0", "--profile", Kqsim::Profile("kq40-209.ini"),
             "--profile", Kqsim::Profile("kq30-153.ini")});
  ASSERT_FALSE(sim.ReadyLine().empty()) << "kqsim did not start";
  // The KQ-40 answers a quarter of a second late, inside the host's wait.
  ASSERT_EQ(sim.Command("fault 0 delay 250"), "ok");
  folder.SetEnv("QRV_CONFIG_PORT", sim.Port("udp"));
  folder.SetEnv("QRV_MODBUS_TCP_PORT", sim.Port("modbus-tcp"));
  folder.SetEnv("QRV_MODBUS_TIMEOUT_MS", "300");
  // A module's pass listens 8 s whatever it found: the click comes well
  // inside the first module's search.
  folder.SetEnv("QRV_CONFIG_REPLY_MS", "8000");
  WriteFile(QrvIni(folder), "[CommConf]\nCommType=1\nIPAddress=7F000001\n");
  folder.SetTimeLimit(90);

  const pid_t pid = folder.Start({}, {"post-command 15251"}, "cancel");
  ProgressWatch watch;
  // The host's own search first (its reply wait), then the first module's.
  ASSERT_FALSE(watch.WaitForNth(1, 30).empty()) << "no search began";
  const std::string moduleSearch = watch.WaitForNth(2, 15);
  ASSERT_FALSE(moduleSearch.empty()) << "no module searched:\n" << qrv::test::WindowList();
  // A moment for the window to be placed and painted, within its pass.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  qrv::test::WindowPicture(moduleSearch, ScreenshotFolder() + "/quorvin_module_search_progress.png");
  const Clock::time_point clicked = Clock::now();
  ClickCancel(moduleSearch);
  const bool ended = watch.WaitForNone(5);
  const double endedAfter = SecondsAfter(clicked);
  // The other module's search would have begun at once: it is given time.
  watch.WaitForNth(3, 3);
  const std::size_t searches = watch.Seen();
  const std::string windows = qrv::test::WindowList();
  // The main window is the user's: File > Exit from the keyboard ends the program.
  if (!qrv::test::PopUpWithKeys("F10", 3).empty()) qrv::test::TypeKeys("Up Return");
  const RunResult result = folder.Wait(pid, "cancel");

  EXPECT_TRUE(ended) << "the progress window stayed after its Cancel:\n" << windows;
  EXPECT_LT(endedAfter, 2.0);
  EXPECT_EQ(searches, 2u) << "a search went on after the Cancel:\n" << windows;
  // No box about what the cancelled search did not find.
  EXPECT_EQ(windows.find("\"KQ-"), std::string::npos) << windows;
  EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
}

}  // namespace
}  // namespace qrv::host::testing

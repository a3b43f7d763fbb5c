/*
 * Checks how WalkInRuns splits a walk into runs of the program and judges them. The program is
 * replaced by a function that gets a first and a last step and returns an exit code with the error
 * output it would have printed; the verdict is drawn from that text. Simulators are played by
 * child processes, and one by a thread that answers on a control socket. The tests follow the
 * cycle around a run: prepare the folder and the devices, run, look at the output and the
 * simulators, then go on after the last step taken or stop with a report.
 */
#include "automation/core/walk_runs.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "automation/core/tests/support/stand_in.h"

namespace qrv::explore {
namespace {

// The error output of a run that took steps first..last and ended as told.
std::string Steps(int first, int last, const std::string& end) {
  // The end decides how the run is judged: with an empty one the output stops after a step line,
  // as when the program dies.
  std::string out;
  for (int step = first; step <= last; ++step) out += "explore step " + std::to_string(step) + ": main: menu 1\n";
  return out + end;
}

TEST(ExploreWalkRuns, RunsOfTheirStepsEachFromTheSameFolderUntilTheEnd) {
  std::vector<std::pair<int, int>> runs;
  int restored = 0;
  WalkRuns walk;
  walk.stepsPerRun = 10;
  walk.beforeRun = [&restored] { ++restored; };
  walk.run = [&runs](int first, int last) {
    runs.emplace_back(first, last);
    // The second run's step 14 closes the main window.
    if (first == 10) return RunFacts{0, Steps(10, 14, "explore end asked after step 14\n")};
    return RunFacts{0, Steps(first, last, "explore done after step " + std::to_string(last) + "\n")};
  };
  const Verdict verdict = WalkInRuns(7, 0, 25, 0, walk);
  EXPECT_FALSE(verdict.failed) << verdict.report;
  // The second run was asked for steps 10 to 19 but ended after 14, so the next starts at 15, not
  // at 20. Its ten steps reach 24, the last of the 25.
  EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{0, 9}, {10, 19}, {15, 24}}));
  // The folder is restored before the first run as well.
  EXPECT_EQ(restored, 3);
}

// A kept stretch must still take a step in the window where its fault was:
// one whose steps all go elsewhere now fails, saying so.
TEST(ExploreWalkRuns, AKeptStretchThatNoLongerReachesItsWindowFails) {
  struct Case {
    const char* name;
    std::string secondRun;  // the second run's step lines
    std::string mustReach;
    bool failed;
  };
  // Both lines have the same control number and value, so the window's title alone tells them
  // apart.
  const std::string elsewhere = "explore step 12: window 'Address Variable': edit #1707 <- '150'\n";
  const std::string there = "explore step 12: window 'Message Variable': edit #1707 <- '150'\n";
  const Case cases[] = {
      {"reached in its second run", there, "window 'Message Variable'", false},
      {"not reached", elsewhere, "window 'Message Variable'", true},
      {"nothing to reach", elsewhere, "", false},
  };
  for (const Case& c : cases) {
    WalkRuns walk;
    walk.stepsPerRun = 10;
    walk.mustReach = c.mustReach;
    walk.run = [&c](int first, int last) {
      // The first run never touches the window, so the good case also shows that one step in any
      // run is enough.
      const std::string lines = first == 10 ? c.secondRun : "";
      return RunFacts{0, lines + Steps(first, last, "explore done after step " + std::to_string(last) + "\n")};
    };
    // 20 steps at 10 a run make two runs; with fewer the line under test would never be printed.
    const Verdict verdict = WalkInRuns(7, 0, 20, 0, walk);
    EXPECT_EQ(verdict.failed, c.failed) << c.name << "\n" << verdict.report;
    if (c.failed) {
      EXPECT_NE(verdict.report.find("the stretch no longer reaches window 'Message Variable', where its fault was"),
                std::string::npos)
          << verdict.report;
    }
  }
}

TEST(ExploreWalkRuns, ASimulatorThatEndedFailsTheWalkAfterItsRun) {
  StandIn kesto, orunel;
  WalkRuns walk;
  walk.simulators = {{"kesto", kesto.Pid(), ""}, {"orunel", orunel.Pid(), ""}};
  int runs = 0;
  walk.run = [&](int first, int last) {
    ++runs;
    // A step of the second run lost the simulator (as a SIGHUP to its stopped group did).
    if (first > 0) orunel.End(SIGHUP);
    return RunFacts{0, Steps(first, last, "explore done\n")};
  };
  // Both children are alive at this point, so the failure below comes from the signal sent during
  // the walk.
  EXPECT_EQ(EndedSimulators(walk.simulators), "");
  // The members are given in their order of declaration, so a member added to WalkRuns in between
  // would shift these. The 5 is the steps per run.
  const Verdict verdict = WalkInRuns(880301, 0, 100, 0, WalkRuns{5, walk.simulators, nullptr, walk.run, "", ""});
  EXPECT_TRUE(verdict.failed);
  // Of the twenty runs that 100 steps would take, the walk stops after the second.
  EXPECT_EQ(runs, 2);
  // The loss is noticed after the run, so it is put down to the run's last step, 9. SIGHUP is
  // signal 1, and rfind from position 0 tests that the report starts this way.
  EXPECT_EQ(verdict.report.rfind("explore: seed 880301, step 9: the simulator orunel (pid " +
                                     std::to_string(orunel.Pid()) + ") ended by signal 1\n",
                                 0),
            0u)
      << verdict.report;
  // The hint to repeat the walk begins at the failed run's first step, not at step 0.
  EXPECT_NE(verdict.report.find("QRV_EXPLORE_FIRST=5 QRV_EXPLORE_STEPS=10"), std::string::npos) << verdict.report;
}

TEST(ExploreWalkRuns, AStoppedSimulatorStillRunsAndIsStartedAgainAfterTheRun) {
  StandIn sim;
  WalkRuns walk;
  walk.simulators = {{"kqsim", sim.Pid(), ""}};
  walk.run = [&sim](int first, int last) {
    kill(sim.Pid(), SIGSTOP);  // the walk's last step stopped it
    // Waiting for the stop makes sure it has happened before the run returns. WNOWAIT leaves it
    // reportable, so the check below would still see it if the child were not continued.
    siginfo_t stopped{};
    waitid(P_PID, static_cast<id_t>(sim.Pid()), &stopped, WSTOPPED | WNOWAIT);
    return RunFacts{0, Steps(first, last, "explore done\n")};
  };
  EXPECT_FALSE(WalkInRuns(1, 0, 5, 0, walk).failed);
  siginfo_t info{};
  // Running again: no stop to report.
  EXPECT_EQ(waitid(P_PID, static_cast<id_t>(sim.Pid()), &info, WSTOPPED | WNOHANG | WNOWAIT), 0);
  // waitid returns 0 with WNOHANG whether or not there is something to report, so the zeroed pid
  // is what shows that the child is no longer stopped.
  EXPECT_EQ(info.si_pid, 0);
}

// A simulated device behind a control socket as the simulators serve it: a
// register a run writes, and "reset" (answered "ok") that puts it back to
// its start value; other lines are answered "error ...".
class ControlledDevice {
 public:
  static constexpr int kStart = 7;
  ControlledDevice() {
    // mkdtemp writes the chosen name into this array, so it cannot be a string constant. A folder
    // of its own keeps parallel test processes off each other's socket.
    char folder[] = "/tmp/explore-controlXXXXXX";
    m_folder = mkdtemp(folder);
    m_socket = m_folder + "/control.sock";
    m_listen = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, m_socket.c_str());
    EXPECT_EQ(bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(m_listen, 4), 0);
    // The thread starts last because Serve uses the listening socket. A client that connects
    // earlier waits in the queue set up by listen.
    m_thread = std::thread([this] { Serve(); });
  }
  ~ControlledDevice() {
    // The order matters: the thread has to see the flag and be joined before its socket is closed
    // and the folder removed.
    m_stop = true;
    m_thread.join();
    close(m_listen);
    std::filesystem::remove_all(m_folder);
  }
  ControlledDevice(const ControlledDevice&) = delete;
  ControlledDevice& operator=(const ControlledDevice&) = delete;
  const std::string& Socket() const { return m_socket; }
  // Both counters are atomic because the serving thread changes them while the test's thread reads
  // and writes.
  std::atomic<int> value{kStart};
  std::atomic<int> resets{0};

 private:
  void Serve() {
    while (!m_stop) {
      // The 20 ms limit lets the loop look at the stop flag again; a bare accept would block and
      // the destructor's join would never return.
      pollfd wait{m_listen, POLLIN, 0};
      if (poll(&wait, 1, 20) <= 0) continue;
      const int client = accept(m_listen, nullptr, nullptr);
      if (client < 0) continue;
      // A connection carries one command, read byte by byte up to its newline or until the client
      // closes.
      std::string line;
      char c = 0;
      while (recv(client, &c, 1, 0) == 1 && c != '\n') line += c;
      const std::string reply = line == "reset" ? "ok\n" : "error unknown command\n";
      // The register is put back before the answer goes out, so a caller that has read "ok" finds
      // the start value.
      if (line == "reset") {
        value = kStart;
        ++resets;
      }
      (void)!send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
      close(client);
    }
  }
  std::string m_folder, m_socket;
  int m_listen = -1;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

TEST(ExploreWalkRuns, EachRunMeetsTheSimulatedDevicesAsTheFirstDidWhateverAnEarlierRunWrote) {
  StandIn sim;
  ControlledDevice device;
  WalkRuns walk;
  walk.stepsPerRun = 10;
  walk.simulators = {{"kqsim", sim.Pid(), device.Socket()}};
  std::vector<int> seen;
  walk.run = [&](int first, int last) {
    // The value is noted before this run's own write. Without resets the second run would see 1000
    // and the third 1010.
    seen.push_back(device.value);
    device.value = 1000 + first;  // a step of this run wrote to the device
    return RunFacts{0, Steps(first, last, "explore done after step " + std::to_string(last) + "\n")};
  };
  const Verdict verdict = WalkInRuns(62, 0, 30, 0, walk);
  EXPECT_FALSE(verdict.failed) << verdict.report;
  EXPECT_EQ(seen, (std::vector<int>{ControlledDevice::kStart, ControlledDevice::kStart, ControlledDevice::kStart}));
  // Three runs make three resets, so one comes before the first run too.
  EXPECT_EQ(device.resets, 3);
}

TEST(ExploreWalkRuns, ASimulatorThatCannotBeResetFailsTheWalkBeforeTheRun) {
  StandIn sim;
  int runs = 0;
  WalkRuns walk;
  walk.stepsPerRun = 10;
  walk.run = [&runs](int first, int last) {
    ++runs;
    return RunFacts{0, Steps(first, last, "explore done\n")};
  };
  walk.simulators = {{"blxsim", sim.Pid(), "/nonexistent/control.sock"}};
  const Verdict verdict = WalkInRuns(62, 20, 40, 0, walk);
  EXPECT_TRUE(verdict.failed);
  // A failed reset must stop the walk before the program starts, since the run would meet a device
  // in an unknown state.
  EXPECT_EQ(runs, 0);
  // No step of this run was taken, so the report names the one before its first: 20 - 1 = 19.
  EXPECT_EQ(verdict.report.rfind("explore: seed 62, step 19: the simulator blxsim could not be reset before the run: "
                                 "no control socket at /nonexistent/control.sock",
                                 0),
            0u)
      << verdict.report;
  EXPECT_NE(verdict.report.find("QRV_EXPLORE_FIRST=20 "), std::string::npos) << verdict.report;
}

TEST(ExploreWalkRuns, AProgramThatEndsByItselfOrPastItsTimeFailsTheWalk) {
  WalkRuns walk;
  // The exit code is 0, yet no closing line follows step 3. A clean code alone does not pass for a
  // finished run.
  walk.run = [](int first, int) { return RunFacts{0, Steps(first, first + 3, "")}; };
  Verdict verdict = WalkInRuns(3, 0, 50, 0, walk);
  EXPECT_EQ(verdict.report.rfind("explore: seed 3, step 3: the program ended by itself: no step asked it to end\n", 0),
            0u)
      << verdict.report;
  // Here the killed program got as far as step 0, the last step line in its output, and that is
  // the step reported.
  walk.run = [](int first, int) { return RunFacts{-9, "killed after 180 s\n" + Steps(first, first, "")}; };
  verdict = WalkInRuns(3, 0, 50, 0, walk);
  EXPECT_EQ(verdict.report.rfind("explore: seed 3, step 0: explore finding: the program did not end in time\n", 0), 0u)
      << verdict.report;
}

// A run that fails keeps the steps it recorded from its start to the step
// before its finding, in QRV_EXPLORE_RECORD_TO, and its report says where:
// they replay the finding whatever the explorer's choices become.
TEST(ExploreWalkRuns, AFailedRunKeepsItsRecordedStepsAndSaysWhere) {
  char name[] = "/tmp/walk-runs-XXXXXX";
  const std::filesystem::path folder = mkdtemp(name);
  setenv("QRV_EXPLORE_RECORD_TO", folder.c_str(), 1);
  WalkRuns walk;
  walk.stepsPerRun = 3;
  // With 3 steps a run, the six steps make runs 0 to 2 and 3 to 5, and the second is the one that
  // fails.
  walk.recording = (folder / "run-steps").string();
  walk.run = [&walk](int first, int last) {
    // What the program appends: its run, then each step as it takes it.
    std::FILE* file = std::fopen(walk.recording.c_str(), "a");
    std::fprintf(file, "run %d\n", first);
    // All steps up to 5 are recorded although the output below ends at 4, so the kept file must be
    // cut by the finding and not by the recording's length.
    for (int step = first; step <= last; ++step)
      std::fprintf(file, "step %d\twindow=main\taction=menu\tvariant=%d\tline=main: menu 1\n", step, step);
    std::fclose(file);
    if (first < 3) return RunFacts{0, Steps(first, last, "explore done after step " + std::to_string(last) + "\n")};
    return RunFacts{0, Steps(first, 4, "explore finding: hang: step 4\n")};
  };
  const Verdict verdict = WalkInRuns(4711, 0, 6, 0, walk);
  // This comes before the assertion, which leaves the test when it fails and would leave the
  // variable set for later tests.
  unsetenv("QRV_EXPLORE_RECORD_TO");
  ASSERT_TRUE(verdict.failed);
  // The name is made of the seed and the failed run's first step.
  const std::string kept = (folder / "walk-4711-from-3.steps").string();
  EXPECT_NE(verdict.report.find("Its steps are recorded in " + kept), std::string::npos) << verdict.report;
  std::FILE* file = std::fopen(kept.c_str(), "r");
  ASSERT_NE(file, nullptr);
  char text[512] = {};
  text[std::fread(text, 1, sizeof text - 1, file)] = 0;
  std::fclose(file);
  // Neither the good run's steps 0 to 2 nor step 5 may be in it. The seed line is added on
  // keeping, as the program's recording begins with its run line, and it makes the file a complete
  // walk.
  EXPECT_STREQ(text,
               "walk 4711\n"
               "run 3\n"
               "step 3\twindow=main\taction=menu\tvariant=3\tline=main: menu 1\n"
               "step 4\twindow=main\taction=menu\tvariant=4\tline=main: menu 1\n");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qrv::explore

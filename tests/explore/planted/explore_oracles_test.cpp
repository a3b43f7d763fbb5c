// The explorer's oracles at work: a walk of a small program with one fault
// planted (explore_planted.cpp) fails with the oracle's finding, and a walk
// of the program without a fault, which formats, refuses with a box and
// survives its main window's destruction from outside, ends clean, as does
// the walk of a grid of the program's own that refuses values.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "automation/core/recorded_walk.h"
#include "automation/core/tests/support/stand_in.h"
#include "automation/core/walk_runs.h"

extern char** environ;

namespace {

using namespace qrv::explore;

// One run of the planted program, walking from a seed or replaying recorded
// steps ("replay <file>"); killed after a minute.
RunFacts RunPlanted(const std::string& fault, const std::string& walked, int first, int last, int simulator) {
  const char* program = std::getenv("QRV_EXPLORE_PLANTED");
  char name[] = "/tmp/explore_planted_XXXXXX";
  const int fd = mkstemp(name);
  std::vector<std::string> args = {program ? program : "explore_planted", fault};
  std::istringstream words(walked);
  for (std::string word; words >> word;) args.push_back(word);
  for (const int number : {first, last, simulator}) args.push_back(std::to_string(number));
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fd, 2);
  pid_t pid = -1;
  RunFacts facts;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool killed = false;
  while (pid > 0 && waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      killed = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::ifstream in(name);
  std::ostringstream text;
  text << in.rdbuf();
  close(fd);
  unlink(name);
  facts.errorOutput = (killed ? "killed after 60 s\n" : "") + text.str();
  facts.exitStatus = pid < 0 ? 127 : WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
  return facts;
}

// A folder of the test's own named to the walk by an environment variable
// (QRV_EXPLORE_FOLDER for its choosers' files, QRV_EXPLORE_RECORD_TO for
// its kept recorded steps), gone with its scope.
class FolderForTheWalk {
 public:
  explicit FolderForTheWalk(const char* variable) : m_variable(variable) {
    char name[] = "/tmp/explore_walk_XXXXXX";
    if (mkdtemp(name)) m_path = name;
    setenv(m_variable, m_path.c_str(), 1);
  }
  ~FolderForTheWalk() {
    unsetenv(m_variable);
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  FolderForTheWalk(const FolderForTheWalk&) = delete;
  FolderForTheWalk& operator=(const FolderForTheWalk&) = delete;
  std::string File(const std::string& name) const { return m_path + "/" + name; }

 private:
  const char* m_variable;
  std::string m_path;
};

// The walk's steps from first on, before steps; output, if given, gets
// every run's error output (its step lines). Its steps are recorded (a
// failed walk's kept where its report says); replay: a file of recorded
// steps taken instead of the seed's choices.
Verdict WalkPlanted(const std::string& fault, std::uint64_t seed, int steps, int first = 0,
                    std::string* output = nullptr, const std::string& replay = "") {
  // Every fault is the planted program's own: none of the allowlist's.
  setenv("QRV_EXPLORE_NO_ALLOWLIST", "1", 1);
  // The toolkit keeps its own settings (a chooser's last folder) in memory:
  // the test machine has no settings service.
  setenv("GSETTINGS_BACKEND", "memory", 1);
  StandIn simulator;
  const FolderForTheWalk folder("QRV_EXPLORE_FOLDER");
  WalkRuns runs;
  runs.stepsPerRun = 40;
  runs.simulators = {{"stand-in", simulator.Pid(), ""}};
  runs.recording = folder.File("run-steps");
  setenv("QRV_EXPLORE_RECORD", runs.recording.c_str(), 1);
  const std::string walked = replay.empty() ? std::to_string(seed) : "replay " + replay;
  runs.run = [&](int first, int last) {
    RunFacts facts = RunPlanted(fault, walked, first, last, simulator.Pid());
    if (output) *output += facts.errorOutput;
    return facts;
  };
  return WalkInRuns(seed, first, steps, 0, runs);
}

// Busy loops on the cores the process runs on from now on, as many as
// three for each core, until the end of the scope: a program started
// meanwhile shares those cores with them, as on a loaded machine.
class BusyCores {
 public:
  explicit BusyCores(int cores) {
    cpu_set_t all;
    CPU_ZERO(&all);
    sched_getaffinity(0, sizeof all, &all);
    m_before = all;
    cpu_set_t few;
    CPU_ZERO(&few);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu)
      if (CPU_ISSET(cpu, &all)) {
        CPU_SET(cpu, &few);
        ++taken;
      }
    sched_setaffinity(0, sizeof few, &few);
    for (int i = 0; i < 3 * CPU_COUNT(&few); ++i)
      m_loops.emplace_back([this] {
        while (!m_stop) {
        }
      });
  }
  ~BusyCores() {
    m_stop = true;
    for (std::thread& loop : m_loops) loop.join();
    sched_setaffinity(0, sizeof m_before, &m_before);
  }

 private:
  cpu_set_t m_before;
  std::atomic<bool> m_stop{false};
  std::vector<std::thread> m_loops;
};

TEST(ExploreOracles, EachPlantedFaultFailsItsWalk) {
  ASSERT_NE(std::getenv("QRV_EXPLORE_PLANTED"), nullptr) << "QRV_EXPLORE_PLANTED names the planted program";
  struct Case {
    const char* fault;
    std::uint64_t seed;
    int steps;
    const char* finding;  // in the report's first line
    const char* step;     // in the report (its last steps, the program's last lines)
  };
  const Case cases[] = {
      {"lost-text", 1, 60, "explore finding: lost input: main #1001: ", "main: edit #1001"},
      // Lost only when typed on the keyboard: the keys land after their
      // step, and what they left is judged all the same.
      {"lost-keys", 1, 60, "explore finding: lost input: main #1001: ", "(keys, return)"},
      {"box-loop", 1, 60, "explore finding: box loop: the box 'Planted: Please enter a number.' came back twice",
       "main: "},
      // The tool window went (GDK's line on the loss among the program's last
      // lines); GTK's reports once the program uses it (closing it).
      {"outside-destroy", 1, 200, " **: ", "outside-destroy 'Tool window'"},
      {"self-exit", 1, 60, "the program ended by itself: no step asked it to end", "button #1002 'Done'"},
      {"dead-simulator", 1, 10, "the simulator stand-in (pid ", "main: "},
      // The walk presses Escape at nothing meanwhile: the finding names the
      // step after which nothing was shown.
      {"windowless-loop", 1, 60,
       "explore finding: modal loop without a window: the loop of dialog 'Planted editor' (id ",
       "(no window): escape"},
      // A refused size ends the edit, and the editor opens again wherever
      // the commit moved the cursor: the typed size is gone without its edit.
      {"grid-edit-lost", 1, 120,
       "explore finding: refused grid edit lost: main #1004 (", "main: cell #1004 ("},
      // The field refused as it loses the focus gets back a value refused
      // again: its box comes back at each loss of its focus, whatever the
      // user changed elsewhere between.
      {"field-loop", 1, 200,
       "explore finding: box loop: the box 'Planted: Please enter a value from 0 to 99.' came back twice as the "
       "field it refuses lost the focus",
       "main: "},
      // The register number refused gets back the number stored last,
      // which a number above 99 stored under another register makes one
      // its check refuses again: found as the walk goes back to the field
      // it refused (the register beside it tried, put back, the field left).
      {"register-loop", 3, 200,
       "explore finding: box loop: the box 'Planted: Please enter a register up to 99.' came back twice as the "
       "field it refuses lost the focus",
       "main: "},
      // Apply stores the name without its last character: the device's
      // record, read back, holds what the field showed cut.
      {"apply-cut", 1, 120, "explore finding: not landed: window 'Planted settings' #1008: showed '",
       "window 'Planted settings': "},
      // Only names without letters are cut ("12:61" kept as "12:6"): the
      // field showed a name before, so it keeps text, and every text typed
      // into it is looked for where its name was.
      {"apply-cut-number", 1, 120,
       "explore finding: not landed: window 'Planted settings' #1008: showed '",
       "where the field's text was"},
      // The save drops the groups' names: the file, read back by the
      // project's own reader, holds the group without its name.
      {"save-drop", 1, 120,
       "' saved: group 0 'Poll' of group list 0 'Main': field 1 (bytes 2-33): held 'Poll', the file holds ''",
       "file chooser: save as 'explore-"},
      // Quorvin's open saves the modules open first (its second chooser),
      // and the save drops a node's name: the file, read back by Quorvin's
      // reader, holds that node without it.
      {"qrv-save-drop", 1, 120, "' saved: KQ-40 node 1 'Fan': block 0 bytes 4-35 (name): held 'Fan', the file holds ''",
       "file chooser: save as 'explore-"},
      // Timers tick on while the walk's steps wait in the queue: a hang all
      // the same.
      // (Its handler sleeps: the queue's first two seconds unserved are a
      // short freeze already.)
      {"starved-queue", 1, 200, "explore finding: short freeze: the event queue not served for 2 s after step ",
       "main: "},
      // A peer that does not answer holds the window for 3 s.
      {"short-freeze", 1, 60,
       "explore finding: short freeze: the event queue not served for 2 s after step ", "waited in poll"},
  };
  for (const Case& c : cases) {
    const Verdict verdict = WalkPlanted(c.fault, c.seed, c.steps);
    EXPECT_TRUE(verdict.failed) << c.fault;
    const std::string first = verdict.report.substr(0, verdict.report.find('\n'));
    EXPECT_NE(first.find(c.finding), std::string::npos) << c.fault << "\n" << verdict.report;
    EXPECT_NE(verdict.report.find(c.step), std::string::npos) << c.fault << "\n" << verdict.report;
  }
}

// A walk that ends with a typing by keys (seed 11's step 3, '6553511' and
// Return; the two before it type too, '65535' and '655351' ended by Tab,
// and lose nothing) ends and judges that typing before the program closes:
// a repeat that stops after the step finds what the longer walk found there.
TEST(ExploreOracles, TheLastStepsTypingIsJudgedBeforeTheWalkEnds) {
  ASSERT_NE(std::getenv("QRV_EXPLORE_PLANTED"), nullptr) << "QRV_EXPLORE_PLANTED names the planted program";
  const Verdict verdict = WalkPlanted("lost-keys", 11, 4, 1);
  EXPECT_TRUE(verdict.failed);
  EXPECT_NE(verdict.report.find("explore finding: lost input: main #1001: '6553511' typed and committed went back to "
                                "'655351'"),
            std::string::npos)
      << verdict.report;
}

// Seed 10 answers its boxes and destroys the main window from outside ten
// times; it destroys no box (a box another client destroyed is not kept
// by the planted program's watch: GTK's reports follow).
TEST(ExploreOracles, TheProgramWithoutAFaultWalksClean) {
  ASSERT_NE(std::getenv("QRV_EXPLORE_PLANTED"), nullptr) << "QRV_EXPLORE_PLANTED names the planted program";
  const Verdict verdict = WalkPlanted("clean", 10, 80);
  EXPECT_FALSE(verdict.failed) << verdict.report;
}

// The register number refused gets back a number its check takes: the
// walk's ways back to the refused field bring no box back.
TEST(ExploreOracles, ARegisterThatPutsBackANumberItTakesWalksClean) {
  ASSERT_NE(std::getenv("QRV_EXPLORE_PLANTED"), nullptr) << "QRV_EXPLORE_PLANTED names the planted program";
  std::string steps;
  const Verdict verdict = WalkPlanted("register-clean", 1, 200, 0, &steps);
  EXPECT_FALSE(verdict.failed) << verdict.report;
  EXPECT_NE(steps.find("choice #1015"), std::string::npos) << steps;
}

// The settings dialog's Apply and OK store the name as shown: the device's
// record read back after each holds it.
TEST(ExploreOracles, ASettingsDialogWhoseApplyLandsWalksClean) {
  ASSERT_NE(std::getenv("QRV_EXPLORE_PLANTED"), nullptr) << "QRV_EXPLORE_PLANTED names the planted program";
  const Verdict verdict = WalkPlanted("apply-clean", 1, 120);
  EXPECT_FALSE(verdict.failed) << verdict.report;
}

// The project saved whole: each save read back, and each file opened again,
// holds what the program held. The walk saved and opened files of its folder.
TEST(ExploreOracles, AProjectSavedWholeAndOpenedAgainWalksClean) {
  ASSERT_NE(std::getenv("QRV_EXPLORE_PLANTED"), nullptr) << "QRV_EXPLORE_PLANTED names the planted program";
  std::string steps;
  const Verdict verdict = WalkPlanted("save-clean", 2, 120, 0, &steps);
  EXPECT_FALSE(verdict.failed) << verdict.report;
  EXPECT_NE(steps.find("file chooser: save as 'explore-"), std::string::npos) << steps;
  EXPECT_NE(steps.find("file chooser: open 'explore-"), std::string::npos) << steps;
}

// Quorvin's project saved whole inside an open, and opened beside the
// modules open: each save read back holds what was open as its chooser was
// answered, and each file opened is there. The walk opened a file it saved.
TEST(ExploreOracles, AQuorvinProjectSavedWholeAndOpenedWalksClean) {
  ASSERT_NE(std::getenv("QRV_EXPLORE_PLANTED"), nullptr) << "QRV_EXPLORE_PLANTED names the planted program";
  std::string steps;
  const Verdict verdict = WalkPlanted("qrv-save-clean", 1, 120, 0, &steps);
  EXPECT_FALSE(verdict.failed) << verdict.report;
  EXPECT_NE(steps.find("file chooser: save as 'explore-"), std::string::npos) << steps;
  std::size_t opened = 0;
  for (std::size_t at = steps.find("file chooser: open 'explore-"); at != std::string::npos;
       at = steps.find("file chooser: open 'explore-", at + 1))
    if (steps.compare(at, 34, "file chooser: open 'explore-0.qrv'") != 0) ++opened;
  EXPECT_GT(opened, 0u) << steps;
}

// The program's own grid refuses sizes above 256 with a box and keeps each
// refused edit on its cell, whether Return, Tab, an arrow or a click ended it.
TEST(ExploreOracles, AGridThatKeepsARefusedEditWalksClean) {
  ASSERT_NE(std::getenv("QRV_EXPLORE_PLANTED"), nullptr) << "QRV_EXPLORE_PLANTED names the planted program";
  const Verdict verdict = WalkPlanted("grid-clean", 1, 120);
  EXPECT_FALSE(verdict.failed) << verdict.report;
}

// The program's dialog refuses a typed size on OK with a box and then puts
// the size taken last back. Return in its field presses OK only on the
// key's release or a quarter of a second later (GTK's way with a default
// button); the walk judges the typing once that OK has been pressed, on
// cores that busy loops share, and the walk ends clean: the box said why.
TEST(ExploreOracles, ADialogWhoseOkComesAfterReturnWalksCleanOnBusyCores) {
  ASSERT_NE(std::getenv("QRV_EXPLORE_PLANTED"), nullptr) << "QRV_EXPLORE_PLANTED names the planted program";
  const BusyCores busy(2);
  const Verdict verdict = WalkPlanted("dialog-clean", 1, 120);
  EXPECT_FALSE(verdict.failed) << verdict.report;
}


std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The step lines of the error output ("explore step <n>: ..."), in order.
std::vector<std::string> StepLines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("explore step ", 0) == 0) lines.push_back(line);
  return lines;
}

// A walk that found a fault kept as the steps it took: replayed on the same
// program, they take the same steps, line for line, and find the same fault.
TEST(ExploreReplay, AFailedWalksRecordedStepsFindItsFaultAgain) {
  ASSERT_NE(std::getenv("QRV_EXPLORE_PLANTED"), nullptr) << "QRV_EXPLORE_PLANTED names the planted program";
  const FolderForTheWalk kept("QRV_EXPLORE_RECORD_TO");
  std::string walked;
  const Verdict found = WalkPlanted("lost-text", 1, 60, 0, &walked);
  ASSERT_TRUE(found.failed);
  const std::string mark = "Its steps are recorded in ";
  const std::size_t at = found.report.find(mark + kept.File("walk-1-from-"));
  ASSERT_NE(at, std::string::npos) << found.report;
  const std::string path = found.report.substr(at + mark.size(), found.report.find('\n', at) - at - mark.size());
  const RecordedRead read = ReadRecordedWalk(FileText(path));
  ASSERT_TRUE(read.walk) << read.error;
  const int first = read.walk->steps.front().number, last = read.walk->steps.back().number;
  std::string replayed;
  const Verdict again = WalkPlanted("lost-text", 1, last + 1, first, &replayed, path);
  ASSERT_TRUE(again.failed);
  EXPECT_EQ(again.report.substr(0, again.report.find('\n')), found.report.substr(0, found.report.find('\n')));
  // The walk's steps from the start of the run that found the fault to the
  // step before the finding (the walk went on after it; the replay ends there).
  std::vector<std::string> before;
  for (const std::string& line : StepLines(walked)) {
    const int number = std::atoi(line.c_str() + std::strlen("explore step "));
    if (number >= first && number <= last) before.push_back(line);
  }
  EXPECT_EQ(StepLines(replayed), before);
}

// A replay takes each step on the window and control it was recorded on and
// as its line says: a step whose window or control is no longer there, or
// that would now do something else, ends the replay with a finding at that
// step, and the steps before it were taken as recorded.
TEST(ExploreReplay, AStepWhoseWindowOrControlIsGoneOrThatDoesOtherwiseFailsTheReplay) {
  ASSERT_NE(std::getenv("QRV_EXPLORE_PLANTED"), nullptr) << "QRV_EXPLORE_PLANTED names the planted program";
  const FolderForTheWalk kept("QRV_EXPLORE_RECORD_TO");
  const Verdict walk = WalkPlanted("apply-clean", 1, 40);
  ASSERT_FALSE(walk.failed) << walk.report;
  const std::string path = kept.File("walk-1-from-0.steps");
  const RecordedRead read = ReadRecordedWalk(FileText(path));
  ASSERT_TRUE(read.walk) << read.error;
  ASSERT_EQ(read.walk->steps.size(), 40u);
  const Verdict replay = WalkPlanted("apply-clean", 1, 40, 0, nullptr, path);
  EXPECT_FALSE(replay.failed) << replay.report;

  // The first step on the settings dialog, on a control, and that types.
  auto firstStep = [&read](auto&& holds) {
    for (const RecordedStep& step : read.walk->steps)
      if (holds(step)) return step.number;
    return -1;
  };
  const int inDialog = firstStep([](const RecordedStep& s) { return s.window.find("'Planted settings'") != std::string::npos; });
  const int onControl = firstStep([](const RecordedStep& s) { return !s.control.empty() && s.control.rfind("menu ", 0) != 0; });
  const int typing = firstStep([](const RecordedStep& s) { return s.how.rfind("keys, ", 0) == 0; });
  ASSERT_GE(inDialog, 0) << "seed 1 opens the settings dialog in its first 40 steps";
  ASSERT_GE(onControl, 0);
  ASSERT_GE(typing, 0);
  struct Case {
    int step;
    std::function<void(RecordedStep&)> change;
    std::string finding;
  };
  const Case cases[] = {
      {inDialog, [](RecordedStep& s) { s.window = "wxDialog 'Planted gone'"; },
       "explore finding: replay: step " + std::to_string(inDialog) +
           ": the recorded window wxDialog 'Planted gone' is not there"},
      {onControl, [](RecordedStep& s) { s.control += "/wxPanel:gone#0"; },
       "explore finding: replay: step " + std::to_string(onControl) + ": no "},
      // Another key ends the typing (and now and then keys go as events).
      {typing, [](RecordedStep& s) { s.variant += 3; },
       "explore finding: replay: step " + std::to_string(typing) + ": the step would go in as '"},
      {typing, [](RecordedStep& s) { s.text += "9"; },
       "explore finding: replay: step " + std::to_string(typing) + ": the step does '"},
  };
  for (const Case& c : cases) {
    RecordedWalk changed = *read.walk;
    c.change(changed.steps[static_cast<std::size_t>(c.step - changed.steps.front().number)]);
    const std::string changedPath = kept.File("changed.steps");
    std::ofstream(changedPath, std::ios::binary | std::ios::trunc) << RecordedWalkText(changed);
    std::string output;
    const Verdict verdict = WalkPlanted("apply-clean", 1, 40, 0, &output, changedPath);
    EXPECT_TRUE(verdict.failed) << c.finding;
    EXPECT_NE(verdict.report.find(c.finding), std::string::npos) << c.finding << "\n" << verdict.report;
    // Nothing after the step was taken.
    EXPECT_EQ(output.find("explore step " + std::to_string(c.step + 1) + ":"), std::string::npos) << c.finding;
  }
}

// A walk under the explorer's own choices (a field not typed yet taking the
// named one's place, a field's own text changed a little) is recorded as it
// was taken: replayed, its steps do line for line what the walk's did. The
// walk holds typings whose text the walk changed from the shown one (a step
// whose variant says so, on the settings dialog's name, by events or keys).
TEST(ExploreReplay, AWalkRecordedUnderTheExplorersChoicesReplaysAsItWasTaken) {
  ASSERT_NE(std::getenv("QRV_EXPLORE_PLANTED"), nullptr) << "QRV_EXPLORE_PLANTED names the planted program";
  const FolderForTheWalk kept("QRV_EXPLORE_RECORD_TO");
  std::string walked;
  const Verdict walk = WalkPlanted("apply-clean", 3, 120, 0, &walked);
  ASSERT_FALSE(walk.failed) << walk.report;
  const std::string path = kept.File("walk-3-from-0.steps");
  const RecordedRead read = ReadRecordedWalk(FileText(path));
  ASSERT_TRUE(read.walk) << read.error;
  int overShown = 0;
  for (const RecordedStep& step : read.walk->steps)
    if (step.action == Action::Edit && step.window.find("'Planted settings'") != std::string::npos &&
        (step.variant / 17) % 3 == 0)
      ++overShown;
  EXPECT_GT(overShown, 0) << "seed 3 changes the settings' own name in its first 120 steps";
  std::string replayed;
  const Verdict replay = WalkPlanted("apply-clean", 3, 120, 0, &replayed, path);
  EXPECT_FALSE(replay.failed) << replay.report;
  EXPECT_EQ(StepLines(replayed), StepLines(walked));
}

}  // namespace

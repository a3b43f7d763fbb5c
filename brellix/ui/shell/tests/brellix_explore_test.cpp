// The explorer's walk through the real Brellix (automation/ui/
// explorer.h): the controller tool's start of the Orunel demo (through
// qrvmanager) with the Kesto demo opened beside it, each controller a blxsim
// of its own, then a seeded walk through every window, the controllers
// stopped and started under it. A run that a step ends (the main window
// closed) is started again from the next step; each run meets the files and
// controllers the first met. Any finding fails the walk
// with its seed, step and last steps.
//
// The fixed seeds walk in tests of their own (tests/explore, label
// "explore"), one of them also under the memory checker; QRV_EXPLORE_SEED (and QRV_EXPLORE_STEPS, QRV_EXPLORE_MINUTES)
// walk with a seed of one's own: see the README.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

#include "automation/core/fixed_walks.h"
#include "automation/core/folder_state.h"
#include "automation/core/hang_limit.h"
#include "automation/core/walk_runs.h"
#include "sim/blxsim/blx_profile.h"
#include "support/demo_projects.h"
#include "support/program_sim.h"

namespace {

using namespace blxprog;

// Steps in one program run: a run closes the program after them (the walk
// goes on in the next), so that a long walk starts the program now and then.
constexpr int kStepsPerRun = 200;

// bin/blxsim as a program of its own (the walk stops it with SIGSTOP, and
// resets it through its control socket before each run), started in the
// folder; its ports from its ready line.
class SimProgram {
 public:
  SimProgram(Folder& folder, const std::string& profile, const Lines& transport, const std::string& tag)
      : m_folder(folder), m_tag(tag), m_control(folder.File("blxsim-" + tag + ".ctl")) {
    if (!fs::exists(folder.File("blxsim"))) fs::copy_file(fs::path(Env("QRV_BIN_DIR")) / "blxsim", folder.File("blxsim"));
    Lines args = {"--profile", SimProfileFolder() + "/" + profile, "--time-limit", "86400", "--control", m_control};
    args.insert(args.end(), transport.begin(), transport.end());
    // A process group of its own: the walk stops it, and a stopped process
    // in the test's group would get a SIGHUP should that group be orphaned.
    m_pid = folder.Start("blxsim", args, {}, tag, true);
    for (int i = 0; i < 500 && m_ready.empty(); ++i) {
      for (const std::string& line : folder.Read("stdout-" + tag))
        if (line.rfind("blxsim ready", 0) == 0) m_ready = line;
      if (m_ready.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~SimProgram() {
    kill(m_pid, SIGCONT);
    kill(m_pid, SIGTERM);
    m_folder.Wait(m_pid, m_tag);
  }
  SimProgram(const SimProgram&) = delete;
  SimProgram& operator=(const SimProgram&) = delete;
  pid_t Pid() const { return m_pid; }
  const std::string& Control() const { return m_control; }
  // The port of "<key>=127.0.0.1:<port>" in the ready line; 0 without it.
  int Port(const std::string& key) const {
    std::smatch match;
    return std::regex_search(m_ready, match, std::regex(key + "=[0-9.]+:([0-9]+)")) ? std::stoi(match[1]) : 0;
  }

 private:
  Folder& m_folder;
  std::string m_tag;
  std::string m_control;
  pid_t m_pid = -1;
  std::string m_ready;
};

// Stretches of walks that found a fault, kept once it was mended, as the
// steps they took (tests/explore/recorded) and the window they must reach.
// Where the walk itself no longer goes there, the way was found again by
// another walk or written from the window's path (the file says which).
const std::vector<qrv::explore::FixedWalk> kFoundWalks = {
    // A refused length constant went back to the 0 of a length that was
    // never a constant: refused again at each loss of focus, box after box,
    // and the program could not be closed.
    {20261219, 2579, 2664, "window 'Message Variable'", "brellix-20261219-message-variable.steps"},
    // A project saved, changed, and its file opened again while it was
    // still open with those changes: the open brought it to the front and
    // read nothing, which the save-and-open check took for a file that had
    // lost a group.
    {1218302, 1934, 1946, "file chooser: open", "brellix-1218302-from-1934.steps"},
    // The same with a change that does not mark the project changed: its
    // link settings (Communication Setting's OK), taken for a file whose
    // first link setting the open had lost.
    {630043, 289, 295, "file chooser: open", "brellix-630043-link-settings.steps"},
    // The same file imported into another project while its own project
    // was open with such a change: the import read it into the other one.
    {926509, 2494, 2539, "file chooser: open", "brellix-926509-from-2494.steps"},
    // The tool's project, closed before another with changes, ended the
    // program under that one's save question: its Cancel was followed by
    // the same question again.
    {6202, 140, 146, "window 'Brellix': cancel", "brellix-6202-close-question.steps"},
    // The same close, asked while a command's editor was up: after that
    // editor's OK the other project's save question came back after its
    // Cancel.
    {7321, 836, 862, "window 'Command Edit'", "brellix-7321-from-836.steps"},
    // An IP address typed on into its second box and refused there, then
    // its first box refused at its own keys twice: the same box each time,
    // each after a key of the user's, was taken for a box loop.
    {70003, 27, 51, "window 'Communication Setting': edit", "brellix-70003-from-27.steps"},
    // A packet's editor destroyed from outside while its Message Variable
    // editor was up: its Cancel went to the inner editor's loop, its own
    // loop ran on with no window shown, and the program could not be closed.
    {70004, 848, 900, "window 'Message Variable'", "brellix-70004-from-848.steps"},
    // A refused length register in Address Variable, its box first come up
    // as the walk picked another list (the field is checked once the focus
    // has left it), then the field typed into anew before each return:
    // taken for the same box back with no change of the user's.
    {75302, 73, 110, "window 'Address Variable'", "brellix-75302-address-variable.steps"},
    // Texts pasted into an IP address's second box: "12:61" left "12:" there
    // (read as 0); "-058" and the like were refused as above 255, each
    // after that box's change, yet taken for a loop of a box the
    // fourth box had shown before.
    {74220, 403, 449, "window 'Communication Setting': edit", "brellix-74220-from-403.steps"},
    // Letters typed by keys over Address Variable's selected Constant "1":
    // GTK took the selection away before the field refused them, and Return
    // put the 1 back over the emptied field.
    {77300, 73, 106, "window 'Address Variable': edit", "brellix-77300-address-variable.steps"},
    // A walk recorded under the explorer's choices of another item than
    // shown and of a field's own text changed (register list 'I1' picked, the
    // register number's own text typed over with a character added): it
    // replays step for step as it was taken.
    {786202, 2028, 2089, "window 'Message Variable': choice", "brellix-786202-message-variable.steps"},
    // A register number refused under an I1-O2 register got back a number
    // the check refused again (the series' limit, a stored number above 99):
    // found as the walk went back to the refused field, the register list
    // tried item by item with the number retyped, each pick a loss of the
    // field's focus.
    {904418, 2404, 2527, "window 'Message Variable': choice", "brellix-904418-message-variable.steps"},
};

class ExploreBrellix : public ::testing::TestWithParam<qrv::explore::FixedWalk> {
 protected:
  // Walks from the seed, from step start to before end, or until minutes
  // have passed (a run's steps at a time).
  // recordedSteps: the recorded steps taken instead of the seed's choices.
  void Walk(std::uint64_t seed, int start, int end, int minutes, const std::string& reaches = "",
            const std::string& recordedSteps = "") {
    Folder folder;
    SimProgram kesto(folder, "kesto.ini", {"--udp", "off"}, "kesto");
    SimProgram orunel(folder, "orunel.ini", {"--modbus-tcp", "off"}, "orunel");
    ASSERT_GT(kesto.Port("modbus-tcp"), 0);
    ASSERT_GT(orunel.Port("udp"), 0);
    ManagerRoute manager(folder);
    ASSERT_TRUE(manager.Ready());
    // The Kesto module's COM1 runs BACnet (port word 1 = 2): BLX Edit's Edit
    // opens its object list, and the list its editor.
    ASSERT_NO_FATAL_FAILURE(SaveKestoDemo(folder, kesto.Port("modbus-tcp"), {"port-word", "0", "1", "2"}));
    ASSERT_NO_FATAL_FAILURE(SaveOrunelDemo(folder, orunel.Port("udp")));
    // Each demo project holds its ports' history as if uploaded from its
    // controller: the history views list frames, whose double click opens
    // the hex viewer (an upload is a rare walk of the tree's context menu
    // and a module chooser; a project holds its history only in memory).
    const blxsim::Bytes recorded = blxsim::historyBlock(0, false);
    folder.Write("history.bin", std::string(recorded.begin(), recorded.end()));
    const Lines history = {"history 1 " + folder.File("history.bin"), "history 2 " + folder.File("history.bin")};
    // Boxes open as a user meets them; under the memory checker the loop
    // turns many times slower. Documents and addresses open nowhere.
    folder.SetEnv("QRV_OPENER", "true");
    // The toolkit keeps its own settings (a chooser's last folder) in memory:
    // the test machine has no settings service.
    folder.SetEnv("GSETTINGS_BACKEND", "memory");
    folder.SetEnv("QRV_NONINTERACTIVE", "0");
    // The file choosers save under new names in the walk's folder and open
    // what was saved there (each run's are gone before the next).
    folder.SetEnv("QRV_EXPLORE_FOLDER", folder.File(""));
    folder.SetEnv("QRV_EXPLORE_HANG_SECONDS", qrv::explore::HangSecondsSetting(!ProgramWrapper().empty()));
    folder.SetTimeLimit(180);
    const std::string sims = std::to_string(kesto.Pid()) + " " + std::to_string(orunel.Pid());
    // Every run starts from the files of the first, as a repeat does (the
    // simulators' and runs' own output and the manager's socket left out).
    const qrv::explore::FolderState files(folder.File(""), {"script-", "stderr-", "stdout-", "run", "blxsim"});
    qrv::explore::WalkRuns runs;
    runs.stepsPerRun = kStepsPerRun;
    runs.simulators = {{"kesto", kesto.Pid(), kesto.Control()}, {"orunel", orunel.Pid(), orunel.Control()}};
    runs.beforeRun = [&files] { files.Restore(); };
    runs.mustReach = reaches;
    // Each step recorded, to keep a failed run's as a stretch to replay.
    runs.recording = folder.File("run-steps");
    folder.SetEnv("QRV_EXPLORE_RECORD", runs.recording);
    const std::string walked = recordedSteps.empty() ? std::to_string(seed) : "replay " + recordedSteps;
    runs.run = [&folder, &sims, &history, &walked](int first, int last) {
      // The tool's project first, then the Kesto demo (the active one).
      Lines script = history;
      script.push_back("open " + folder.File("Kesto demo.blx"));
      script.insert(script.end(), history.begin(), history.end());
      script.push_back("explore " + walked + " " + std::to_string(first) + " " + std::to_string(last) + " " + sims);
      const RunResult run = folder.Brellix(OrunelToolStart(folder), script);
      return qrv::explore::RunFacts{run.signal ? -run.signal : run.exitCode, run.errors};
    };
    const qrv::explore::Verdict verdict = qrv::explore::WalkInRuns(seed, start, end, minutes, runs);
    ASSERT_FALSE(verdict.failed) << verdict.report;
  }
};

TEST_P(ExploreBrellix, SeededWalk) {
  // One's own seed replaces the fixed ones, which walk in their own tests
  // (tests/explore) only.
  const qrv::explore::WalkPlan plan = qrv::explore::PlanWalk(GetParam());
  if (!plan.skip.empty()) GTEST_SKIP() << plan.skip;
  Walk(plan.seed, plan.first, plan.end, plan.minutes, plan.reaches, plan.recorded);
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, ExploreBrellix, ::testing::ValuesIn(qrv::explore::FixedWalks(kFoundWalks)),
                         [](const ::testing::TestParamInfo<qrv::explore::FixedWalk>& info) {
                           return qrv::explore::FixedWalkName(info.param);
                         });

}  // namespace

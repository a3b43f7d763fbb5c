// The explorer's walk through the real Quorvin (automation/ui/
// explorer.h): the demo's devices, one Search, then a seeded walk through
// every window the modules open, the devices stopped and started under it.
// A run that a step ends (the main window closed) is started again from the
// next step; each run meets the files and devices the first met. Any finding fails the walk with its seed, step and last steps.
//
// The fixed seeds walk in tests of their own (tests/explore, label
// "explore"), one of them also under the memory checker; QRV_EXPLORE_SEED (and QRV_EXPLORE_STEPS, QRV_EXPLORE_MINUTES)
// walk with a seed of one's own: see the README.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "automation/core/fixed_walks.h"
#include "automation/core/folder_state.h"
#include "automation/core/hang_limit.h"
#include "automation/core/walk_runs.h"
#include "support/demo_fixture.h"
#include "support/link_fixture.h"

namespace qrv::host::testing {
namespace {

// Steps in one program run: a run closes the program after them (the walk
// goes on in the next), so that a long walk starts the program now and then.
constexpr int kStepsPerRun = 200;

// Stretches of walks that found a fault, kept once it was mended, as the
// steps they took (tests/explore/recorded) and the window they must reach.
// Where the walk itself no longer goes there, the way was found again by
// another walk or written from the window's path (the file says which).
const std::vector<explore::FixedWalk> kFoundWalks = {
    // Window > Tile, asked again, squeezed the windows left in the tabs to
    // nothing (GTK: negative room for their scroll bars).
    {31338, 0, 4, "'Window' 'Tile'", "quorvin-31338-tile.steps"},
    // Print Preview at 10 %: a module window's labels shortened with an
    // ellipsis the print DC measured as no width (toolkit assertion).
    {20261218, 0, 5, "window 'Print Preview': choice #5 0 '10%'", "quorvin-20261218-preview.steps"},
    // The main window's forced close, put off under a node's read, was done
    // under a context menu of its tree: the menu's loop waited for ever and
    // the program could not be closed.
    {6201, 775, 782, "close-main forced", "quorvin-6201-from-775.steps"},
    // A KQ-70 Data Exchange cell typed into, then a cell out of view clicked:
    // the table scrolled with its closed editor's control hidden in it (GTK
    // critical on every scroll after a grid's first edit).
    {62306, 0, 10, "window 'KQ70-0110': cell", "quorvin-62306-data-exchange.steps"},
    // The main window destroyed from outside under Print Preview: once it
    // was closed the toolkit named the preview the top window, and the walk
    // took a step on it as on the main window; the program's end with its
    // main window then read as an end nobody asked.
    {67113, 150, 186, "window 'Print Preview'", "quorvin-67113-from-150.steps"},
    // The main window destroyed from outside under a device's progress
    // window: a late error of a request on it came back while GDK had an
    // error trap pushed, which put GDK's own handler in place of the filter
    // of such errors, and GDK ended the program.
    {69109, 445, 484, "window 'Processing...': outside-destroy main", "quorvin-69109-from-445.steps"},
    // Letters and signs typed with real keys into KQ-30's Bit Device address
    // cells (digits only): the editor showed them, and Return put the cell's
    // old text back without a word.
    {65107, 100, 105, "window 'KQ30-1550': cell", "quorvin-65107-bit-device.steps"},
    // The same in a KQ-60 Data Exchange quantity cell ('12:61'), the edit
    // ended by a click elsewhere.
    {65102, 28, 66, "window 'KQ60-0160': cell", "quorvin-65102-from-28.steps"},
    // PageDown on an RTU Mapping start's up-down control (KQ-61): the control,
    // set again inside its own change, stepped on by itself for ever.
    {65100, 152, 174, "window 'KQ61-0160': spin", "quorvin-65100-from-152.steps"},
    // The main window destroyed from outside under a KQ-40 property sheet:
    // its put-off close ended the sheet, whose loop ran on below a box's, and
    // File > New then closed the module window the sheet still lived in
    // (free() of the sheet on the stack); New now waits for no modal loop.
    {70011, 515, 603, "window 'KQ40-", "quorvin-70011-from-515.steps"},
    // A station refused by KQ-32's Basic page, typed and left in the field,
    // then the Monitor tab, not made yet: making it moved the focus out of
    // the field, whose box's loop laid out the page's inner tabs at no width
    // (GTK critical).
    {75101, 407, 424, "window 'KQ32-0147': page 3 'Monitor'", "quorvin-75101-from-407.steps"},
    // Keys past 30 characters typed into a KQ-40 SNMP community: the edit's
    // own change handler kept its limit from running, and the text, too long,
    // was refused again at every focus change.
    {76102, 1243, 1269, "window 'KQ40-0209': page 3 'SNMP'", "quorvin-76102-from-1243.steps"},
    // A right click that reached the tree after the main window's close (its
    // deletion waiting for the next idle time) opened the tree's menu, whose
    // loop saw the window go and kept the program up (memory checker).
    {78500, 266, 466, "main: context-menu", "quorvin-78500-from-266.steps"},
};

class ExploreQuorvin : public DemoFixture, public ::testing::WithParamInterface<explore::FixedWalk> {
 protected:
  // Walks from the seed, from step start to before end, or until minutes
  // have passed (a run's steps at a time).
  // recorded: the recorded steps taken instead of the seed's choices.
  void Walk(std::uint64_t seed, int start, int end, int minutes, const std::string& reaches = "",
            const std::string& recorded = "") {
    const bool broadcast = InTestNetworkNamespace();
    // The devices outlast the walk, as Brellix's controllers do: with the
    // tests' own limit they ended after 1000 s, and every program start
    // after that searched an empty network past its time.
    // Reset through its control socket before each run.
    const std::string control = m_folder.File("run-kqsim.ctl");
    StartDemoDevices(broadcast, 86400, control);
    if (HasFailure()) return;
    // Boxes open as a user meets them; under the memory checker the loop
    // turns many times slower. Documents and addresses open nowhere.
    m_folder.SetEnv("QRV_OPENER", "true");
    // The toolkit keeps its own settings (a chooser's last folder) in memory:
    // the test machine has no settings service.
    m_folder.SetEnv("GSETTINGS_BACKEND", "memory");
    m_folder.SetEnv("QRV_NONINTERACTIVE", "0");
    // What a sheet's Apply wrote is read back from the devices there.
    m_folder.SetEnv("QRV_EXPLORE_DEVICES_CONTROL", control);
    const bool checked = std::getenv("QRV_PROGRAM_WRAPPER") != nullptr;
    m_folder.SetEnv("QRV_EXPLORE_HANG_SECONDS", explore::HangSecondsSetting(checked));
    // A run of kStepsPerRun steps, a sheet read from a stopped device among them.
    m_folder.SetTimeLimit(240);
    // Every run starts from the files of the first, as a repeat does.
    const explore::FolderState files(m_folder.Path(), {"script-", "stderr-", "stdout-", "run"});
    explore::WalkRuns runs;
    runs.stepsPerRun = kStepsPerRun;
    runs.simulators = {{"kqsim", m_sim->Pid(), control}};
    runs.beforeRun = [&files] { files.Restore(); };
    runs.mustReach = reaches;
    // Each step recorded, to keep a failed run's as a stretch to replay.
    runs.recording = m_folder.File("run-steps");
    m_folder.SetEnv("QRV_EXPLORE_RECORD", runs.recording);
    const std::string walked = recorded.empty() ? std::to_string(seed) : "replay " + recorded;
    runs.run = [this, walked, broadcast](int first, int last) {
      const RunResult run =
          m_folder.Run({}, {broadcast ? "command 15250" : "command 15251",
                            "explore " + walked + " " + std::to_string(first) + " " + std::to_string(last) + " " +
                                std::to_string(m_sim->Pid())});
      return explore::RunFacts{run.signal ? -run.signal : run.exitCode, run.errorOutput};
    };
    const explore::Verdict verdict = explore::WalkInRuns(seed, start, end, minutes, runs);
    ASSERT_FALSE(verdict.failed) << verdict.report;
  }
};

TEST_P(ExploreQuorvin, SeededWalk) {
  // One's own seed replaces the fixed ones, which walk in their own tests
  // (tests/explore) only.
  const explore::WalkPlan plan = explore::PlanWalk(GetParam());
  if (!plan.skip.empty()) GTEST_SKIP() << plan.skip;
  Walk(plan.seed, plan.first, plan.end, plan.minutes, plan.reaches, plan.recorded);
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, ExploreQuorvin, ::testing::ValuesIn(explore::FixedWalks(kFoundWalks)),
                         [](const ::testing::TestParamInfo<explore::FixedWalk>& info) {
                           return explore::FixedWalkName(info.param);
                         });

}  // namespace
}  // namespace qrv::host::testing

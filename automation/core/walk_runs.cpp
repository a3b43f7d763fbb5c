/*
 * Drives a walk as a chain of program runs and stops at the first failure. WalkInRuns prepares the
 * folder and the simulators, calls the run callback, hands its error output to Judge and takes the
 * next run's first step from the verdict. The simulators are checked after the judging, so a
 * finding in the program's output goes before a simulator that ended. The recording file gathers
 * steps across the runs, and slices of it are kept as files of their own.
 */
#include "automation/core/walk_runs.h"

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "automation/core/explore_walk.h"
#include "automation/core/recorded_walk.h"
#include "automation/core/simulator_reset.h"

namespace qrv::explore {
namespace {

// How long a simulator may take to answer its reset (under a memory checker
// the machine is slow, but a reset is a few copies).
constexpr int kResetMs = 10000;

// "" when every simulator with a control socket was reset; else which was not.
std::string ResetSimulators(const std::vector<Simulator>& simulators) {
  for (const Simulator& sim : simulators) {
    if (sim.control.empty()) continue;
    if (const std::string problem = ResetSimulator(sim.control, kResetMs); !problem.empty())
      return "the simulator " + sim.name + " could not be reset before the run: " + problem;
  }
  return "";
}

// Whether a step line of the run's error output holds the text.
bool StepLinesHold(const std::string& errorOutput, const std::string& text) {
  for (std::size_t at = errorOutput.find(kStepMark); at != std::string::npos;
       at = errorOutput.find(kStepMark, at + 1)) {
    // A step line counts from its mark to the line's end, so the same text elsewhere in the output
    // does not match.
    const std::size_t end = errorOutput.find('\n', at);
    if (errorOutput.substr(at, end == std::string::npos ? std::string::npos : end - at).find(text) != std::string::npos)
      return true;
  }
  return false;
}

// The report with where the failed run's recorded steps were kept.
void NameKeptSteps(const WalkRuns& runs, int first, const std::string& errorOutput, Verdict& verdict) {
  if (runs.recording.empty()) return;
  // The last step comes from the run's own output, as a failed run may have ended before the last
  // step it was given.
  const std::string kept = KeepRecordedSteps(runs.recording, first, ReadRun(errorOutput).lastStep);
  if (!kept.empty()) verdict.report += "\nIts steps are recorded in " + kept + "\n";
}

}  // namespace

std::string KeepRecordedSteps(const std::string& recording, int first, int last) {
  std::ifstream file(recording, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  const RecordedRead read = ReadRecordedWalk(text.str());
  if (!read.walk) return "";
  const RecordedWalk slice = read.walk->Slice(first, last);
  // The file name below uses the first step the slice really holds, so an empty slice has to leave
  // here.
  if (slice.steps.empty()) return "";
  const char* folder = std::getenv("QRV_EXPLORE_RECORD_TO");
  std::error_code error;
  const std::filesystem::path where = folder && *folder ? std::filesystem::path(folder)
                                                        : std::filesystem::temp_directory_path(error);
  const std::filesystem::path path =
      where / ("walk-" + std::to_string(slice.seed) + "-from-" + std::to_string(slice.steps.front().number) + ".steps");
  // Written beside its target and renamed once complete, so that no half-written file stands under
  // the final name. The inner block closes the stream before the rename.
  const std::filesystem::path temporary = path.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << RecordedWalkText(slice);
    // A file that could not be opened ends here too, as its stream has already failed.
    if (!out.flush()) return "";
  }
  std::filesystem::rename(temporary, path, error);
  return error ? "" : path.string();
}

std::string EndedSimulators(const std::vector<Simulator>& simulators) {
  std::string ended;
  for (const Simulator& sim : simulators) {
    // Zeroed because waitid with WNOHANG also returns 0 when nothing has ended, and si_pid is then
    // 0. Asking for WEXITED alone leaves out a child that is merely stopped.
    siginfo_t info{};
    // WNOWAIT: seen, not reaped; the owner waits for it.
    if (sim.pid <= 0 || waitid(P_PID, static_cast<id_t>(sim.pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
        info.si_pid == 0)
      continue;
    if (!ended.empty()) ended += "; ";
    // si_status holds the exit code or the signal's number, as si_code tells: a child ended by
    // SIGKILL reads "by signal 9".
    ended += "the simulator " + sim.name + " (pid " + std::to_string(sim.pid) + ") ended " +
             (info.si_code == CLD_EXITED ? "with exit code " : "by signal ") + std::to_string(info.si_status);
  }
  return ended;
}

Verdict WalkInRuns(std::uint64_t seed, int start, int end, int minutes, const WalkRuns& runs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(minutes);
  const bool verbose = std::getenv("QRV_EXPLORE_VERBOSE") != nullptr;
  bool reached = runs.mustReach.empty();
  // Emptied once, before the first run: the runs append to it, and an earlier walk's steps would
  // otherwise stay in front of theirs.
  if (!runs.recording.empty()) std::ofstream(runs.recording, std::ios::binary | std::ios::trunc) << RecordedWalkHeader(seed);
  for (int first = start; first < end;) {
    // Looked at between runs only; a run under way is not cut short.
    if (minutes > 0 && std::chrono::steady_clock::now() > until) break;
    // last is inclusive, end is not: from 0 to 100 with 60 steps a run, the runs are 0 to 59 and
    // 60 to 99.
    const int last = std::min(end - 1, first + runs.stepsPerRun - 1);
    if (runs.beforeRun) runs.beforeRun();
    // What an earlier run wrote to the devices is gone, as in a repeat from this step.
    if (const std::string problem = ResetSimulators(runs.simulators); !problem.empty()) {
      Verdict verdict;
      verdict.failed = true;
      verdict.report = Report(seed, first, first - 1, problem, {});
      return verdict;
    }
    // A simulator left stopped could not answer the next reset, so they are continued straight
    // after the run. The pid check there matters: kill with the default -1 would signal every
    // process the driver may signal.
    RunFacts facts = runs.run(first, last);
    // A run that ended with the simulators stopped.
    for (const Simulator& sim : runs.simulators)
      if (sim.pid > 0) kill(sim.pid, SIGCONT);
    // Added before Judge reads the output, so that the timeout stands in it as a marked finding.
    if (facts.errorOutput.rfind("killed after", 0) == 0)
      facts.errorOutput += "\n" + std::string(kFindingMark) + "the program did not end in time\n";
    if (verbose) std::printf("%s", facts.errorOutput.c_str());
    Verdict verdict = Judge(seed, first, facts.exitStatus, facts.errorOutput);
    if (verdict.failed) {
      NameKeptSteps(runs, first, facts.errorOutput, verdict);
      return verdict;
    }
    reached = reached || StepLinesHold(facts.errorOutput, runs.mustReach);
    if (const std::string ended = EndedSimulators(runs.simulators); !ended.empty()) {
      const RunOutcome outcome = ReadRun(facts.errorOutput);
      verdict.failed = true;
      verdict.report = Report(seed, first, outcome.lastStep, ended, outcome.steps);
      return verdict;
    }
    first = verdict.done ? last + 1 : verdict.next;
  }
  if (std::getenv("QRV_EXPLORE_RECORD_TO") && !runs.recording.empty()) {
    const std::string kept = KeepRecordedSteps(runs.recording, start, end - 1);
    if (!kept.empty()) std::printf("The walk's steps are recorded in %s\n", kept.c_str());
  }
  if (!reached) {
    Verdict verdict;
    verdict.failed = true;
    verdict.report = Report(seed, start, end - 1,
                            "the stretch no longer reaches " + runs.mustReach +
                                ", where its fault was: keep it anew as a walk that does",
                            {});
    return verdict;
  }
  return {};
}

}  // namespace qrv::explore

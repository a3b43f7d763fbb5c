// A driver's walk in program runs: each run takes up to a run's steps from
// where the last one ended (a step that closed the main window ends a run
// early), starts from the same folder state and the same simulated devices
// as the first (each simulator reset), and is judged (findings.h); after
// each run the simulators the walk stops and starts must still run. Shared
// by every program's explore test.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "automation/core/findings.h"

namespace qrv::explore {

// A simulator the walk stops (SIGSTOP) and starts again, a child of the
// driver's process in a process group of its own, and resets before each
// run through its control socket (none: not reset).
struct Simulator {
  std::string name;
  int pid = -1;
  std::string control;
};

// "" when every simulator still runs (a stopped one too); else which ended,
// and how. The simulators stay to be waited for by their owner.
std::string EndedSimulators(const std::vector<Simulator>& simulators);

// What one program run gave: its exit code, or -signal when a signal ended
// it, and its error output.
struct RunFacts {
  int exitStatus = 0;
  std::string errorOutput;
};

struct WalkRuns {
  int stepsPerRun = 60;
  std::vector<Simulator> simulators;
  // Before each run: the folder put back as it was before the first (the
  // simulators are reset after it).
  std::function<void()> beforeRun;
  // One program run, walking the steps first to last.
  std::function<RunFacts(int first, int last)> run;
  // A kept stretch's window (FixedWalk::reaches): a walk none of whose step
  // lines holds it fails, having found nothing, as one that no longer
  // reaches where its fault was.
  std::string mustReach;
  // The file the program runs append their recorded steps to
  // (QRV_EXPLORE_RECORD, recorded_walk.h); "": none. A failed run's steps
  // from its start to its finding are kept (KeepRecordedSteps), and with
  // QRV_EXPLORE_RECORD_TO the whole walk's once it ends clean.
  std::string recording;
};

// Keeps the recorded steps first to last of the recording, as
// "walk-<seed>-from-<first>.steps" in the folder QRV_EXPLORE_RECORD_TO (the
// system's temporary folder without it): the path written, or "" when the
// recording holds none of them.
std::string KeepRecordedSteps(const std::string& recording, int first, int last);

// Walks from the seed, from step start to before end, or until minutes
// have passed (0: no limit). The first failed run's verdict (its report
// says how to repeat it), else a verdict that did not fail. With
// QRV_EXPLORE_VERBOSE each run's error output goes to stdout.
Verdict WalkInRuns(std::uint64_t seed, int start, int end, int minutes, const WalkRuns& runs);

}  // namespace qrv::explore

// What in a program's error output fails a walk: a memory checker's or
// sanitizer's report, a toolkit assertion, a GTK or GLib critical or
// warning, or a finding the explorer wrote itself (a hang, a window without
// an owner). The toolkit's own start-up line is no finding (named once, in
// findings.cpp), nor are the known faults of the allowlist, which others
// mend (known_faults.cpp; empty it once they are mended).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace qrv::explore {

// The mark of a finding the explorer writes on stderr itself.
inline constexpr char kFindingMark[] = "explore finding: ";

// A fault others mend: error-output lines holding pattern are left out; a
// walk leaves out the step situation named in avoid (see Avoided).
struct KnownFault {
  const char* name;
  const char* pattern;  // nullptr: only a situation avoided
  const char* avoid;    // nullptr: none
};
// With QRV_EXPLORE_NO_ALLOWLIST set: none (to see whether they are mended,
// and for the oracles' own test).
const std::vector<KnownFault>& KnownFaults();

// True when a known fault asks the walk not to reach this situation (its
// effect would end the walk before anything else is found).
bool Avoided(const std::string& situation);

// The lines of error output that fail the walk, in order.
std::vector<std::string> Findings(const std::string& errorOutput);

// The mark of each step the explorer takes, on stderr: "explore step <n>: <what>",
// so that a finding the toolkit writes stands after the step that caused it.
inline constexpr char kStepMark[] = "explore step ";
// The line the explorer writes after its last step.
inline constexpr char kDoneMark[] = "explore done";
// The line the explorer writes when the main window is asked to close (a
// close, Exit, or the window destroyed from outside): "explore end asked
// after step <n>". A program may end after it; one that ends without it,
// or after a later step on the main window (the close was refused), ended
// by itself.
inline constexpr char kEndAskedMark[] = "explore end asked after step ";
// How a step line names the main window as the place of the step:
// "explore step <n>: main: ...".
inline constexpr char kMainPlace[] = "main";

// A program run's error output read back: its steps up to the first
// finding, and the findings.
struct RunOutcome {
  int lastStep = -1;               // the step taken last before the first finding (-1: none)
  std::deque<std::string> steps;   // the last ten of them, "<n>: <what>"
  std::vector<std::string> findings;
  bool done = false;               // the walk took its last step
  bool endAsked = false;           // the main window was asked to close, and no step on it came after
};
RunOutcome ReadRun(const std::string& errorOutput);

// A driver's judgement of one program run of a walk that was to take the
// steps from first on: failed with the report to print, done, or to go on
// with a new run from next (a step closed the main window). A program that
// ended by itself (exit code 0 without an end asked) fails the walk.
struct Verdict {
  bool failed = false;
  bool done = false;
  int next = 0;
  std::string report;
};
// exitStatus: the program's exit code, or -signal when a signal ended it.
Verdict Judge(std::uint64_t seed, int first, int exitStatus, const std::string& errorOutput);

}  // namespace qrv::explore

#include "automation/core/findings.h"

#include <cstdlib>
#include <sstream>

#include "automation/core/explore_walk.h"

namespace qrv::explore {
namespace {

// The toolkit's own start-up lines on a machine without a system bus or an
// accessibility bus.
constexpr const char* kToolkitStartLines[] = {"Couldn't connect to accessibility bus",
                                              "Couldn't connect to D-Bus system bus"};

bool Holds(const std::string& line, const char* text) { return line.find(text) != std::string::npos; }

// GDK's own line when another client destroyed one of the program's
// windows: no finding after the walk's outside destroy, which asked for it.
constexpr char kWindowLossLine[] = "unexpectedly destroyed";
// A window destroyed in the middle of a frame leaves GTK to let go of a
// frame clock that went with it: GTK's own lines, printed inside its
// unrealize, touching none of the program's widgets. The two general ones
// count only beside the frame clock's (a few lines away: GLib writes a
// blank line between its messages).
constexpr char kFrameClockLine[] = "gdk_frame_clock_end_updating";
constexpr const char* kFrameClockCompanions[] = {
    "g_signal_handler_disconnect: assertion 'G_TYPE_CHECK_INSTANCE (instance)'", "invalid (NULL) pointer instance"};

bool FailingLine(const std::string& line) {
  static const char* const kMarks[] = {
      // wx's assertions (as common/ui/toolkit_asserts.cpp writes them)
      // and GTK's and GLib's own reports.
      "CRITICAL **", "WARNING **", "ERROR **",
      // The sanitizers and valgrind's memory checker.
      "ERROR: AddressSanitizer", "ERROR: LeakSanitizer", ": runtime error: ", "Invalid read of size",
      "Invalid write of size", "Invalid free()", "Mismatched free()", "Process terminating with default action",
      kFindingMark};
  if (line.rfind("assert ", 0) == 0) return true;
  for (const char* mark : kMarks)
    if (Holds(line, mark)) return true;
  return false;
}

}  // namespace

bool Avoided(const std::string& situation) {
  for (const KnownFault& fault : KnownFaults())
    if (fault.avoid && situation == fault.avoid) return true;
  return false;
}

namespace {

bool IsFinding(const std::string& line) {
  if (!FailingLine(line)) return false;
  for (const char* start : kToolkitStartLines)
    if (Holds(line, start)) return false;
  for (const KnownFault& fault : KnownFaults())
    if (fault.pattern && Holds(line, fault.pattern)) return false;
  return true;
}

}  // namespace

std::vector<std::string> Findings(const std::string& errorOutput) { return ReadRun(errorOutput).findings; }

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Whether line i is the toolkit's own after an outside destroy.
bool ToolkitLineOfTheLoss(const std::vector<std::string>& lines, std::size_t i) {
  if (Holds(lines[i], kWindowLossLine) || Holds(lines[i], kFrameClockLine)) return true;
  for (const char* companion : kFrameClockCompanions) {
    if (!Holds(lines[i], companion)) continue;
    for (std::size_t j = i > 6 ? i - 6 : 0; j < lines.size() && j <= i + 6; ++j)
      if (Holds(lines[j], kFrameClockLine)) return true;
  }
  return false;
}

}  // namespace

RunOutcome ReadRun(const std::string& errorOutput) {
  RunOutcome outcome;
  StepRing ring;
  bool destroyedFromOutside = false;
  const std::vector<std::string> lines = Lines(errorOutput);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.rfind(kDoneMark, 0) == 0) outcome.done = true;
    if (line.rfind(kEndAskedMark, 0) == 0) outcome.endAsked = true;
    if (destroyedFromOutside && ToolkitLineOfTheLoss(lines, i)) continue;
    if (IsFinding(line)) {
      outcome.findings.push_back(line);
    } else if (outcome.findings.empty() && line.rfind(kStepMark, 0) == 0) {
      // "<n>: <what>"; the steps after the first finding do not count.
      const std::string rest = line.substr(sizeof(kStepMark) - 1);
      const std::size_t colon = rest.find(": ");
      if (colon == std::string::npos) continue;
      outcome.lastStep = std::atoi(rest.c_str());
      const std::string what = rest.substr(colon + 2);
      ring.Add(outcome.lastStep, what);
      // A step on the main window: a close asked before was refused.
      if (what.rfind(std::string(kMainPlace) + ": ", 0) == 0) outcome.endAsked = false;
      if (Holds(what, (std::string(": ") + kOutsideDestroyName).c_str())) destroyedFromOutside = true;
    }
  }
  outcome.steps = ring.Lines();
  return outcome;
}

namespace {

// The last lines of the error output that are no step lines: what a crash
// or a checker said.
std::string LastWords(const std::string& errorOutput, std::size_t count) {
  std::deque<std::string> last;
  std::istringstream lines(errorOutput);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(kStepMark, 0) == 0) continue;
    last.push_back(line);
    if (last.size() > count) last.pop_front();
  }
  std::string text;
  for (const std::string& line : last) text += "  " + line + "\n";
  return text;
}

}  // namespace

Verdict Judge(std::uint64_t seed, int first, int exitStatus, const std::string& errorOutput) {
  const RunOutcome outcome = ReadRun(errorOutput);
  Verdict verdict;
  std::string symptom;
  if (!outcome.findings.empty()) {
    symptom = outcome.findings.front();
  } else if (exitStatus < 0) {
    symptom = "crash: signal " + std::to_string(-exitStatus);
  } else if (exitStatus != 0) {
    symptom = "the program ended with exit code " + std::to_string(exitStatus);
  } else if (!outcome.done && outcome.lastStep < first) {
    symptom = "the program ended before step " + std::to_string(first);
  } else if (!outcome.done && !outcome.endAsked) {
    symptom = "the program ended by itself: no step asked it to end";
  }
  if (!symptom.empty()) {
    verdict.failed = true;
    verdict.report = Report(seed, first, outcome.lastStep, symptom, outcome.steps);
    for (std::size_t i = 1; i < outcome.findings.size() && i < 10; ++i)
      verdict.report += "explore: also: " + outcome.findings[i] + "\n";
    verdict.report += "explore: the program's last lines besides its steps:\n" + LastWords(errorOutput, 30);
    return verdict;
  }
  verdict.done = outcome.done;
  verdict.next = outcome.lastStep + 1;
  return verdict;
}

}  // namespace qrv::explore

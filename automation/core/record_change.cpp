/*
 * Gathers evidence of what a write changed on a device and judges from it whether an applied value
 * arrived and came back. Comparing two reads and picking the writes out of a log are independent
 * steps; the verdict works on their results, which the caller has put together in one struct. No
 * call leaves state behind for the next.
 */
#include "automation/core/record_change.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace qrv::explore {
namespace {

// Caps the text alone: differing bytes past the fourth are still counted.
constexpr std::size_t kNamed = 4;

// A byte as two hex digits, "--" for none.
std::string Hex(int byte) {
  if (byte < 0) return "--";
  char two[3];
  std::snprintf(two, sizeof two, "%02X", byte);
  return two;
}

}  // namespace

RecordChange CompareRecords(const std::vector<Bytes>& before, const std::vector<Bytes>& after) {
  RecordChange change;
  const std::size_t blocks = std::max(before.size(), after.size());
  for (std::size_t b = 0; b < blocks; ++b) {
    // A block that one read lacks is compared as an empty one, so each byte of the other counts.
    static const Bytes kNone;
    const Bytes& was = b < before.size() ? before[b] : kNone;
    const Bytes& is = b < after.size() ? after[b] : kNone;
    for (std::size_t at = 0; at < std::max(was.size(), is.size()); ++at) {
      // -1 marks the side that has run out: 01 02 against 01 gives "block 0 +1 02>--".
      const int old = at < was.size() ? was[at] : -1, now = at < is.size() ? is[at] : -1;
      if (old == now) continue;
      if (++change.bytes > kNamed) continue;
      const std::string text = "block " + std::to_string(b) + " +" + std::to_string(at) + " " + Hex(old) + ">" + Hex(now);
      change.first += (change.first.empty() ? "" : ", ") + text;
    }
  }
  return change;
}

std::vector<std::string> WriteNotes(const std::string& log) {
  std::vector<std::string> notes;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t at = line.find(" | write");
    // Skips the three characters " | ", so the note starts at "write".
    if (at != std::string::npos) notes.push_back(line.substr(at + 3));
  }
  return notes;
}

bool LeftOut(const std::string& note) {
  return note.find("ignored bits") != std::string::npos || note.find("refused") != std::string::npos;
}

std::string FollowedVerdict(const FollowedApply& apply) {
  bool leftOut = false;
  for (const std::string& note : apply.writes) leftOut = leftOut || LeftOut(note);
  if (apply.refusedByBox) return "refused";
  // A write that ends the window (a new password, a factory reset) is a
  // command: what its page showed is not a setting the window shows again.
  if (apply.closed && !apply.writes.empty() && !leftOut) return "(its window closed at the Apply)";
  // Has to come before the FAIL test, which an unchanged record would otherwise meet.
  if (!apply.writes.empty() && !leftOut && apply.change.bytes == 0 && apply.shown == apply.before &&
      apply.editorPutBack)
    return "(not in the record: a rule editor's, its Apply wrote the record unchanged)";
  if (apply.writes.empty() || leftOut || apply.change.bytes == 0 || apply.shown != apply.sent) return "FAIL";
  return "ok";
}

}  // namespace qrv::explore

/*
 * Sums a report up per kind in one pass over its lines: TallyContract takes a line's role from how
 * it starts, its kind from its second word and its outcome from how it ends. Summary then prints
 * the maps as a table. A kind enters a map only once a line raises its count there, so reads go
 * through Get, which answers 0 for a missing kind and adds no entry.
 */
#include "automation/core/contract_tally.h"

#include <sstream>

namespace qrv::explore {
namespace {

// A line of fewer than two words gives an empty kind, as the failed read leaves the string as it
// was.
std::string SecondWord(const std::string& line) {
  std::istringstream words(line);
  std::string head, kind;
  words >> head >> kind;
  return kind;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

int Get(const std::map<std::string, int>& counts, const std::string& kind) {
  const auto it = counts.find(kind);
  return it == counts.end() ? 0 : it->second;
}

}  // namespace

int ContractTally::Driven(const std::string& kind) const { return Get(driven, kind); }
int ContractTally::Failed(const std::string& kind) const { return Get(failed, kind); }

std::string ContractTally::Summary(const std::string& heading) const {
  std::ostringstream out;
  out << heading << ": kind, instances found, driven, cases, failed, followed to the device's bytes\n";
  // The rows are the kinds in found, in the map's sorted order; the other maps only fill in
  // columns.
  for (const auto& [kind, count] : found)
    out << "  " << kind << " " << count << " " << Get(driven, kind) << " " << Get(cases, kind) << " "
        << Get(failed, kind) << " " << Get(followed, kind) << "\n";
  return out.str();
}

ContractTally TallyContract(const std::vector<std::string>& report, const std::set<std::string>& knownFaultyKinds) {
  ContractTally tally;
  for (const std::string& line : report) {
    const std::string kind = SecondWord(line);
    if (StartsWith(line, "instance ")) {
      ++tally.found[kind];
      if (!EndsWith(line, "(found, not driven)")) ++tally.driven[kind];
    } else if (StartsWith(line, "case ") || StartsWith(line, "landed ") || StartsWith(line, "bytes ")) {
      // A bytes line is a case too: one ending in " ok" raises cases and followed, one ending in "
      // FAIL" raises cases and failed.
      ++tally.cases[kind];
      // A change written and found in the device's record, or refused there.
      if (StartsWith(line, "bytes ") && (EndsWith(line, " ok") || EndsWith(line, " refused"))) ++tally.followed[kind];
      if (EndsWith(line, " FAIL")) {
        ++tally.failed[kind];
        (knownFaultyKinds.count(kind) ? tally.knownFailures : tally.failures).push_back(line);
      }
    } else if (StartsWith(line, "note FAIL") || StartsWith(line, "note OK refused")) {
      // Such a note goes to failures whatever kind it names and raises no count.
      tally.failures.push_back(line);
    }
  }
  return tally;
}

}  // namespace qrv::explore

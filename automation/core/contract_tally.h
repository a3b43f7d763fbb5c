// The input contract's report (automation/ui/input_contract.h) read
// back by the program tests: per kind, how many instances were found and
// driven, how many cases ran and failed, and the failed lines, those of
// kinds with a known fault apart.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace qrv::explore {

struct ContractTally {
  std::map<std::string, int> found, driven, cases, failed;
  std::map<std::string, int> followed;  // picks, ticks and steps found in the device's bytes
  std::vector<std::string> failures, knownFailures;
  // "kind found driven cases failed followed" a line each, after a heading.
  std::string Summary(const std::string& heading) const;
  int Driven(const std::string& kind) const;
  int Failed(const std::string& kind) const;
};

ContractTally TallyContract(const std::vector<std::string>& report, const std::set<std::string>& knownFaultyKinds);

}  // namespace qrv::explore

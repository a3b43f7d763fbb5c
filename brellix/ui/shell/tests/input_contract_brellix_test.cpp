// The input contract in the real Brellix (common/ui/automation/
// input_contract.h) on the Kesto demo project with every kind of record:
// every node of the workspace selected, every cell of its lists' first rows
// opened; each form's editable controls, found by their kind, typed into
// with real keys as a user types and closed with OK. The project is saved,
// opened again, and each form shows what was typed. A typed value lands
// exactly or a box refuses it; the output names how many instances of each
// kind were found and driven (the first of each kind on each page; every one
// with QRV_CONTRACT_ALL=1).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "common/core/explore/contract_tally.h"
#include "support/demo_projects.h"
#include "support/program_folder.h"

namespace {

using namespace blxprog;

// Off until the contract knows Brellix's own digits-only fields (they refuse
// a letter as it is typed, which the contract took for a text field's
// fault) and the forms whose OK has an id of their own (the MODBUS Advance
// ones): its first walk found those, not faults of the program.
TEST(InputContractBrellix, DISABLED_EveryFormFieldOfTheDemoProjectKeepsWhatIsTypedThroughSaveAndOpen) {
  Folder folder;
  // The project's link goes nowhere: the forms are the project's own.
  ASSERT_NO_FATAL_FAILURE(SaveKestoDemo(folder, 1));
  folder.SetEnv("QRV_OPENER", "true");
  folder.SetEnv("GSETTINGS_BACKEND", "memory");
  folder.SetEnv("QRV_NONINTERACTIVE", "0");
  folder.SetTimeLimit(std::getenv("QRV_CONTRACT_ALL") ? 3600 : 900);
  const std::string project = folder.File("Kesto demo.blx");
  const std::string report = folder.File("contract");
  const std::string done = folder.File("contract.done");
  const RunResult run =
      folder.Brellix({}, {"open " + project, "contract-walk " + project + " " + report + " " + done, "waitfor " + done,
                          "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const Lines lines = folder.Read("contract");
  ASSERT_FALSE(lines.empty()) << run.errors;
  const qrv::explore::ContractTally tally = qrv::explore::TallyContract(lines, {"ip-field"});
  const std::string summary = tally.Summary("input contract, Brellix's forms");
  std::printf("%s", summary.c_str());
  for (const std::string& line : tally.knownFailures) std::printf("known fault: %s\n", line.c_str());
  for (const char* kind : {"text-field", "digits-field", "check-box"})
    EXPECT_GT(tally.Driven(kind), 0) << kind << "\n" << summary;
  for (const std::string& line : tally.failures) ADD_FAILURE() << line;
}

}  // namespace

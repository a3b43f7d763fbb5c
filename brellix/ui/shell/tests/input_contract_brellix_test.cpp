// The input contract in the real Brellix (automation/ui/
// input_contract.h) on the Kesto demo project with every kind of record:
// every node of the workspace selected, every cell of its lists' first rows
// opened; each form's editable controls, found by their kind (a digits
// field by the letters it refuses), typed into with real keys as a user
// types, and the form closed by its last field's Return, which presses its
// OK (or the button standing for it). Each list's forms are typed into
// once. The project is saved, opened again, and each form shows what was
// typed. A typed value lands
// exactly or a box refuses it; the output names how many instances of each
// kind were found and driven (the first of each kind on each page; every one
// with QRV_CONTRACT_ALL=1).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "automation/core/contract_tally.h"
#include "support/demo_projects.h"
#include "support/program_folder.h"

namespace {

using namespace blxprog;

// Off until the contract knows Brellix's own digits-only fields (they refuse
// a letter as it is typed, which the contract took for a text field's
// fault) and the forms whose OK has an id of their own (the MODBUS Advance
// ones): its first walk found those, not faults of the program.
TEST(InputContractBrellix, EveryFormFieldOfTheDemoProjectKeepsWhatIsTypedThroughSaveAndOpen) {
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
  // The kinds the demo's lists open forms with (its check boxes are in
  // forms opened from other forms' buttons, which the walk does not press).
  for (const char* kind : {"text-field", "digits-field", "hex-field"})
    EXPECT_GT(tally.Driven(kind), 0) << kind << "\n" << summary;
  for (const std::string& line : tally.failures) ADD_FAILURE() << line;
  // The whole report, to read a failure in the steps before it.
  if (!tally.failures.empty())
    for (const std::string& line : lines) std::printf("report: %s\n", line.c_str());
}

}  // namespace

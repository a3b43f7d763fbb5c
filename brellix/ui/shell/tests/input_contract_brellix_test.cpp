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
// with QRV_CONTRACT_ALL=1). Forms opened from a form's own buttons (a
// packet's Add buttons among them) and from the rows of its own lists (a
// packet's segments, a module's BACnet objects) are typed into the same
// way. The project as saved is then downloaded to a blxsim controller, and
// each field's value, and each drop-down's choice as the code its record
// keeps, must stand in the modules' areas where its record's image puts it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "automation/core/contract_tally.h"
#include "support/contract_device.h"
#include "support/demo_projects.h"
#include "support/program_folder.h"
#include "support/program_sim.h"

namespace {

using namespace blxprog;

// Off until the contract knows Brellix's own digits-only fields (they refuse
// a letter as it is typed, which the contract took for a text field's
// fault) and the forms whose OK has an id of their own (the MODBUS Advance
// ones): its first walk found those, not faults of the program.
// The Kesto demo with its records bound so that one download carries each
// kind a Kesto module keeps: the module "Pump" at extension 1 with COM1 on
// MODBUS (its item set) and COM2 on UD Link (the group list and the
// sequence), and first in the module list "Chiller" at extension 3 with
// COM1 on BACnet (its object map: only that module's type keeps one), so
// that the module's form offers its object list.
const Lines kPlaced = {"place", "module", "0", "0", "3", "place", "module", "1", "0", "1", "place", "grouplist",
                       "0", "0", "1", "place", "sequence", "0", "0", "1", "2", "place", "modadv", "0", "0", "1", "1"};

void SaveKestoDemoForDownload(Folder& folder, int modbusTcpPort) {
  Lines args = {"comm-settings", "CommType=1", "IPAddr=2130706433", "IPPort=" + std::to_string(modbusTcpPort),
                "SlaveID=1", "AutoRetry=3", "Timeout=1000", "add", "module", "rename", "module", "0", "Chiller",
                "port-word", "0", "1", "2", "add", "module", "rename", "module", "1", "Pump", "port-word", "1", "11",
                "1"};
  const Lines records = EveryKindOfRecord();
  args.insert(args.end(), records.begin(), records.end());
  args.insert(args.end(), kPlaced.begin(), kPlaced.end());
  args.insert(args.end(), {"save", folder.File("Kesto demo.blx")});
  RunResult made = folder.NewProject(args);
  ASSERT_EQ(made.exitCode, 0) << made.errors;
}

TEST(InputContractBrellix, EveryFormFieldOfTheDemoProjectKeepsWhatIsTypedThroughSaveAndOpen) {
  blxsim::BlxSimOptions options;
  options.udp = false;
  auto sim = std::make_unique<blxsim::BlxSim>(blxsim::loadProfileFile(SimProfileFolder() + "/kesto.ini"), options);
  sim->start();
  Folder folder;
  ASSERT_NO_FATAL_FAILURE(SaveKestoDemoForDownload(folder, sim->modbusTcpPort()));
  folder.SetEnv("QRV_OPENER", "true");
  folder.SetEnv("GSETTINGS_BACKEND", "memory");
  folder.SetEnv("QRV_NONINTERACTIVE", "0");
  // The whole set opens every form every cell opens: hours on a loaded machine.
  folder.SetTimeLimit(std::getenv("QRV_CONTRACT_ALL") ? 4 * 3600 : 1500);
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
  // The kinds the demo's lists open forms with, and the forms opened from
  // those forms' buttons and lists (a checksum's and a variable's check boxes).
  for (const char* kind : {"text-field", "digits-field", "hex-field", "check-box", "combo"})
    EXPECT_GT(tally.Driven(kind), 0) << kind << "\n" << summary;
  for (const std::string& line : tally.failures) ADD_FAILURE() << line;

  // The project as the walk saved it, downloaded to the modules at extensions 1 and 3.
  // The walk also picks other extensions and ports in the records' binding
  // lists (its own save and open checked those): the records are bound to
  // the module again, their typed values left as they are.
  Lines rebind = {"--program-folder", folder.File("."), "load", project};
  rebind.insert(rebind.end(), kPlaced.begin(), kPlaced.end());
  rebind.insert(rebind.end(), {"save", project});
  const RunResult bound = folder.Blxcli(rebind);
  ASSERT_EQ(bound.exitCode, 0) << bound.errors;
  folder.SetEnv("QRV_NONINTERACTIVE", "1");
  const RunResult down =
      folder.Brellix({}, {"open " + project, "answer 129 1 0x4041 3 0x4042", "command 10051", "dump down", "quit"});
  ASSERT_EQ(down.exitCode, 0) << down.errors;
  const Lines shown = folder.WithPrefix("down", "shown=");
  ASSERT_FALSE(shown.empty()) << down.errors;
  std::printf("download: %s\n", shown.back().c_str());
  for (const char* written : {"Module parameters: written.", "Modbus Advance items COM1: written.",
                              "Group lists: written.", "Sequence COM2: written.", "BACnet objects: written."})
    EXPECT_NE(shown.back().find(written), std::string::npos) << written << "\n" << shown.back();
  std::map<std::string, int> followed;
  std::vector<std::string> notFollowed;
  const std::vector<std::string> lost =
      FollowToModule(ContractFields(lines), Modules{ModuleBytes(*sim, 1), ModuleBytes(*sim, 3)}, &followed, &notFollowed);
  for (const auto& [form, count] : followed) std::printf("followed to the module: %s, %d fields\n", form.c_str(), count);
  for (const std::string& field : notFollowed) std::printf("  not on the module: %s\n", field.c_str());
  // Every form whose record a Kesto module keeps has its fields followed there.
  for (const char* form : {"BLX Edit", "Edit", "Communication Status", "Parameter Edit", "Conversion Format",
                           "Group Edit", "Command Edit", "Packet Edit", "BACnet Object Edit", "Length Edit",
                           "Checksum Edit", "Message Constant", "Message Variable"})
    EXPECT_GT(followed[form], 0) << form;
  for (const std::string& line : lost) ADD_FAILURE() << line;

  // The whole report, to read a failure in the steps before it.
  if (!tally.failures.empty() || !lost.empty())
    for (const std::string& line : lines) std::printf("report: %s\n", line.c_str());
}

}  // namespace

// The input contract in the real Quorvin (automation/ui/
// input_contract.h) against the demo's devices: every node's sheet of every
// module window, every editable control on every page found by its kind,
// typed into with real keys as a user types, closed with OK, and opened
// again. A typed value lands exactly or a box refuses it; what OK sent is
// what the device gives back to the sheet opened again. The report names
// how many instances of each kind were found and driven; the first of each
// kind on each page is driven, every one with QRV_CONTRACT_ALL=1 (README).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "automation/core/contract_tally.h"
#include "support/demo_fixture.h"
#include "support/link_fixture.h"
#include "support/sheet_script.h"

namespace qrv::host::testing {
namespace {

// Kinds with a fault being mended elsewhere: their failed cases are shown
// but do not fail the test (QRV_CONTRACT_NO_KNOWN_FAULTS=1 fails them too,
// to see whether they are mended); the mark goes with the mend. None today.
std::set<std::string> KnownFaultyKinds() {
  const char* none = std::getenv("QRV_CONTRACT_NO_KNOWN_FAULTS");
  if (none && std::string(none) == "1") return {};
  return {};
}

// The bytes of a text as the frame log writes them ("4B 51 33 30").
std::string HexBytes(const std::string& text) {
  std::string hex;
  for (unsigned char c : text) {
    char two[4];
    std::snprintf(two, sizeof two, "%02X", c);
    hex += (hex.empty() ? "" : " ") + std::string(two);
  }
  return hex;
}

// The forms a text changed by OK may take in the device's bytes: its
// characters, or, for a number typed into a field that takes letters too
// (a station address, a timer), the number as the devices keep it, in 16
// or 32 bits, most significant byte first.
std::vector<std::string> WrittenForms(const std::string& text) {
  std::vector<std::string> forms{HexBytes(text)};
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return forms;
  const unsigned long number = std::stoul(text);
  auto bytes = [number](int count) {
    std::string out;
    for (int i = count - 1; i >= 0; --i) out += static_cast<char>((number >> (8 * i)) & 0xFF);
    return HexBytes(out);
  };
  if (number <= 0xFFFF) forms.push_back(bytes(2));
  if (number <= 0xFFFFFFFFUL) forms.push_back(bytes(4));
  return forms;
}

// The texts a sheet was left holding where the first pass changed them:
// "landed text-field <where>: expected "<v>" ..." after "instance
// text-field <where> <first shown>".
std::vector<std::string> ChangedTexts(const std::vector<std::string>& report) {
  std::map<std::string, std::string> first;
  std::vector<std::string> changed;
  const std::string instance = "instance text-field ", landed = "landed text-field ";
  for (const std::string& line : report) {
    if (line.rfind(instance, 0) == 0 && line.find("(found, not driven)") == std::string::npos) {
      const std::string rest = line.substr(instance.size());
      const std::size_t blank = rest.find(' ');
      first[rest.substr(0, blank)] = blank == std::string::npos ? "" : rest.substr(blank + 1);
    } else if (line.rfind(landed, 0) == 0 && line.size() > 3 && line.compare(line.size() - 3, 3, " ok") == 0) {
      const std::string rest = line.substr(landed.size());
      const std::string where = rest.substr(0, rest.find(':'));
      const std::size_t open = rest.find("expected \"") + 10;
      const std::string value = rest.substr(open, rest.find("\" shown") - open);
      if (!value.empty() && first.count(where) && first[where] != value) changed.push_back(value);
    }
  }
  return changed;
}

// One module window's sheets a case, so that the modules' cases run side by side.
class InputContractQuorvin : public DemoFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(InputContractQuorvin, EveryEditableControlOfEverySheetTakesWhatIsTypedAsTyped) {
  const bool broadcast = InTestNetworkNamespace();
  const std::string frames = m_folder.File("frames.log");
  const std::string control = m_folder.File("run-kqsim.ctl");
  StartDemoDevices(broadcast, 3600, control, frames);
  if (HasFailure()) return;
  // A pick, tick or step is followed through its page's Apply to the
  // devices' records, read there.
  m_folder.SetEnv("QRV_EXPLORE_DEVICES_CONTROL", control);
  // Boxes open as a user meets them, and the contract answers them.
  m_folder.SetEnv("QRV_NONINTERACTIVE", "0");
  m_folder.SetEnv("QRV_OPENER", "true");
  m_folder.SetEnv("GSETTINGS_BACKEND", "memory");
  m_folder.SetEnv("QRV_CONTRACT_MODULES", GetParam());
  m_folder.SetTimeLimit(std::getenv("QRV_CONTRACT_ALL") ? 3600 : 280);
  const std::string report = m_folder.File("contract");
  const std::string done = m_folder.File("contract.done");
  const RunResult run = m_folder.Run({}, {broadcast ? "command 15250" : "command 15251",
                                          "contract-walk " + report + " " + done, "waitfor " + done, "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  const std::vector<std::string> lines = m_folder.ReadLines("contract");
  ASSERT_FALSE(lines.empty()) << run.errorOutput;
  const explore::ContractTally tally = explore::TallyContract(lines, KnownFaultyKinds());
  const std::string summary = tally.Summary("input contract, " + GetParam() + "'s sheets");
  std::printf("%s", summary.c_str());
  for (const std::string& line : tally.knownFailures) std::printf("known fault: %s\n", line.c_str());
  EXPECT_FALSE(tally.found.empty()) << "no sheet of " << GetParam() << " walked";
  for (const std::string& line : tally.failures) ADD_FAILURE() << line;
  // The whole report, to read a failure in the steps before it.
  if (!tally.failures.empty() || std::getenv("QRV_CONTRACT_REPORT"))
    for (const std::string& line : lines) std::printf("report: %s\n", line.c_str());

  // A text OK changed went to the device in a request it took (a read
  // carries no text), and came back from it to the sheet opened again.
  const std::string log = ReadFile(frames);
  std::string written;
  for (const std::string& line : FrameLogLines(log, "udp in")) written += line + "\n";
  for (const std::string& text : ChangedTexts(lines)) {
    const std::vector<std::string> forms = WrittenForms(text);
    EXPECT_TRUE(std::any_of(forms.begin(), forms.end(),
                            [&written](const std::string& form) { return written.find(form) != std::string::npos; }))
        << "\"" << text << "\" in no write:\n" << written;
  }
}

// Every module whose nodes open a sheet; KQ-90's starts Brellix, whose forms
// its own contract walks.
INSTANTIATE_TEST_SUITE_P(EveryModule, InputContractQuorvin, ::testing::ValuesIn(kSheetModules), ModuleCaseName);

}  // namespace
}  // namespace qrv::host::testing

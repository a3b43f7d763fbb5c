// The demo as a user meets it, for the program tests: every module library
// of the build beside the real Quorvin with the module table it ships, and
// the demo's own simulated devices (sim/kqsim/profiles/demo.list, read as
// the demo script reads it) on loopback, the program's link set to find them.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/link_fixture.h"

namespace qrv::host::testing {

// Every module the program ships, by its library and the code that opens it.
extern const std::vector<std::string> kEveryModule;

class DemoFixture : public ::testing::Test {
 protected:
  // Skips the test in a build without the KQ-40 module.
  void SetUp() override;
  // The demo's devices on loopback; broadcast: the program searches by
  // broadcast (the tests' network namespace), else 127.0.0.1.
  // timeLimitSeconds: how long the simulator may live (0: the tests' own
  // limit, which a long walk outlasts); controlSocket: where it also takes
  // control lines (none: on its stdin only); frameLog: the file its frame
  // log goes to (none: kept in memory only).
  void StartDemoDevices(bool broadcast, int timeLimitSeconds = 0, const std::string& controlSocket = "",
                        const std::string& frameLog = "");

  ProgramFolder m_folder;
  std::vector<std::string> m_modules;
  std::optional<Kqsim> m_sim;
};

// Every module with a property sheet: KQ-90 hands its nodes to Brellix.
extern const std::vector<std::string> kSheetModules;

// A module's name as a test case's name ("KQ-10" -> "KQ10").
std::string ModuleCaseName(const ::testing::TestParamInfo<std::string>& info);

}  // namespace qrv::host::testing

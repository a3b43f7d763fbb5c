/*
 * Gives a test a program folder holding the built module libraries and, on request, one simulator
 * playing the demo's devices. SetUp fills the folder and sets short waits; StartDemoDevices then
 * starts the simulator and writes its ports and the link into the same folder, so a test calls it
 * before running the program.
 */
#include "support/demo_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qrv::host::testing {
namespace {

// kqsim's arguments for the demo's devices, as scripts/demo makes them of
// sim/kqsim/profiles/demo.list: a line is a profile, a line that starts
// with "--" options.
std::vector<std::string> DemoSimulatorArguments() {
  std::ifstream list(Kqsim::Profile("demo.list"));
  std::vector<std::string> args;
  for (std::string line; std::getline(list, line);) {
    if (line.empty() || line[0] == '#') continue;
    // rfind from position 0 is a prefix test. An option line is split at blanks, so "--a 5" gives
    // two arguments; a profile line stays whole.
    if (line.rfind("--", 0) == 0) {
      std::istringstream words(line);
      for (std::string word; words >> word;) args.push_back(word);
    } else {
      args.push_back("--profile");
      args.push_back(Kqsim::Profile(line));
    }
  }
  return args;
}

}  // namespace

const std::vector<std::string> kEveryModule = {"KQ-10", "KQ-20", "KQ-30", "KQ-31", "KQ-32", "KQ-40",
                                               "KQ-50", "KQ-60", "KQ-61", "KQ-70", "KQ-80", "KQ-90"};

void DemoFixture::StartDemoDevices(bool broadcast, int timeLimitSeconds, const std::string& controlSocket,
                                   const std::string& frameLog) {
  // Port 0 lets the system pick a free one, which is read back from the simulator below.
  std::vector<std::string> args{"--udp", broadcast ? "0.0.0.0:0" : "127.0.0.1:0"};
  for (const std::string& arg : DemoSimulatorArguments()) args.push_back(arg);
  if (timeLimitSeconds > 0) args.insert(args.end(), {"--time-limit", std::to_string(timeLimitSeconds)});
  if (!controlSocket.empty()) args.insert(args.end(), {"--control", controlSocket});
  if (!frameLog.empty()) args.insert(args.end(), {"--log", frameLog});
  // A second call ends the earlier simulator first; the fixture keeps this one running until the
  // test is over.
  const Kqsim& sim = m_sim.emplace(args);
  EXPECT_FALSE(sim.ReadyLine().empty()) << "kqsim did not start";
  m_folder.SetEnv("QRV_CONFIG_PORT", sim.Port("udp"));
  // As the demo hands kqsim's Modbus TCP port to the program.
  EXPECT_FALSE(sim.Ready("modbus-tcp-each").empty()) << sim.ReadyLine();
  m_folder.SetEnv("QRV_MODBUS_TCP_PORT", sim.Ready("modbus-tcp-each"));
  // The address is in hex, two digits a byte: 7F000001 is 127.0.0.1.
  WriteFile(QrvIni(m_folder), std::string("[CommConf]\nCommType=1\nIPAddress=") +
                                  (broadcast ? "FFFFFFFF" : "7F000001") + "\n");
}

void DemoFixture::SetUp() {
  for (const char* stub : {"KQ-S1.so", "KQ-S2.so"}) m_folder.Remove(stub);
  for (const std::string& name : kEveryModule) {
    if (AddBuiltModule(m_folder, name)) m_modules.push_back(name);
  }
  // The skip returns from SetUp, and GoogleTest then leaves out the test's body.
  if (std::find(m_modules.begin(), m_modules.end(), "KQ-40") == m_modules.end()) {
    GTEST_SKIP() << "no KQ-40 module in this build";
  }
  // The module table the program ships with.
  WriteFile(m_folder.File("Config/Modules.ini"),
            ReadFile(std::string(std::getenv("QRV_SOURCE_DIR")) + "/config/Modules.ini"));
  m_folder.SetEnv("QRV_MODBUS_TIMEOUT_MS", "300");
  m_folder.SetEnv("QRV_TCP_CONNECT_TIMEOUT_MS", "500");
  m_folder.SetEnv("QRV_MANAGER_SOCKET", m_folder.File("run/talvex.sock"));
}

const std::vector<std::string> kSheetModules = {"KQ-10", "KQ-20", "KQ-30", "KQ-31", "KQ-32", "KQ-40",
                                                "KQ-50", "KQ-60", "KQ-61", "KQ-70", "KQ-80"};

std::string ModuleCaseName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  // GoogleTest takes only letters, digits and underscores in a parameter's name.
  name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
  return name;
}

}  // namespace qrv::host::testing

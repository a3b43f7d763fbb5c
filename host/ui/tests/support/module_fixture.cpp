#include "support/module_fixture.h"

namespace qrv::host::testing {

void ModuleInQuorvin::SetUp() {
  const ModuleUnderTest& module = GetParam();
  if (!AddBuiltModule(m_folder, module.name)) GTEST_SKIP() << "no " << module.name << " module in this build";
  m_folder.WriteModuleTable(module.typeCode + "=Yes,Yes," + module.name + ",Ethernet," + module.name +
                            ".dll\n");
  m_folder.SetEnv("QRV_MODBUS_TIMEOUT_MS", "300");
  m_folder.SetEnv("QRV_TCP_CONNECT_TIMEOUT_MS", "500");
  m_folder.SetEnv("QRV_MANAGER_SOCKET", m_folder.File("run/talvex.sock"));
}

void ModuleInQuorvin::StartDevices(const Lines& profiles, const std::string& bind,
                                   const Lines& extraArgs) {
  std::vector<std::string> args{"--udp", bind + ":0", "--log", FrameLogPath()};
  if (m_modbusTcp) {
    args.push_back("--modbus-tcp");
    args.push_back("127.0.0.1:0");
  }
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  for (const std::string& p : profiles) {
    args.push_back("--profile");
    args.push_back(Kqsim::Profile(p));
  }
  m_sim.emplace(args);
  ASSERT_FALSE(m_sim->ReadyLine().empty()) << "kqsim did not start";
  m_folder.SetEnv("QRV_CONFIG_PORT", m_sim->Port("udp"));
  if (!m_sim->Ready("modbus-tcp").empty()) m_folder.SetEnv("QRV_MODBUS_TCP_PORT", m_sim->Port("modbus-tcp"));
  WriteFile(QrvIni(m_folder), "[CommConf]\nCommType=1\nIPAddress=7F000001\n");
}

void ModuleInQuorvin::Run(const Lines& script) {
  const RunResult result = m_folder.Run({}, script);
  EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
  // A step that found no sheet or no usable control says so here.
  EXPECT_EQ(result.errorOutput.find("step failed"), std::string::npos) << result.errorOutput;
  EXPECT_EQ(result.errorOutput.find("view-dclick"), std::string::npos) << result.errorOutput;
}

FrameLog ModuleInQuorvin::Frames() const { return ParseFrameLog(ReadFile(FrameLogPath())); }

}  // namespace qrv::host::testing

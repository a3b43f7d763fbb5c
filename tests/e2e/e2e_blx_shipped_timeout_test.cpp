// The link settings as shipped: a Brellix.ini whose [CommConf] has no
// Timeout key gives new projects 10 ms, which every route waits as its
// shortest reply wait (100 ms; the controller route on a serial line gives
// a controller half a second for its scan). A module that answers each request 50 ms
// late is written over each route: the controller route over Modbus TCP,
// the manager route over UDP behind qrvmanager, and the manager-route
// frames of the Orunel batch download over a pseudo-terminal (COM9). The
// batch download also reaches a module 150 ms late: the manager route polls
// the reply AutoRetry times, each a whole wait, on a serial line as over UDP.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "brellix/cli/tests/support/run_blxcli.h"
#include "sim/blxsim/blx_faults.h"
#include "sim/blxsim/blx_profile.h"
#include "sim/blxsim/blx_sim.h"
#include "tests/e2e/manager_process.h"

namespace {

namespace fs = std::filesystem;

std::string SourcePath(const std::string& relative) {
  const char* root = std::getenv("QRV_SOURCE_DIR");
  return std::string(root ? root : ".") + "/" + relative;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ShippedTimeout : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/blxshippedXXXXXX";
    m_dir = ::mkdtemp(pattern);
    fs::create_directories(m_dir + "/Config");
    fs::copy_file(SourcePath("brellix/data/BLXUI.ini"), m_dir + "/BLXUI.ini");
  }
  void TearDown() override {
    m_manager.reset();
    if (m_sim) m_sim->stop();
    ::unsetenv("QRV_COM9");
    ::unsetenv("QRV_COM1");
    fs::remove_all(m_dir);
  }
  // The controller of a profile, its modules answering delayMs late; the
  // pseudo-terminal seen as COM<comPort>.
  void StartSim(const std::string& profileText, bool tcp, bool udp, bool pty, const std::string& delayMs = "50",
                int comPort = 9) {
    blxsim::BlxSimOptions o;
    o.modbusTcp = tcp;
    o.udp = udp;
    o.pty = pty;
    m_sim = std::make_unique<blxsim::BlxSim>(blxsim::parseProfile(profileText, SourcePath("sim/blxsim/profiles")), o);
    m_sim->start();
    if (pty) ::setenv(("QRV_COM" + std::to_string(comPort)).c_str(), m_sim->ptyPath().c_str(), 1);
    m_sim->withController([&](blxsim::BlxController& c) {
      for (auto& m : c.modules()) ASSERT_EQ(blxsim::setFault(c.faultsOf(*m), "delay", delayMs), "");
    });
  }
  // Brellix.ini as a user's first run leaves it: the link, but no Timeout.
  void WriteBrellixIni(const std::string& commConf) {
    std::ofstream(m_dir + "/Config/Brellix.ini") << "[CommConf]\r\n" << commConf << "AutoRetry=3\r\n";
  }
  int Run(const std::vector<std::string>& args) { return blxtest::RunBlxcli(m_dir, args, m_dir + "/out.txt", &m_out); }

  std::string m_dir, m_out;
  std::unique_ptr<blxsim::BlxSim> m_sim;
  std::unique_ptr<e2e::ManagerProcess> m_manager;
};

std::string Profile(const std::string& name) { return ReadText(SourcePath("sim/blxsim/profiles/" + name)); }

TEST_F(ShippedTimeout, ControllerRouteOverModbusTcp) {
  StartSim(Profile("kesto.ini"), true, false, false);
  WriteBrellixIni("CommType=1\r\nIPAddr=2130706433\r\nIPPort=" + std::to_string(m_sim->modbusTcpPort()) +
                  "\r\nSlaveID=1\r\n");
  ASSERT_EQ(Run({"new", "family", "0", "dump", "link", "add", "module", "place", "module", "0", "0", "1", "choose",
                 "kesto-set", "1:0x4041", "download"}),
            0)
      << m_out;
  EXPECT_NE(m_out.find("comm[5]=10\n"), std::string::npos) << m_out;
  EXPECT_NE(m_out.find("report Module parameters: written.\n"), std::string::npos) << m_out;
}

TEST_F(ShippedTimeout, ManagerRouteOverUdp) {
  StartSim(Profile("orunel.ini"), false, true, false);
  m_manager = std::make_unique<e2e::ManagerProcess>(m_dir);
  ASSERT_GT(m_manager->Port(), 0);
  WriteBrellixIni("PLCSeries=1\r\nSlaveID=1\r\n");
  // The manager's link words (no key of Brellix.ini) as the tool's import
  // sets them; the Timeout stays the one read.
  ASSERT_EQ(Run({"new", "dump", "link", "comm-settings", "DriverID=3", "IPAddr=2130706433",
                 "IPPort=" + std::to_string(m_sim->udpPort()), "add", "module", "place", "module", "0", "1", "2",
                 "choose", "rack-slots", "1", "2", "download"}),
            0)
      << m_out;
  EXPECT_NE(m_out.find("comm[5]=10\n"), std::string::npos) << m_out;
  EXPECT_NE(m_out.find("report Module parameters: written.\n"), std::string::npos) << m_out;
  EXPECT_EQ(m_out.find("FAILED"), std::string::npos) << m_out;
}

// The batch opens the line in ASCII, as the controller tool's cable speaks.
std::string AsciiOrunel() {
  std::string profile = Profile("orunel.ini");
  profile.replace(profile.find("serial = rtu"), 12, "serial = ascii");
  return profile;
}

TEST_F(ShippedTimeout, OrunelBatchDownloadOverASerialLine) {
  StartSim(AsciiOrunel(), false, false, true);
  WriteBrellixIni("PLCSeries=1\r\n");
  const std::string project = m_dir + "/Job.blx";
  ASSERT_EQ(Run({"new", "dump", "link", "add", "module", "place", "module", "0", "1", "2", "save", project}), 0) << m_out;
  EXPECT_NE(m_out.find("comm[5]=10\n"), std::string::npos) << m_out;
  // Tool mode 1, job 2: the project into rack 1, slot 1 + 1, over COM9.
  ASSERT_EQ(Run({"new", "batch", "1033 1 2 9,19200,10,1 1 1 1 " + project}), 0) << m_out;
  EXPECT_EQ(ReadText(m_dir + "/Result.txt"), "OK") << m_out;
}

// Each reply 150 ms late: past the first 100 ms wait, within the second of
// AutoRetry's three. The tool's job line as it starts Brellix, on COM1.
TEST_F(ShippedTimeout, OrunelBatchDownloadReachesAModule150MsLate) {
  StartSim(AsciiOrunel(), false, false, true, "150", 1);
  WriteBrellixIni("PLCSeries=1\r\n");
  const std::string project = m_dir + "/Job.blx";
  ASSERT_EQ(Run({"new", "dump", "link", "add", "module", "place", "module", "0", "1", "2", "save", project}), 0) << m_out;
  EXPECT_NE(m_out.find("comm[4]=3\n"), std::string::npos) << m_out;
  EXPECT_NE(m_out.find("comm[5]=10\n"), std::string::npos) << m_out;
  ASSERT_EQ(Run({"new", "batch", "1033 1 2 1,19200,10,2 1 1 1 " + project}), 0) << m_out;
  EXPECT_EQ(ReadText(m_dir + "/Result.txt"), "OK") << m_out;
}

// A Kesto controller on a serial line answers at the end of its scan: with
// the shipped settings the controller route gives each reply half a second,
// so the download reaches a controller 150 or 300 ms late, in RTU and in
// ASCII, on COM9.
class ShippedTimeoutSerialController : public ShippedTimeout,
                                       public ::testing::WithParamInterface<std::tuple<bool, int>> {};

TEST_P(ShippedTimeoutSerialController, DownloadReachesALateController) {
  const auto [ascii, lateMs] = GetParam();
  std::string profile = Profile("kesto.ini");
  if (ascii) profile.replace(profile.find("serial = rtu"), 12, "serial = ascii");
  StartSim(profile, false, false, true, std::to_string(lateMs));
  WriteBrellixIni(std::string("CommType=0\r\nComPortNum=9\r\nBaudRate=19200\r\nFormat=10\r\nTransMode=") +
                  (ascii ? "0" : "1") + "\r\nSlaveID=1\r\n");
  ASSERT_EQ(Run({"new", "family", "0", "dump", "link", "add", "module", "place", "module", "0", "0", "1", "choose",
                 "kesto-set", "1:0x4041", "download"}),
            0)
      << m_out;
  EXPECT_NE(m_out.find("comm[5]=10\n"), std::string::npos) << m_out;
  EXPECT_NE(m_out.find("report Module parameters: written.\n"), std::string::npos) << m_out;
  EXPECT_EQ(m_out.find("FAILED"), std::string::npos) << m_out;
}

INSTANTIATE_TEST_SUITE_P(RtuAndAscii, ShippedTimeoutSerialController,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(150, 300)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "Ascii" : "Rtu") + "_" +
                                  std::to_string(std::get<1>(info.param)) + "MsLate";
                         });

}  // namespace

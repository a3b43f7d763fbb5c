// Brellix's download, upload and batch jobs through blxcli against blxsim's
// Kesto controller on loopback: the download report line by line, an upload
// that rebuilds the project from the module, and the batch download over a
// pseudo-terminal mapped as COM9 with its Result.txt.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "brellix/cli/tests/support/run_blxcli.h"
#include "sim/blxsim/blx_profile.h"
#include "sim/blxsim/blx_sim.h"

namespace {

std::string SourcePath(const std::string& relative) {
  const char* root = std::getenv("QRV_SOURCE_DIR");
  return std::string(root ? root : ".") + "/" + relative;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& text, const std::string& prefix) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    start = end + 1;
  }
  return out;
}

class BlxJobs : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/blxjobsXXXXXX";
    m_dir = ::mkdtemp(pattern);
    // The program folder holds the shipped UI text file, as beside Brellix.
    std::filesystem::copy_file(SourcePath("brellix/data/BLXUI.ini"), m_dir + "/BLXUI.ini");
  }
  void TearDown() override {
    if (sim) sim->stop();
    ::unsetenv("QRV_COM9");
    std::filesystem::remove_all(m_dir);
  }
  void StartSim(bool tcp, bool pty) {
    blxsim::BlxSimOptions o;
    o.udp = false;
    o.modbusTcp = tcp;
    o.pty = pty;
    sim = std::make_unique<blxsim::BlxSim>(blxsim::loadProfileFile(SourcePath("sim/blxsim/profiles/kesto.ini")), o);
    sim->start();
    if (pty) ::setenv("QRV_COM9", sim->ptyPath().c_str(), 1);
  }
  // The link settings of a project that reaches blxsim over Modbus TCP.
  std::vector<std::string> TcpLink() const {
    return {"comm-settings", "CommType=1", "IPAddr=2130706433", "IPPort=" + std::to_string(sim->modbusTcpPort()),
            "SlaveID=1", "AutoRetry=6", "Timeout=800", "TCPDelay=5"};
  }
  // A project with module "Pump" at extension 1 (COM1 UD Link, COM2 MODBUS)
  // and its group list.
  std::vector<std::string> PumpProject() const {
    return {"add", "module", "rename", "module", "0", "Pump", "place", "module", "0", "0", "1",
            "port-word", "0", "1", "1", "port-word", "0", "11", "0",
            "add", "grouplist", "rename", "grouplist", "0", "Plant", "place", "grouplist", "0", "0", "1"};
  }
  int Run(const std::vector<std::string>& args) {
    return blxtest::RunBlxcli(m_dir, args, m_dir + "/out.txt", &m_out);
  }
  static std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  }

  std::string m_dir, m_out;
  std::unique_ptr<blxsim::BlxSim> sim;
};

TEST_F(BlxJobs, DownloadReportsEachPositionInOrderThenUploadRebuildsTheProject) {
  StartSim(true, false);
  const std::string project = m_dir + "/Pump.blx";
  ASSERT_EQ(Run(Join({{"new", "family", "0"}, TcpLink(), PumpProject(),
                      {"save", project, "choose", "kesto-set", "1:0x4041,2:0x4041", "download"}})),
            0)
      << m_out;
  EXPECT_EQ(Lines(m_out, "report "),
            (std::vector<std::string>{"Left-side module No. 1:", "Module parameters: written.",
                                      "Modbus Advance items COM2: none in the project.", "Group lists: written.",
                                      "Sequence COM1: none in the project.",
                                      "Note: this module type keeps no BACnet objects; a download writes none to it.", "",
                                      "Left-side module No. 2:", "No module of the project is placed here.", ""}))
      << m_out;

  // A new project rebuilt from what the module now holds: the module with
  // the firmware blxsim reports, its group list and the item set of its
  // MODBUS port.
  ASSERT_EQ(Run(Join({{"new", "family", "0"}, TcpLink(), {"choose", "kesto", "1", "upload", "dump", "records"}})), 0)
      << m_out;
  EXPECT_NE(m_out.find("module 0 Pump rack 0 slot 1 fw 0x108\n"), std::string::npos) << m_out;
  EXPECT_NE(m_out.find("grouplist 0 Plant "), std::string::npos) << m_out;
  EXPECT_NE(m_out.find("modadv 0 "), std::string::npos) << m_out;
}

// Each command that talks to the module exits 0 while the module answers
// and 1 once it is silent, the controller still answering beside it.
TEST_F(BlxJobs, ACommandExitsNonZeroOnceTheModuleIsSilent) {
  StartSim(true, false);
  struct Case {
    const char* what;
    std::vector<std::string> args;  // after the project and its link
  };
  const std::vector<Case> cases = {
      {"download", {"choose", "kesto-set", "1:0x4041", "download"}},
      {"upload", {"new", "family", "0", "choose", "kesto", "1", "upload"}},
      {"firmware read", {"link", "open", "transfer", "ReadFirmwareVersionByPlc", "100"}},
      {"module parameters", {"link", "open", "transfer", "DownloadModuleParamsByPlc", "100", "0"}},
  };
  const std::vector<std::string> link = TcpLink();
  for (const bool silent : {false, true}) {
    if (silent) {
      sim->withController([](blxsim::BlxController& c) {
        ASSERT_EQ(blxsim::setFault(c.faultsOf(*c.modules()[0]), "silent", ""), "");
      });
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (silent ? ", module silent" : ", module answering"));
      EXPECT_EQ(Run(Join({{"new", "family", "0"}, link, PumpProject(), c.args})), silent ? 1 : 0) << m_out;
    }
  }
}

TEST_F(BlxJobs, BatchDownloadOverACom9PseudoTerminalLeavesOkOrNg) {
  StartSim(false, true);
  const std::string project = m_dir + "/Job.blx";
  ASSERT_EQ(Run(Join({{"new", "family", "0"}, PumpProject(), {"save", project}})), 0) << m_out;
  const std::string result = m_dir + "/Result.txt";
  // Field 2 = 2: download the project file of field 7 into position 0 + 1
  // over COM9 at 19200 with format 10 in RTU mode, station 1.
  const std::string job = "1033 0 2 9,19200,10,2 1 0 0 " + project;
  // The job takes its time-out from Brellix.ini: one a loaded machine's
  // pseudo-terminal answers within.
  ASSERT_EQ(Run({"new", "comm-settings", "Timeout=1000"}), 0) << m_out;
  ASSERT_EQ(Run({"new", "batch", job}), 0) << m_out;
  EXPECT_EQ(ReadText(result), "OK");

  sim->withController([](blxsim::BlxController& c) {
    ASSERT_EQ(blxsim::setFault(c.faultsOf(*c.modules()[0]), "silent", ""), "");
  });
  // NG fails the run, so that a script can tell without reading the file.
  ASSERT_EQ(Run({"new", "batch", job}), 1) << m_out;
  EXPECT_EQ(ReadText(result), "NG");

  // A project file that is not there: the time line of the job, then NG.
  ASSERT_EQ(Run({"new", "batch", "1033 0 2 9,19200,10,2 1 0 0 " + m_dir + "/None.blx"}), 1) << m_out;
  const std::string text = ReadText(result);
  ASSERT_GE(text.size(), 23u) << text;
  EXPECT_EQ(text.substr(text.size() - 4), "\r\nNG") << text;
  EXPECT_EQ(text[4], '/');
  EXPECT_EQ(text.find("\r\n"), 19u) << text;
}

}  // namespace

// The whole road from Quorvin to Brellix, every program the real one: blxsim
// controllers, each on its own loopback address, answer the host's search
// and KQ-90's (sent to 127.255.255.255), KQ-90 lists those holding a 0x4042
// module as nodes, a double click starts Brellix beside the program with
// KQ-90's start line, and Brellix uploads the module the user picks in the
// module selection (answered by Brellix's own test script) from that
// controller into a new project.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "modules/kq90/ui/tests/quorvin/kq90_program_folder.h"
#include "support/link_fixture.h"

namespace qrv::host::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

std::string SourceFile(const std::string& path) {
  const char* source = std::getenv("QRV_SOURCE_DIR");
  return std::string(source && *source ? source : ".") + "/" + path;
}

// "<key>=<address>:<port>" of a ready line: the port.
std::string ReadyPort(const std::string& line, const std::string& key) {
  const auto at = line.find(" " + key + "=");
  if (at == std::string::npos) return {};
  const auto end = line.find(' ', at + 1);
  const std::string value = line.substr(at + key.size() + 2, end == std::string::npos ? end : end - at - key.size() - 2);
  return value.substr(value.rfind(':') + 1);
}

// Processes running the program at path (Brellix started by Quorvin is no
// child of this test).
std::vector<pid_t> ProcessesOf(const std::string& path) {
  std::vector<pid_t> found;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator("/proc", ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code e;
    const fs::path exe = fs::read_symlink(entry.path() / "exe", e);
    if (!e && exe == fs::path(path)) found.push_back(static_cast<pid_t>(std::stoi(name)));
  }
  return found;
}

class Kq90BrellixRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path bin = std::getenv("QRV_BIN_DIR") ? std::getenv("QRV_BIN_DIR") : "";
    if (!fs::exists(bin / "blxsim") || !AddKq90Module(m_folder) || !CopyBrellixBeside(m_folder))
      GTEST_SKIP() << "no KQ-90, Brellix or blxsim in this build";
  }

  void TearDown() override {
    // A Brellix that did not reach its own "quit" is ended, by its process id.
    if (m_folder.Path().empty()) return;
    const std::string brellix = m_folder.File("Brellix");
    for (int i = 0; i < 500 && !ProcessesOf(brellix).empty(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (pid_t pid : ProcessesOf(brellix)) {
      ADD_FAILURE() << "Brellix " << pid << " still running";
      kill(pid, SIGKILL);
    }
  }

  // Three Kesto controllers answering searches on one port, their Modbus
  // TCP on another: 127.0.0.12 and 127.0.0.13 of blxsim's profile
  // (extension 1: 0x4041, extension 3: 0x4042), 127.0.0.14 with a 0x4041
  // module only. Their replies leave 0, 200 and 100 ms after a search, so
  // the nodes come in address order. The link settings search at
  // 127.255.255.255.
  void StartControllers() {
    const std::string kesto = ReadFile(SourceFile("sim/blxsim/profiles/kesto.ini"));
    std::string later = kesto;
    later.replace(later.find("[controller]\n"), 13, "[controller]\nsearch_delay = 200\n");
    WriteFile(m_folder.File("kesto-later.ini"), later);
    WriteFile(m_folder.File("kesto-blx91.ini"),
              "[controller]\nprobe = 0x0001 0x0022\nsearch_delay = 100\n[module]\nextension = 1\nmodule_word = 0x4041\n");
    const auto start = [this](const std::string& profile, const std::string& address, const std::string& search,
                              const std::string& modbus) {
      m_sims.push_back(std::make_unique<ChildProgram>(
          "blxsim",
          Lines{"--profile", profile, "--address", address, "--search", search, "--modbus-tcp", modbus, "--udp",
                "off", "--log", m_folder.File("frames-" + address + ".log"), "--time-limit", "120"},
          "blxsim ready"));
      return m_sims.back()->ReadyLine();
    };
    const std::string first = start(SourceFile("sim/blxsim/profiles/kesto.ini"), "127.0.0.12", "0", "0");
    ASSERT_FALSE(first.empty()) << "blxsim did not start";
    m_searchPort = ReadyPort(first, "search");
    m_modbusPort = ReadyPort(first, "modbus-tcp");
    ASSERT_FALSE(start(m_folder.File("kesto-later.ini"), "127.0.0.13", m_searchPort, m_modbusPort).empty());
    ASSERT_FALSE(start(m_folder.File("kesto-blx91.ini"), "127.0.0.14", m_searchPort, m_modbusPort).empty());
    m_folder.SetEnv("QRV_CONFIG_PORT", m_searchPort);
    m_folder.SetEnv("QRV_MODBUS_TCP_PORT", m_modbusPort);
    WriteFile(QrvIni(m_folder), "[CommConf]\nCommType=1\nIPAddress=7FFFFFFF\n");
  }

  void BrellixScript(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    WriteFile(m_folder.File("brellix-script"), text);
    m_folder.SetEnv("QRV_BRELLIX_TEST_SCRIPT", m_folder.File("brellix-script"));
  }

  // What the user does in Brellix: the start-up job's module selection
  // opens, extension 3 is chosen and OK pressed; when the job is done the
  // state is written (brellix-state), a picture taken, and Brellix closed.
  void ChooseExtension3InBrellix(const std::string& picture) {
    BrellixScript({"answer 128 window", "postjob " + m_folder.File("job-done"),
                   "dialog-dump " + m_folder.File("select"), "dialog-set 1723 1",
                   "dialog-dump " + m_folder.File("chosen"), "dialog-press 1", "waitfor " + m_folder.File("job-done"),
                   "dump " + m_folder.File("brellix-state"), "picture " + ScreenshotFolder() + "/" + picture,
                   "quit"});
  }

  ProgramFolder m_folder;
  std::vector<std::unique_ptr<ChildProgram>> m_sims;
  std::string m_searchPort, m_modbusPort;
};

TEST_F(Kq90BrellixRoad, ADoubleClickOnTheFoundControllerOpensBrellixWithTheModuleUploaded) {
  StartControllers();
  if (HasFatalFailure()) return;
  // Names in extension 3's parameter block (byte 180 on): "Chiller9" at
  // 127.0.0.12, "Boiler5" at 127.0.0.13.
  EXPECT_NE(m_sims[0]->Command("set-mem 3 data 90 43 68 69 6C 6C 65 72 39 00 00").find("ok"), std::string::npos);
  EXPECT_NE(m_sims[1]->Command("set-mem 3 data 90 42 6F 69 6C 65 72 35 00").find("ok"), std::string::npos);
  const std::string shots = ScreenshotFolder();
  ChooseExtension3InBrellix("kq90_brellix_uploaded.png");
  const RunResult run = m_folder.Run(
      {}, {"command 15251", "dump state", "screenshot " + shots + "/kq90_brellix_node_view.png", "view-dclick 1",
           "waitfor " + m_folder.File("brellix-state"), "quit"});
  EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
  EXPECT_EQ(run.errorOutput.find("step failed"), std::string::npos) << run.errorOutput;

  // Quorvin: KQ-90 opened by the slot words; the two controllers with a
  // 0x4042 module are its nodes, the one with 0x4041 only is none.
  const Lines state = m_folder.ReadLines("state");
  EXPECT_EQ(WithPrefix(state, "tree="), Lines{"BLX/KQ-90"});
  EXPECT_EQ(ReadFile(m_folder.File("Config/IPList.ini")), "[IPList]\nIPCount=2\nIP1=127.0.0.12\nIP2=127.0.0.13\n")
      << ReadFile(m_folder.File("frames-127.0.0.12.log")) << ReadFile(m_folder.File("frames-127.0.0.13.log"))
      << ReadFile(m_folder.File("frames-127.0.0.14.log"));

  // Brellix's module selection lists extensions 1 and 3 of the controller;
  // the script chose extension 3.
  const Lines select = m_folder.ReadLines("select");
  ASSERT_FALSE(select.empty()) << ReadFile(m_folder.File("brellix-state"));
  EXPECT_EQ(select[0], "dialog Select Module");
  const auto has = [](const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  // Model texts by module word: 0x4041 "BLX91", 0x4042 "BLX90"; the empty
  // extension 2 cannot be chosen; extension 1, the first present, is chosen first.
  EXPECT_TRUE(has(select, "2510 label BLX91")) << ::testing::PrintToString(select);
  EXPECT_TRUE(has(select, "2512 label BLX90")) << ::testing::PrintToString(select);
  EXPECT_TRUE(has(select, "1722 toggle disabled 0 ")) << ::testing::PrintToString(select);
  EXPECT_TRUE(has(select, "1721 toggle 1 ")) << ::testing::PrintToString(select);
  EXPECT_TRUE(has(m_folder.ReadLines("chosen"), "1723 toggle 1 ")) << ::testing::PrintToString(m_folder.ReadLines("chosen"));
  if (fs::exists(m_folder.File("select.png")))
    fs::copy(m_folder.File("select.png"), shots + "/kq90_brellix_select_module.png", fs::copy_options::overwrite_existing);

  // Brellix: started beside Quorvin in the host's registered folder with
  // KQ-90's start line as one argument (Ethernet, the second node's address,
  // station 0), the module uploaded into the new project under its own name.
  const auto brellix = ReadKeyValues(m_folder, "brellix-state");
  EXPECT_EQ(brellix.count("args") ? brellix.at("args") : "", "1033 0 1 127.0.0.13 0 0 0");
  EXPECT_EQ(brellix.count("cwd") ? brellix.at("cwd") : "", m_folder.File("installed"));
  // The project's port is the Modbus default; the test's library redirects it to blxsim's.
  // Pane 2 is 230 pixels wide or wider, as its text needs.
  const std::string pane2 = brellix.count("pane2") ? brellix.at("pane2") : "";
  EXPECT_EQ(pane2.substr(0, pane2.rfind('|')), "[Ethernet] IP:127.0.0.13 , Port:502");
  EXPECT_GE(std::atoi(pane2.c_str() + pane2.rfind('|') + 1), 230) << pane2;
  EXPECT_EQ(brellix.count("pane2-fits") ? brellix.at("pane2-fits") : "", "1") << pane2;
  const Lines brellixLines = m_folder.ReadLines("brellix-state");
  const Lines tree = WithPrefix(brellixLines, "tree=");
  EXPECT_TRUE(has(tree, "    2 Boiler5 [expanded]")) << ::testing::PrintToString(tree);
  // Every node has a label: the item sets the module holds without names
  // keep their default ones.
  for (const std::string& line : tree) {
    const std::size_t type = line.find_first_not_of(' ');
    const std::size_t text = line.find(' ', type) + 1;
    EXPECT_TRUE(text > 0 && text < line.size() && line[text] != ' ') << "a node without a label: " << line;
  }
  const Lines shown = WithPrefix(brellixLines, "shown=");
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "message 18: The upload has finished.");
  // The upload read extension 3's parameter block (position 102) of that
  // controller, and of no other.
  EXPECT_NE(ReadFile(m_folder.File("frames-127.0.0.13.log")).find("position 102"), std::string::npos);
  EXPECT_EQ(ReadFile(m_folder.File("frames-127.0.0.12.log")).find("position 102"), std::string::npos);
}

// The same road over a serial line: the host and KQ-90 ask the controller on
// the port (blxsim on a pseudo-terminal mapped as COM7, Modbus ASCII as the
// host's mode 0 gives), its one node has no address, and Brellix opens the
// same port with KQ-90's serial start line.
TEST_F(Kq90BrellixRoad, OverASerialLineBrellixUploadsFromTheControllerOnThePort) {
  std::string kesto = ReadFile(SourceFile("sim/blxsim/profiles/kesto.ini"));
  kesto.replace(kesto.find("serial = rtu"), 12, "serial = ascii");
  WriteFile(m_folder.File("kesto-ascii.ini"), kesto);
  m_sims.push_back(std::make_unique<ChildProgram>(
      "blxsim",
      Lines{"--profile", m_folder.File("kesto-ascii.ini"), "--pty", "--modbus-tcp", "off", "--udp", "off", "--log",
            m_folder.File("frames.log"), "--time-limit", "120"},
      "blxsim ready"));
  const std::string ready = m_sims.back()->ReadyLine();
  const auto pty = ready.find(" pty=");
  ASSERT_NE(pty, std::string::npos) << ready;
  EXPECT_NE(m_sims.back()->Command("set-mem 3 data 90 44 72 79 65 72 32 00 00").find("ok"), std::string::npos);
  m_folder.SetEnv("QRV_COM7", ready.substr(pty + 5, ready.find(' ', pty + 5) - pty - 5));
  m_folder.SetEnv("QRV_MODBUS_TIMEOUT_MS", "300");
  m_folder.SetEnv("QRV_SERIAL_WAIT_MS", "50");
  // 8 data bits, no parity: a pseudo-terminal takes no other framing.
  WriteFile(QrvIni(m_folder), "[CommConf]\nCommType=0\nComPortNum=7\nDataLen=8\nParity=0\nStationAddr=1\n");
  ChooseExtension3InBrellix("kq90_brellix_uploaded_serial.png");
  const RunResult run = m_folder.Run({}, {"command 15250", "command 15152", "dump state", "view-dclick 0",
                                          "waitfor " + m_folder.File("brellix-state"), "quit"});
  EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
  EXPECT_EQ(ReadFile(m_folder.File("Config/IPList.ini")), "[IPList]\nIPCount=1\nIP1=0.0.0.0\n");
  const auto brellix = ReadKeyValues(m_folder, "brellix-state");
  // COM7 at 9600 with format code 10 (8, None, 1), the library's Modbus
  // mode 1 (ASCII), station 1.
  EXPECT_EQ(brellix.count("args") ? brellix.at("args") : "", "1033 0 0 7,9600,10,1 1 0 0");
  const std::string pane2 = brellix.count("pane2") ? brellix.at("pane2") : "";
  EXPECT_EQ(pane2.substr(0, pane2.rfind('|')), "[RS232] COM7 (9600, 8, None, 1) / ASCII");
  EXPECT_GE(std::atoi(pane2.c_str() + pane2.rfind('|') + 1), 230) << pane2;
  EXPECT_EQ(brellix.count("pane2-fits") ? brellix.at("pane2-fits") : "", "1") << pane2;
  const Lines tree = WithPrefix(m_folder.ReadLines("brellix-state"), "tree=");
  EXPECT_NE(std::find(tree.begin(), tree.end(), "    2 Dryer2 [expanded]"), tree.end()) << ::testing::PrintToString(tree);
  EXPECT_NE(ReadFile(m_folder.File("frames.log")).find("position 102"), std::string::npos);
}

}  // namespace
}  // namespace qrv::host::testing

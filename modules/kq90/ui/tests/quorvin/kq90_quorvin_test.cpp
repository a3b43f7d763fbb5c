// The KQ-90 module inside the real Quorvin against simulated Kesto
// controllers, each with a Modbus TCP endpoint on its own loopback address:
// the host's search opens KQ-90 by the slot word 0x4042, KQ-90 shows one
// node per controller holding that word, and a double click starts Brellix
// (the real one beside the program, whose own test script writes how it was
// started) with the node's link.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "common/ui/tests/support/toolkit_warnings.h"
#include "modules/kq90/ui/tests/quorvin/kq90_program_folder.h"
#include "support/link_fixture.h"
#include "support/sheet_script.h"

namespace qrv::host::testing {
namespace {

using Lines = std::vector<std::string>;

class Kq90Quorvin : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!AddKq90Module(m_folder)) GTEST_SKIP() << "no KQ-90 module in this build";
  }

  // Brellix beside the program; its own script writes its state
  // (arguments, working folder) once its start-up job is done, then ends
  // it. False when the build made no Brellix.
  bool InstallBrellix() {
    if (!CopyBrellixBeside(m_folder)) return false;
    WriteFile(m_folder.File("brellix-script"), "dump " + m_folder.File("brellix-state") + "\nquit\n");
    m_folder.SetEnv("QRV_BRELLIX_TEST_SCRIPT", m_folder.File("brellix-script"));
    return true;
  }

  // How Brellix was started: its working folder, then its arguments.
  Lines BrellixStart() const {
    const auto state = ReadKeyValues(m_folder, "brellix-state");
    if (!state.count("cwd") || !state.count("args")) return {};
    Lines start{state.at("cwd")};
    std::istringstream args(state.at("args"));
    for (std::string a; std::getline(args, a, '|');) start.push_back(a);
    return start;
  }

  void StartControllers(const Lines& profiles) {
    std::vector<std::string> args{"--udp", "127.0.0.1:0", "--modbus-tcp-each", "0", "--log",
                                  m_folder.File("frames.log")};
    for (const std::string& p : profiles) {
      args.push_back("--profile");
      args.push_back(Kqsim::Profile(p));
    }
    m_sim.emplace(args);
    ASSERT_FALSE(m_sim->ReadyLine().empty()) << "kqsim did not start";
    m_folder.SetEnv("QRV_CONFIG_PORT", m_sim->Port("udp"));
    m_folder.SetEnv("QRV_MODBUS_TCP_PORT", m_sim->Ready("modbus-tcp-each"));
    WriteFile(QrvIni(m_folder), "[CommConf]\nCommType=1\nIPAddress=7F000001\n");
  }

  void Run(const Lines& script) {
    const RunResult result = m_folder.Run({}, script);
    EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
    EXPECT_EQ(result.errorOutput.find("step failed"), std::string::npos) << result.errorOutput;
  }

  // The slot reads KQ-90 and the host made: "<device> <register>".
  Lines SlotReads() const {
    Lines reads;
    std::istringstream in(ReadFile(m_folder.File("frames.log")));
    for (std::string line; std::getline(in, line);) {
      const auto device = line.find("| device ");
      if (line.find("modbus-tcp in") == std::string::npos || device == std::string::npos) continue;
      const std::string where = line.substr(device + 9);
      // MBAP (7 bytes), function 3, start high and low: hex bytes 8 to 10.
      std::istringstream bytes(line.substr(line.find(']') + 1));
      std::vector<std::string> hex;
      for (std::string b; bytes >> b && b != "|";) hex.push_back(b);
      if (hex.size() >= 10 && hex[7] == "03") reads.push_back(where + " " + hex[8] + hex[9]);
    }
    return reads;
  }

  ProgramFolder m_folder;
  std::optional<Kqsim> m_sim;
};

TEST_F(Kq90Quorvin, ControllersHoldingTheModuleBecomeNodesAndADoubleClickStartsBrellix) {
  if (!InstallBrellix()) GTEST_SKIP() << "no Brellix in this build";
  StartControllers({"kesto-0023-blx91.ini", "kesto-0023-blx.ini", "kesto-0022-blx.ini"});
  Run({"command 15251", "screenshot " + ScreenshotFolder() + "/kq90_quorvin_node_view.png", "dump state",
       "view-dclick 1", "waitfor " + m_folder.File("brellix-state"), "quit"});

  const Lines state = m_folder.ReadLines("state");
  // One KQ-90 window, opened by the first BLX slot word the host read.
  const Lines open = WithPrefix(state, "open=");
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].rfind("KQ-90.dll,404", 0), 0u) << open[0];
  EXPECT_EQ(WithPrefix(state, "tree="), Lines{"BLX/KQ-90"});
  // The two controllers with 0x4042, in address order; the one with only
  // 0x4041 is no node.
  const std::string ipList = ReadFile(m_folder.File("Config/IPList.ini"));
  EXPECT_NE(ipList.find("IP1=127.0.0.12"), std::string::npos) << ipList;
  EXPECT_NE(ipList.find("IP2=127.0.0.13"), std::string::npos) << ipList;
  EXPECT_EQ(ipList.find("127.0.0.14"), std::string::npos) << ipList;
  // Every slot read of these controller types asks 0xC608.
  const Lines reads = SlotReads();
  ASSERT_FALSE(reads.empty());
  for (const std::string& r : reads) EXPECT_EQ(r.substr(r.find(' ') + 1), "C608") << r;
  // The second node, 127.0.0.13, the host's station address (0 unless
  // set), English.
  EXPECT_EQ(BrellixStart(), (Lines{m_folder.File("installed"), "1033 0 1 127.0.0.13 0 0 0"}));
}

TEST_F(Kq90Quorvin, OverASerialLineTheControllerOnThePortIsOneNodeWithoutAnAddress) {
  if (!InstallBrellix()) GTEST_SKIP() << "no Brellix in this build";
  m_folder.SetEnv("QRV_MODBUS_TIMEOUT_MS", "300");
  m_folder.SetEnv("QRV_SERIAL_WAIT_MS", "50");
  m_sim.emplace(std::vector<std::string>{"--no-udp", "--log", m_folder.File("frames.log"), "--profile",
                                         Kqsim::Profile("kesto-0022-blx.ini,pty,modbus.serial=ascii")});
  ASSERT_FALSE(m_sim->Ready("pty").empty());
  m_folder.SetEnv("QRV_COM7", m_sim->Ready("pty"));
  // 8 data bits, no parity: a pseudo-terminal takes no other framing.
  WriteFile(QrvIni(m_folder), "[CommConf]\nCommType=0\nComPortNum=7\nDataLen=8\nParity=0\nStationAddr=5\n");
  Run({"command 15250", "command 15152", "view-dclick 0", "waitfor " + m_folder.File("brellix-state"), "quit"});
  // Searched twice (the host's search, then Refresh): the address is listed once.
  EXPECT_EQ(ReadFile(m_folder.File("Config/IPList.ini")), "[IPList]\nIPCount=1\nIP1=0.0.0.0\n");
  const Lines args = BrellixStart();
  ASSERT_EQ(args.size(), 2u);
  // COM7 at 9600 with format code 10 (8 data bits, no parity, 1 stop bit),
  // Modbus ASCII (the library's mode 1; the host stores it as 0), station 5.
  EXPECT_EQ(args[1], "1033 0 0 7,9600,10,1 5 0 0");
}

TEST_F(Kq90Quorvin, ABrellixThatCannotStartIsToldInTheOutput) {
  StartControllers({"kesto-0022-blx.ini"});
  Run({"command 15251", "view-dclick 0", "dump state", "quit"});
  const Lines output = WithPrefix(m_folder.ReadLines("state"), "output=");
  bool told = false;
  for (const std::string& line : output) told = told || line.find("Brellix could not be started") != std::string::npos;
  EXPECT_TRUE(told) << ::testing::PrintToString(output);
}

// An IP Search that opens KQ-90's window prints no toolkit warning: the
// tabbed child window used to print an invalid cast from "wxPizza" to
// "GtkWindow" and a failed gtk_window_get_has_resize_grip each time one
// opened.
TEST_F(Kq90Quorvin, ASearchThatOpensTheModuleWindowPrintsNoToolkitWarning) {
  StartControllers({"kesto-0023-blx.ini"});
  const RunResult result = m_folder.Run({}, {"command 15251", "dump " + m_folder.File("state"), "quit"});
  EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
  EXPECT_EQ(WithPrefix(m_folder.ReadLines("state"), "tree="), Lines{"BLX/KQ-90"});
  qrv::test::ExpectNoToolkitWarning(result.errorOutput);
}

// The main window closed by the program while KQ-90's box says that no
// module was found (one controller, which holds only 0x4041): the session's
// end and the program's own Exit cannot be refused. The box ends first,
// then the window closes and the program ends cleanly, never with the box
// destroyed under its own loop.
TEST_F(Kq90Quorvin, AForcedCloseWhileTheModuleBoxIsUpEndsTheBoxFirst) {
  for (const char* close : {"logout", "quit"}) {
    SCOPED_TRACE(close);
    StartControllers({"kesto-0023-blx91.ini"});
    const std::string box = m_folder.File(std::string("box-") + close);
    const RunResult result =
        m_folder.Run({}, {"post-command 15251", "dialog 12322 dump " + box, "waitfor " + box, close});
    EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
    EXPECT_NE(ReadFile(box).find("\nmessage=No KQ-90 module found\n"), std::string::npos) << ReadFile(box);
    m_sim.reset();
  }
}

}  // namespace
}  // namespace qrv::host::testing

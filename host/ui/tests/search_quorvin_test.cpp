// Quorvin's Search and IP Search against simulated devices: over UDP (one
// address and the broadcast), over a serial line, through the stand-in
// manager, the controller's extension slots, and a network that is silent.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <sstream>

#include "support/link_fixture.h"

namespace qrv::host::testing {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kNotFound = "Device not found! Please check the device connection.";
constexpr const char* kCannotOpen = "Cannot open the specified communication!";
constexpr const char* kModuleTable =
    "0405=Yes,Yes,KQ-S1,Ethernet,KQ-S1.dll\n"
    "0200=Yes,Yes,KQ-S2,Ethernet,KQ-S2.dll\n"
    "4041=Yes,Yes,KQ-S3,BLX,KQ-S3.dll\n";

Lines Sorted(Lines lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

// The stub modules answer 10900 with a row of their own; the host's row is the one looked for.
bool NoNotFoundRow(const Lines& state) {
  const Lines rows = OutputTexts(state);
  return std::find(rows.begin(), rows.end(), kNotFound) == rows.end();
}

class SearchQuorvin : public ::testing::Test {
 protected:
  void SetUp() override {
    AddThirdStub(m_folder);
    m_folder.WriteModuleTable(kModuleTable);
    // Short waits: a device that does not answer costs little.
    m_folder.SetEnv("QRV_MODBUS_TIMEOUT_MS", "300");
    m_folder.SetEnv("QRV_SERIAL_WAIT_MS", "50");
    m_folder.SetEnv("QRV_TCP_CONNECT_TIMEOUT_MS", "500");
    // No manager of this machine can answer the start-up query.
    m_folder.SetEnv("QRV_MANAGER_SOCKET", m_folder.File("run/talvex.sock"));
  }

  void UseDevices(const Kqsim& sim) {
    ASSERT_FALSE(sim.ReadyLine().empty()) << "kqsim did not start";
    m_folder.SetEnv("QRV_CONFIG_PORT", sim.Port("udp"));
    if (!sim.Ready("modbus-tcp").empty()) m_folder.SetEnv("QRV_MODBUS_TCP_PORT", sim.Port("modbus-tcp"));
  }

  void StoreLink(const std::string& keys) { WriteFile(QrvIni(m_folder), "[CommConf]\n" + keys); }

  // Runs one search command, then dumps the frame and quits.
  Lines Search(int command, const std::string& screenshot = "") {
    Lines script{"link-commands before", "command " + std::to_string(command), "dump state",
                 "link-commands after"};
    if (!screenshot.empty()) script.push_back("screenshot " + ScreenshotFolder() + "/" + screenshot);
    script.push_back("quit");
    m_result = m_folder.Run({}, script);
    EXPECT_EQ(m_result.exitCode, 0) << m_result.errorOutput;
    return m_folder.ReadLines("state");
  }

  ProgramFolder m_folder;
  RunResult m_result;
};

TEST_F(SearchQuorvin, IPSearchOpensEachFoundModuleOnceAndNotifiesIt) {
  Kqsim sim({"--udp", "127.0.0.1:0", "--modbus-tcp", "127.0.0.1:0", "--profile",
             Kqsim::Profile("kq40-209.ini"), "--profile", Kqsim::Profile("kq30-153.ini"),
             "--profile", Kqsim::Profile("kq30-152.ini")});
  UseDevices(sim);
  StoreLink("CommType=1\nIPAddress=7F000001\n");
  const std::string stored = ReadFile(QrvIni(m_folder));

  Lines state = Search(15251, "quorvin_after_search.png");
  // Two KQ-30 replies open KQ-30's module once; the KQ-40's slot word 4041 adds KQ-S3.
  EXPECT_EQ(Sorted(WithPrefix(state, "open=")),
            (Lines{"KQ-S1.dll,0405", "KQ-S2.dll,0200", "KQ-S3.dll,4041"}));
  EXPECT_EQ(Sorted(WithPrefix(state, "tree=")),
            (Lines{"BLX/KQ-S3", "Ethernet/KQ-S1", "Ethernet/KQ-S2"}));
  EXPECT_EQ(Sorted(m_folder.StubLog()), (Lines{"KQ-S1 10900", "KQ-S2 10900", "KQ-S3 10900"}));
  EXPECT_EQ(WithPrefix(state, "status1="), Lines{"Ethernet"});
  EXPECT_EQ(WithPrefix(state, "status2="), Lines{"127.0.0.1"});
  EXPECT_TRUE(NoNotFoundRow(state));
  // IP Search keeps QRV.ini as it was.
  EXPECT_EQ(ReadFile(QrvIni(m_folder)), stored);
  EXPECT_EQ(m_result.errorOutput.find(kCannotOpen), std::string::npos) << m_result.errorOutput;

  // Offered before the search; with module documents open none of the three is.
  auto before = ReadKeyValues(m_folder, "before");
  auto after = ReadKeyValues(m_folder, "after");
  EXPECT_EQ(before, (std::map<std::string, std::string>{{"15300", "1"}, {"15250", "1"}, {"15251", "1"}}));
  EXPECT_EQ(after, (std::map<std::string, std::string>{{"15300", "0"}, {"15250", "0"}, {"15251", "0"}}));
}

TEST_F(SearchQuorvin, SearchStoresTheBroadcastAddressAndFindsTheDevices) {
  if (!InTestNetworkNamespace()) GTEST_SKIP() << "broadcasts only inside the test network namespace";
  Kqsim sim({"--udp", "0.0.0.0:0", "--modbus-tcp", "127.0.0.1:0", "--profile",
             Kqsim::Profile("kq40-209.ini"), "--profile", Kqsim::Profile("kq30-153.ini")});
  UseDevices(sim);
  StoreLink("CommType=1\nIPAddress=7F000001\n");

  Lines state = Search(15250);
  EXPECT_EQ(Sorted(WithPrefix(state, "open=")),
            (Lines{"KQ-S1.dll,0405", "KQ-S2.dll,0200", "KQ-S3.dll,4041"}));
  EXPECT_EQ(Sorted(m_folder.StubLog()), (Lines{"KQ-S1 10900", "KQ-S2 10900", "KQ-S3 10900"}));
  EXPECT_EQ(WithPrefix(state, "status2="), Lines{"BROADCAST"});
  EXPECT_NE(ReadFile(QrvIni(m_folder)).find("IPAddress=FFFFFFFF\n"), std::string::npos);
}

TEST_F(SearchQuorvin, ASilentNetworkGivesTheNotFoundRowAndOpensNothing) {
  Kqsim sim({"--udp", "127.0.0.1:0", "--profile", Kqsim::Profile("kq40-209.ini")});
  UseDevices(sim);
  ASSERT_EQ(sim.Command("fault 0 silent"), "ok");
  StoreLink("CommType=1\nIPAddress=7F000001\n");

  Lines state = Search(15251);
  EXPECT_TRUE(WithPrefix(state, "open=").empty());
  EXPECT_EQ(OutputTexts(state), Lines{kNotFound});
  EXPECT_TRUE(m_folder.StubLog().empty());
  // A row in the output window, no message box.
  EXPECT_EQ(m_result.errorOutput.find(kCannotOpen), std::string::npos) << m_result.errorOutput;
  EXPECT_EQ(ReadKeyValues(m_folder, "after")["15250"], "1");
}

// A Modbus TCP port on 127.0.0.1 whose connections the kernel takes and
// nobody ever answers, as controllers that hang after the connect.
class SilentModbusPort {
 public:
  SilentModbusPort() {
    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    m_ok = m_fd >= 0 && bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(m_fd, 128) == 0 &&
           getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &length) == 0;
    m_port = ntohs(a.sin_port);
  }
  ~SilentModbusPort() {
    if (m_fd >= 0) close(m_fd);
  }
  bool Ok() const { return m_ok; }
  std::string Port() const { return std::to_string(m_port); }

 private:
  int m_fd = -1;
  int m_port = 0;
  bool m_ok = false;
};

double ModifiedMs(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return 0;
  return static_cast<double>(st.st_mtim.tv_sec) * 1000.0 + static_cast<double>(st.st_mtim.tv_nsec) / 1e6;
}

// Forty controllers that answer the search and whose Modbus ports stay
// silent: the slot scan waits out one reply time-out for each 32 of them.
// "Processing..." stays up the whole time and the window is served: the
// script, which runs only when the program handles events, moves the
// window, reads it back and takes its picture while the scan still runs.
TEST_F(SearchQuorvin, TheWindowStaysServedWhileSilentControllersAreAsked) {
  std::vector<std::string> args{"--udp", "127.0.0.1:0"};
  for (int i = 0; i < 40; ++i) {
    args.push_back("--profile");
    args.push_back(Kqsim::Profile("kq40-209.ini"));
  }
  Kqsim sim(args);
  UseDevices(sim);
  SilentModbusPort silent;
  ASSERT_TRUE(silent.Ok());
  m_folder.SetEnv("QRV_MODBUS_TCP_PORT", silent.Port());
  constexpr int kReplyTimeoutMs = 1500;
  m_folder.SetEnv("QRV_MODBUS_TIMEOUT_MS", std::to_string(kReplyTimeoutMs));
  StoreLink("CommType=1\nIPAddress=7F000001\n");

  const std::string shot = ScreenshotFolder() + "/quorvin_silent_slot_scan.png";
  // The window is served while the replies are awaited too: the lines
  // below wait for the scan, once the replies are in.
  m_result = m_folder.Run({}, {"post-command 15251", "waitdialog busy", "waittitle Processing... [2%]",
                               "move-frame 160 120", "frame-dump during",
                               "screenshot " + shot, "waitdialog none", "dump state", "quit"});
  ASSERT_EQ(m_result.exitCode, 0) << m_result.errorOutput;

  const Lines during = m_folder.ReadLines("during");
  // Moved, and still under the progress window.
  EXPECT_EQ(WithPrefix(during, "position="), Lines{"160,120"});
  EXPECT_EQ(WithPrefix(during, "enabled="), Lines{"0"});
  // The bar counts the search's replies as one step and each of the 40
  // controllers as one more: the replies are in, no controller has answered.
  EXPECT_EQ(WithPrefix(during, "window="), Lines{"Processing... [2%]"});
  // Those lines ran well before the scan's two time-outs were over.
  EXPECT_GE(ModifiedMs(m_folder.File("state")) - ModifiedMs(m_folder.File("during")), kReplyTimeoutMs);
  // Every controller answered the search; its module opened, no slot module.
  const Lines state = m_folder.ReadLines("state");
  EXPECT_EQ(WithPrefix(state, "open="), Lines{"KQ-S1.dll,0405"});
  EXPECT_TRUE(NoNotFoundRow(state));
}

TEST_F(SearchQuorvin, SerialSearchOpensTheLinesDeviceAndTheControllersSlots) {
  struct Case {
    std::string profile;
    Lines opened;
  };
  const Case cases[] = {
      // The KQ-40 answers the Modbus probe on the line: its slot word first, then its own code.
      {"kq40-209.ini,pty,modbus.serial=ascii", {"KQ-S1.dll,0405", "KQ-S3.dll,4041"}},
      {"kq30-153.ini,pty", {"KQ-S2.dll,0200"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    ProgramFolder folder;
    AddThirdStub(folder);
    folder.WriteModuleTable(kModuleTable);
    folder.SetEnv("QRV_MODBUS_TIMEOUT_MS", "300");
    folder.SetEnv("QRV_SERIAL_WAIT_MS", "50");
    folder.SetEnv("QRV_MANAGER_SOCKET", folder.File("run/talvex.sock"));
    Kqsim sim({"--no-udp", "--profile", Kqsim::Profile(c.profile)});
    ASSERT_FALSE(sim.Ready("pty").empty());
    folder.SetEnv("QRV_COM7", sim.Ready("pty"));
    WriteFile(QrvIni(folder), "[CommConf]\nCommType=0\nComPortNum=7\n");

    auto result = folder.Run({}, {"command 15250", "dump state", "quit"});
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
    Lines state = folder.ReadLines("state");
    EXPECT_EQ(Sorted(WithPrefix(state, "open=")), c.opened);
    EXPECT_EQ(folder.StubLog().size(), c.opened.size());
    EXPECT_EQ(WithPrefix(state, "status1="), Lines{"RS-232"});
    EXPECT_EQ(WithPrefix(state, "status2="), Lines{"COM7"});
    EXPECT_TRUE(NoNotFoundRow(state));
    EXPECT_EQ(result.errorOutput.find(kCannotOpen), std::string::npos) << result.errorOutput;
  }
}

TEST_F(SearchQuorvin, APortThatDoesNotOpenIsToldTwiceAndNothingIsFound) {
  m_folder.SetEnv("QRV_COM7", m_folder.File("no-such-port"));
  StoreLink("CommType=0\nComPortNum=7\n");
  Lines state = Search(15250);
  // Once for the controller probe, once for the protocol search.
  std::size_t told = 0;
  for (auto at = m_result.errorOutput.find(kCannotOpen); at != std::string::npos;
       at = m_result.errorOutput.find(kCannotOpen, at + 1)) {
    ++told;
  }
  EXPECT_EQ(told, 2u) << m_result.errorOutput;
  EXPECT_EQ(OutputTexts(state), Lines{kNotFound});
}

TEST_F(SearchQuorvin, AControllerOpensOnlyTheSerialModulesItsSlotsName) {
  struct Case {
    std::string slots;
    std::string table;
    Lines opened;
  };
  const Case cases[] = {
      // Words after the first 0 are not read.
      {"0x4041 0x0000 0x4042",
       "0405=Yes,Yes,KQ-S1,Ethernet,KQ-S1.dll\n4041=Yes,Yes,KQ-S2,BLX,KQ-S2.dll\n"
       "4042=Yes,Yes,KQ-S3,BLX,KQ-S3.dll\n",
       {"KQ-S1.dll,0405", "KQ-S2.dll,4041"}},
      // A slot word that is no serial communication module opens nothing.
      {"0x0200 0x4042",
       "0405=Yes,Yes,KQ-S1,Ethernet,KQ-S1.dll\n0200=Yes,Yes,KQ-S2,Ethernet,KQ-S2.dll\n"
       "4042=Yes,Yes,KQ-S3,BLX,KQ-S3.dll\n",
       {"KQ-S1.dll,0405", "KQ-S3.dll,4042"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slots);
    Kqsim sim({"--udp", "127.0.0.1:0", "--modbus-tcp", "127.0.0.1:0", "--profile",
               Kqsim::Profile("kq40-209.ini,modbus.reg.0x156A=" + c.slots)});
    UseDevices(sim);
    m_folder.WriteModuleTable(c.table);
    StoreLink("CommType=1\nIPAddress=7F000001\n");
    Lines state = Search(15251);
    EXPECT_EQ(Sorted(WithPrefix(state, "open=")), c.opened);
  }
}

TEST_F(SearchQuorvin, ThroughTheManagersEthernetDriver) {
  Kqsim sim({"--udp", "127.0.0.1:0", "--profile", Kqsim::Profile("kq40-209.ini"), "--profile",
             Kqsim::Profile("kq30-153.ini")});
  UseDevices(sim);
  const std::string socket = m_folder.File("run/talvex.sock");
  Manager manager(socket, {5});
  ASSERT_GT(manager.Port(), 0);
  StoreLink("CommType=2\nIPAddress=7F000001\nTalvexDrv=2\nTalvexDrvID=5\nTalvexInter=3\n");

  Lines state = Search(15251);
  EXPECT_EQ(Sorted(WithPrefix(state, "open=")), (Lines{"KQ-S1.dll,0405", "KQ-S2.dll,0200"}));
  EXPECT_EQ(Sorted(m_folder.StubLog()), (Lines{"KQ-S1 10900", "KQ-S2 10900"}));
  EXPECT_EQ(WithPrefix(state, "status1="), Lines{"Driver2"});
  EXPECT_EQ(WithPrefix(state, "status2="), Lines{"[Ethernet]"});
  EXPECT_TRUE(NoNotFoundRow(state));
}

TEST_F(SearchQuorvin, ManagerFailuresTellTheUserAndFindNothing) {
  struct Case {
    const char* name;
    bool managerRuns;
    std::string link;
    bool cannotOpen;  // message 503
  };
  const Case cases[] = {
      {"no manager", false, "TalvexDrvID=5\nTalvexInter=3\n", true},
      {"unknown driver", true, "TalvexDrvID=9\nTalvexInter=3\n", false},
      // What a search through a serial driver would exchange is unknown.
      {"serial driver", true, "TalvexDrvID=5\nTalvexInter=1\n", true},
  };
  Kqsim sim({"--udp", "127.0.0.1:0", "--profile", Kqsim::Profile("kq40-209.ini")});
  UseDevices(sim);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<Manager> manager;
    if (c.managerRuns) manager.emplace(m_folder.File("run/talvex.sock"), std::vector<int>{5});
    StoreLink("CommType=2\nIPAddress=7F000001\nTalvexDrv=2\n" + c.link);
    Lines state = Search(15251);
    EXPECT_TRUE(WithPrefix(state, "open=").empty());
    EXPECT_EQ(OutputTexts(state), Lines{kNotFound});
    EXPECT_EQ(m_result.errorOutput.find(kCannotOpen) != std::string::npos, c.cannotOpen)
        << m_result.errorOutput;
  }
}

// The module library of the build, when there is one: after the host's
// search it searches again itself, on the link the host handed to the
// communication libraries.
TEST_F(SearchQuorvin, TheKq40ModuleSearchesOnTheHostsLink) {
  if (!AddBuiltModule(m_folder, "KQ-40")) GTEST_SKIP() << "no KQ-40 module in this build";
  m_folder.WriteModuleTable("0405=Yes,Yes,KQ-40,Ethernet,KQ-40.dll\n");
  const std::string frames = m_folder.File("frames.log");
  Kqsim sim({"--udp", "127.0.0.1:0", "--modbus-tcp", "127.0.0.1:0", "--log", frames, "--profile",
             Kqsim::Profile("kq40-209.ini")});
  UseDevices(sim);
  StoreLink("CommType=1\nIPAddress=7F000001\n");

  Lines state = Search(15251, "quorvin_kq40_after_search.png");
  EXPECT_EQ(WithPrefix(state, "open="), Lines{"KQ-40.dll,0405"});
  EXPECT_EQ(WithPrefix(state, "tree="), Lines{"Ethernet/KQ-40"});
  // The host's search has transaction id 0; the module numbers its own.
  int hostSearches = 0;
  int moduleRequests = 0;
  std::stringstream log(ReadFile(frames));
  for (std::string line; std::getline(log, line);) {
    if (line.find(" udp in ") == std::string::npos) continue;
    ++(line.find("txid 0x00000000") != std::string::npos ? hostSearches : moduleRequests);
  }
  EXPECT_EQ(hostSearches, 1);
  EXPECT_GE(moduleRequests, 1);
}

}  // namespace
}  // namespace qrv::host::testing

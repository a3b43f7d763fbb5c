// The KQ-40 module inside the real Quorvin against simulated devices of five
// firmware versions: the search opens the module, its view shows the
// devices, a double click on each reads the blocks of that firmware and
// opens the sheet with that firmware's pages, OK and Cancel with nothing
// changed write nothing, and a locked device keeps the sheet on the
// Overview (the Security page excepted).
#include <gtest/gtest.h>
#include <wx/defs.h>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>

#include "support/link_fixture.h"

namespace qrv::host::testing {
namespace {

using Lines = std::vector<std::string>;

constexpr int kSheet = 12321;     // the property sheet window
constexpr int kNotebook = 12320;  // its tabs
const std::string kApply = std::to_string(wxID_APPLY);

std::string Step(const std::string& step) { return "dialog " + std::to_string(kSheet) + " " + step; }
std::string Tab(int index) { return Step("tab " + std::to_string(kNotebook) + " " + std::to_string(index)); }

// What the devices logged: the blocks each one was asked for (keyed by the
// MAC in its reply header, bytes 10 to 15) and every write note.
struct DeviceFrames {
  std::map<std::string, Lines> reads;
  Lines writes;
};

DeviceFrames ReadFrameLog(const std::string& path) {
  DeviceFrames frames;
  std::istringstream log(ReadFile(path));
  for (std::string line; std::getline(log, line);) {
    const auto bar = line.find(" | ");
    const auto bytes = line.find("] ");
    if (bar == std::string::npos || bytes == std::string::npos) continue;
    const std::string note = line.substr(bar + 3);
    if (note.rfind("write", 0) == 0) frames.writes.push_back(note);
    if (note.rfind("read block ", 0) != 0) continue;
    const std::string hex = line.substr(bytes + 2, bar - bytes - 2);
    if (hex.size() < 3 * 16) continue;
    frames.reads[hex.substr(3 * 10, 17)].push_back(note.substr(11));
  }
  return frames;
}

class Kq40Quorvin : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!AddBuiltModule(m_folder, "KQ-40")) GTEST_SKIP() << "no KQ-40 module in this build";
    m_folder.WriteModuleTable("0405=Yes,Yes,KQ-40,Ethernet,KQ-40.dll\n");
    m_folder.SetEnv("QRV_MODBUS_TIMEOUT_MS", "300");
    m_folder.SetEnv("QRV_TCP_CONNECT_TIMEOUT_MS", "500");
    m_folder.SetEnv("QRV_MANAGER_SOCKET", m_folder.File("run/talvex.sock"));
  }

  // The devices of these profiles on one loopback port; the program's link
  // is UDP to 127.0.0.1 (or the broadcast, for Search).
  void StartDevices(const std::string& bind, const Lines& profiles) {
    std::vector<std::string> args{"--udp", bind + ":0", "--log", FrameLogPath()};
    for (const std::string& p : profiles) {
      args.push_back("--profile");
      args.push_back(Kqsim::Profile(p));
    }
    m_sim.emplace(args);
    ASSERT_FALSE(m_sim->ReadyLine().empty()) << "kqsim did not start";
    m_folder.SetEnv("QRV_CONFIG_PORT", m_sim->Port("udp"));
    WriteFile(QrvIni(m_folder), "[CommConf]\nCommType=1\nIPAddress=7F000001\n");
  }

  std::string FrameLogPath() const { return m_folder.File("frames.log"); }

  void Run(const Lines& script) {
    const RunResult result = m_folder.Run({}, script);
    EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
    // A step that found no sheet or no usable control says so here.
    EXPECT_EQ(result.errorOutput.find("step failed"), std::string::npos) << result.errorOutput;
    EXPECT_EQ(result.errorOutput.find("view-dclick"), std::string::npos) << result.errorOutput;
  }

  std::map<std::string, std::string> Dump(const std::string& name) {
    return ReadKeyValues(m_folder, name);
  }

  ProgramFolder m_folder;
  std::optional<Kqsim> m_sim;
};

struct Device {
  std::string profile;
  std::string name, ip, firmware, mac;
  Lines blocks;
  std::string tabs;
  bool ok;  // close the sheet with OK (applies every page shown), else Cancel
};

const Device kDevices[] = {
    {"kq40-190.ini,ip=127.0.0.2", "KQ40-0190", "127.0.0.2", "1.90", "00 18 23 40 01 90",
     {"0", "1", "2", "3", "4", "5", "6"},
     "Overview,Basic,Mail,Data Exchange,IP Filter,Static ARP Table,Security", false},
    {"kq40-205.ini,ip=127.0.0.3", "KQ40-0205", "127.0.0.3", "2.05", "00 18 23 40 02 05",
     {"0", "1", "2", "4", "5", "6", "32", "41"},
     "Overview,Basic,Mail,Data Exchange,RTU Mapping,IP Filter,Static ARP Table,Security", true},
    {"kq40-206.ini,ip=127.0.0.4", "KQ40-0206", "127.0.0.4", "2.06", "00 18 23 40 02 06",
     {"0", "1", "2", "4", "5", "6", "32", "41", "43"},
     "Overview,Basic,Mail,SNMP,Data Exchange,RTU Mapping,IP Filter,Static ARP Table,Security",
     true},
    {"kq40-209.ini,ip=127.0.0.5", "KQ40-0209", "127.0.0.5", "2.09", "00 18 23 40 02 09",
     {"0", "1", "2", "4", "5", "6", "32", "41", "43", "45", "46"},
     "Overview,Basic,Mail,SNMP,Data Exchange,MELSEC Protocol,RTU Mapping,IP Filter,"
     "Static ARP Table,Security",
     true},
    // Compact (subtype 0x22): the reduced page set.
    {"kq40-217-compact.ini,ip=127.0.0.6", "KQ40-0217", "127.0.0.6", "2.17", "00 18 23 40 02 17",
     {"0", "1", "2", "4", "5", "6", "32", "41", "43", "45", "46"},
     "Overview,Basic,Data Exchange,IP Filter,Static ARP Table,Security", false},
};

int TabCount(const std::string& tabs) {
  return 1 + static_cast<int>(std::count(tabs.begin(), tabs.end(), ','));
}

TEST_F(Kq40Quorvin, EachFirmwareReadsItsBlocksAndShowsItsPages) {
  Lines profiles;
  for (const Device& d : kDevices) profiles.push_back(d.profile);
  StartDevices("127.0.0.1", profiles);

  const std::string shots = ScreenshotFolder();
  Lines script{"command 15251", "screenshot " + shots + "/kq40_quorvin_node_view.png",
               "dump state"};
  for (std::size_t i = 0; i < std::size(kDevices); ++i) {
    const Device& d = kDevices[i];
    const std::string n = std::to_string(i);
    script.push_back(Step("dump opened-" + n));
    if (d.firmware == "2.09") script.push_back(Step("screenshot " + shots + "/kq40_quorvin_sheet_209.png"));
    // Every page once: each makes its window, none may mark itself modified.
    for (int tab = 1; tab < TabCount(d.tabs); ++tab) script.push_back(Tab(tab));
    script.push_back(Step("dump visited-" + n));
    script.push_back(Step(d.ok ? "click ok" : "click cancel"));
    script.push_back("view-dclick " + n);
  }
  // Where a sixth node would be: no node, no sheet, nothing read.
  script.push_back("view-dclick " + std::to_string(std::size(kDevices)));
  script.push_back("quit");
  Run(script);

  const Lines state = m_folder.ReadLines("state");
  EXPECT_EQ(WithPrefix(state, "open="), Lines{"KQ-40.dll,0405"});
  EXPECT_EQ(WithPrefix(state, "active="), Lines{"KQ-40"});

  const DeviceFrames frames = ReadFrameLog(FrameLogPath());
  for (std::size_t i = 0; i < std::size(kDevices); ++i) {
    const Device& d = kDevices[i];
    SCOPED_TRACE(d.name);
    auto opened = Dump("opened-" + std::to_string(i));
    EXPECT_EQ(opened["caption"], d.name);
    EXPECT_EQ(opened[std::to_string(kNotebook) + ".tabs"], d.tabs);
    EXPECT_EQ(opened[std::to_string(kNotebook) + ".selection"], "0");
    // The Overview shows the node that was clicked.
    EXPECT_EQ(opened["1000.value"], "KQ-40");
    EXPECT_EQ(opened["1006.value"], d.ip);
    EXPECT_EQ(opened["1003.value"], d.firmware);
    EXPECT_EQ(opened[kApply + ".enabled"], "0");

    auto visited = Dump("visited-" + std::to_string(i));
    EXPECT_EQ(visited[std::to_string(kNotebook) + ".selection"], std::to_string(TabCount(d.tabs) - 1));
    EXPECT_EQ(visited[kApply + ".enabled"], "0");

    auto reads = frames.reads.find(d.mac);
    ASSERT_NE(reads, frames.reads.end());
    EXPECT_EQ(reads->second, d.blocks);
  }
  EXPECT_EQ(frames.reads.size(), std::size(kDevices));
  // Nothing was changed, so neither OK nor Cancel wrote a block.
  EXPECT_EQ(frames.writes, Lines{});
}

TEST_F(Kq40Quorvin, ALockedDeviceKeepsTheSheetOnTheOverviewAndSecurity) {
  StartDevices("127.0.0.1", {"kq40-209.ini,ip=127.0.0.5,password=1234"});
  const int security = 9;  // the last of 2.09's ten pages
  Run({"command 15251", Step("dump opened"), Tab(1), Step("dump basic"), Tab(security),
       Step("dump security"), Tab(4), Step("dump data-exchange"), Tab(0), Step("dump overview"),
       Step("click cancel"), "view-dclick 0", "quit"});

  const std::string selection = std::to_string(kNotebook) + ".selection";
  struct Expect {
    const char* dump;
    int shown;
  };
  // Basic and Data Exchange refuse, from the Overview and from Security alike.
  for (const Expect& e : {Expect{"opened", 0}, Expect{"basic", 0}, Expect{"security", security},
                          Expect{"data-exchange", security}, Expect{"overview", 0}}) {
    SCOPED_TRACE(e.dump);
    EXPECT_EQ(Dump(e.dump)[selection], std::to_string(e.shown));
  }
  EXPECT_EQ(Dump("opened")[std::to_string(kNotebook) + ".tabs"], kDevices[3].tabs);
  EXPECT_EQ(ReadFrameLog(FrameLogPath()).writes, Lines{});
}

// The plain Search stores the broadcast address; the module then reaches the
// device through it as well.
TEST_F(Kq40Quorvin, AfterSearchByBroadcastTheSheetOpens) {
  if (!InTestNetworkNamespace()) GTEST_SKIP() << "broadcasts only inside the test network namespace";
  StartDevices("0.0.0.0", {kDevices[1].profile});
  Run({"command 15250", Step("dump opened"), Step("click cancel"), "view-dclick 0", "quit"});
  EXPECT_EQ(Dump("opened")[std::to_string(kNotebook) + ".tabs"], kDevices[1].tabs);
  const DeviceFrames frames = ReadFrameLog(FrameLogPath());
  ASSERT_EQ(frames.reads.count(kDevices[1].mac), 1u);
  EXPECT_EQ(frames.reads.at(kDevices[1].mac), kDevices[1].blocks);
}

}  // namespace
}  // namespace qrv::host::testing

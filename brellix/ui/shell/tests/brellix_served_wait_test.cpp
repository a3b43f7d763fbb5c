// The windows stay served while a transfer waits on a module that does not
// answer and no progress window is up: Module Information's reads through
// the manager go to a silent peer of the test's own, and all the while the
// program's event queue is served (a queued event waits well under the two
// seconds a user notices), while the reads still take their whole waits.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "support/program_sim.h"

namespace {

using namespace blxprog;
namespace fs = std::filesystem;

// A UDP socket on loopback that takes every datagram and answers none.
class SilentPeer {
 public:
  SilentPeer() {
    m_socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_socket, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t size = sizeof a;
    ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&a), &size);
    m_port = ntohs(a.sin_port);
    timeval wait{0, 100000};
    ::setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    m_thread = std::thread([this] {
      std::uint8_t buffer[2048];
      while (!m_stop)
        if (::recv(m_socket, buffer, sizeof buffer, 0) > 0) ++m_asked;
    });
  }
  ~SilentPeer() {
    m_stop = true;
    m_thread.join();
    ::close(m_socket);
  }
  SilentPeer(const SilentPeer&) = delete;
  SilentPeer& operator=(const SilentPeer&) = delete;
  int Port() const { return m_port; }
  int Asked() const { return m_asked; }

 private:
  int m_socket = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_asked{0};
  std::thread m_thread;
};

// "served=3 longest=120 for=900" as numbers by name.
std::map<std::string, long> ProbeReport(const Lines& lines) {
  std::map<std::string, long> values;
  std::istringstream in(lines.empty() ? std::string() : lines.front());
  for (std::string word; in >> word;) {
    const std::size_t equals = word.find('=');
    if (equals != std::string::npos) values[word.substr(0, equals)] = std::atol(word.c_str() + equals + 1);
  }
  return values;
}

// The controller tool's Orunel project (module at rack 1 slot 2) whose link
// leads through qrvmanager's driver 3 to the peer, each reply awaited
// 1500 ms, two polls a read. Returns the tool's start line.
Lines WriteOrunelProject(Folder& folder, int udpPort) {
  fs::create_directories(folder.File("cli/Config"));
  fs::create_directories(folder.File("projects"));
  const RunResult made = folder.Blxcli(
      {"--program-folder", folder.File("cli"), "new", "family", "1", "comm-settings", "DriverID=3", "IPAddr=2130706433",
       "IPPort=" + std::to_string(udpPort), "SlaveID=1", "AutoRetry=2", "Timeout=1500", "add", "module", "place",
       "module", "0", "1", "2", "save", folder.File("projects/Line.blx")});
  EXPECT_EQ(made.exitCode, 0) << made.errors;
  return OrunelToolStart(folder, "Line", udpPort);
}

TEST(BrellixServedWait, ModuleInformationServesTheQueueWhileTheModuleIsSilent) {
  SilentPeer peer;
  Folder folder;
  ManagerRoute manager(folder);
  ASSERT_TRUE(manager.Ready());
  const Lines start = WriteOrunelProject(folder, peer.Port());
  RunResult run = folder.Brellix(
      start, {"answer windows", "post 10078", "waitdialog 130", "queueprobe start", "winpress 1", "waitdialog 141",
              "queueprobe " + folder.File("probe"), "windump info", "winpress 1", "waitdialog none", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // The firmware read and the status read both reached the peer, and
  // waited their replies out: two reads of two polls of 1500 ms.
  EXPECT_GE(peer.Asked(), 2);
  const Lines report = folder.Read("probe");
  ASSERT_EQ(report.size(), 1u) << run.errors;
  const std::map<std::string, long> probe = ProbeReport(report);
  EXPECT_GE(probe.count("for") ? probe.at("for") : 0, 5000) << report[0];
  EXPECT_GT(probe.count("served") ? probe.at("served") : 0, 10) << report[0];
  EXPECT_LT(probe.count("longest") ? probe.at("longest") : 99999, 2000) << report[0];
  // The reads failed: no firmware shown.
  EXPECT_EQ(folder.WithPrefix("info", "2250 "), Lines{"label shown enabled "}) << run.errors;
  KeepPicture(folder, "info.png", "brellix_module_information_silent.png");
}

}  // namespace

// A KQ-40 search while another host keeps sending datagrams to the socket
// the search listens on: the search ends by its own deadline whatever
// arrives, and says it found nothing. The flooding host is the test's own
// peer on loopback; the program starts as another tool starts it, with the
// module's search at once.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstdio>
#include <chrono>
#include <set>
#include <thread>

#include "automation/ui/x_window_stack.h"
#include "common/ui/tests/support/outside_client.h"
#include "common/ui/tests/support/window_manager.h"
#include "support/link_fixture.h"

namespace qrv::host::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Answers the first datagram it receives with a foreign datagram every
// 50 ms, to where that one came from, until stopped; or stays silent.
class FloodingHost {
 public:
  explicit FloodingHost(bool flood) : m_flood(flood) {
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
    m_thread = std::thread([this] { Run(); });
  }
  ~FloodingHost() {
    m_stop = true;
    m_thread.join();
    ::close(m_socket);
  }
  int Port() const { return m_port; }
  bool Asked() const { return m_asked; }
  Clock::time_point FirstRequest() const { return m_first; }
  int Sent() const { return m_sent; }

 private:
  void Run() {
    sockaddr_in from{};
    std::uint8_t buffer[2048];
    while (!m_stop && !m_asked) {
      socklen_t size = sizeof from;
      if (::recvfrom(m_socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &size) > 0) {
        m_first = Clock::now();
        m_asked = true;
      }
    }
    // A reply of another request: the search's own bytes, each one turned.
    std::uint8_t foreign[64];
    for (std::size_t i = 0; i < sizeof foreign; ++i) foreign[i] = static_cast<std::uint8_t>(0xA5 ^ i);
    while (!m_stop) {
      if (m_flood && ::sendto(m_socket, foreign, sizeof foreign, 0, reinterpret_cast<sockaddr*>(&from), sizeof from) > 0) ++m_sent;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      // What the program sends meanwhile is read and dropped.
      while (::recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
      }
    }
  }

  const bool m_flood;
  int m_socket = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false}, m_asked{false};
  std::atomic<int> m_sent{0};
  Clock::time_point m_first;
  std::thread m_thread;
};

// Whether the process has ended (a zombie until it is collected).
bool Ended(pid_t pid) {
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t paren = stat.rfind(')');
  return stat.empty() || (paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] == 'Z');
}

// Under the memory checker a start takes minutes and each step far longer.
bool SlowedByMemoryChecker() {
  const char* wrapper = std::getenv("QRV_PROGRAM_WRAPPER");
  return wrapper && *wrapper;
}

double SecondsSince(Clock::time_point from) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - from).count() / 1000.0;
}

struct FloodCase {
  const char* name;
  bool flood;         // else the peer stays silent: each pass waits its time-out
  bool closeAsked;    // the main window's close asked during the search
  int replyMs;        // a pass's wait; 0: the program folder's short one
};

const FloodCase kFloodCases[] = {
    {"flood", true, false, 0},
};
// A close asked (the main window's close button) during a tool start's
// search: the program stayed up after the search and its box, for the main
// window, disabled under the progress window, dropped the request. The
// search waits the modules' own 2 s a pass here: with the short wait of
// the program folder it was over within two seconds, before the test's own
// steps on a loaded machine had clicked, and the click then fell on a main
// window under the closing box, whose close the window manager does not ask.
const FloodCase kCloseCases[] = {
    {"close_asked_during_the_search", false, true, 2000},
};

class SearchFloodQuorvin : public ::testing::TestWithParam<FloodCase> {};

// The tool's start searches at once; its box "KQ-40" ends the search (nothing
// found). Five passes of a 2 s time-out at most, whatever arrives. A close
// asked meanwhile is done once the search and its box have ended: the script
// has no line that ends the program.
TEST_P(SearchFloodQuorvin, TheSearchEndsByItsDeadlineAndACloseAskedIsDoneThen) {
  const FloodCase& c = GetParam();
  qrv::test::WindowManager manager;
  if (!manager.Running()) GTEST_SKIP() << "no window manager: openbox and xprop are needed on the test's display";
  ProgramFolder folder;
  if (!AddBuiltModule(folder, "KQ-40")) GTEST_SKIP() << "KQ-40 is not built";
  folder.WriteModuleTable("0405=Yes,Yes,KQ-40,Ethernet,KQ-40.dll\n");
  FloodingHost host(c.flood);
  folder.SetEnv("QRV_CONFIG_PORT", std::to_string(host.Port()));
  if (c.replyMs > 0) folder.SetEnv("QRV_CONFIG_REPLY_MS", std::to_string(c.replyMs));
  const int waitSeconds = SlowedByMemoryChecker() ? 600 : 60;
  if (!SlowedByMemoryChecker()) folder.SetTimeLimit(120);
  const pid_t pid = folder.Start({"1033 0 1 127.0.0.1 0405"}, {}, c.name);
  std::string asked;
  if (c.closeAsked) {
    const qrv::test::BoxAndOwner progress = qrv::test::WaitForOwnedWindow("Processing", waitSeconds);
    ASSERT_FALSE(progress.box.empty()) << folder.Wait(pid, c.name).errorOutput;
    asked = qrv::test::ClickCloseButton(progress.owner);
    // The close must have been asked of a search still running, not of
    // the main window under the box that ends it.
    const bool searching = qrv::test::StillManaged(progress.box);
    qrv::test::WindowPicture(progress.box, ScreenshotFolder() + "/quorvin_search_progress.png");
    ASSERT_TRUE(searching) << "the search had ended before the close was asked: " << asked
                           << folder.Wait(pid, c.name).errorOutput;
  }
  const qrv::test::BoxAndOwner box = qrv::test::WaitForOwnedWindow("KQ-40", waitSeconds);
  const double searched = SecondsSince(host.FirstRequest());
  const bool stillUp = !Ended(pid);
  // What the screen showed instead, for the report.
  std::string shown;
  if (box.box.empty()) {
    for (const auto& w : xstack::StackedWindows()) shown += w.id + " \"" + w.title + "\" owner " + w.owner + "\n";
  }
  if (!box.box.empty()) qrv::test::WindowPicture(box.box, ScreenshotFolder() + "/quorvin_search_" + std::string(c.name) + ".png");
  // The box given the keyboard first: a click on the main window's title bar
  // leaves the keyboard there, where Return would be lost.
  if (!box.box.empty()) xstack::CommandOutput("xdotool windowactivate --sync " + box.box + " 2>&1");
  qrv::test::TypeKeys("Return");
  Clock::time_point boxGone = Clock::now();
  if (!c.closeAsked) {
    // File > Exit from the keyboard ends the program.
    if (!qrv::test::PopUpWithKeys("F10", 3).empty()) qrv::test::TypeKeys("Up Return");
  }
  const RunResult result = folder.Wait(pid, c.name);
  const double ended = SecondsSince(boxGone);
  ASSERT_TRUE(host.Asked()) << result.errorOutput;
  ASSERT_FALSE(box.box.empty()) << "the search never ended; shown:\n" << shown << result.errorOutput;
  // Under the memory checker the passes keep their time, the work between them not.
  // Five passes of their wait, and the test's own polling on a loaded machine.
  const double deadline = std::max(12.0, 5 * c.replyMs / 1000.0 + 6.0);
  EXPECT_LT(searched, SlowedByMemoryChecker() ? 60.0 : deadline) << host.Sent() << " datagrams sent";
  if (c.flood) {
    EXPECT_GT(host.Sent(), 10) << "the flood did not run";
  }
  EXPECT_TRUE(stillUp) << "the program ended before the search";
  EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
  if (c.closeAsked) {
    EXPECT_LT(ended, SlowedByMemoryChecker() ? 120.0 : 10.0) << "the close asked during the search was not done: " << asked << result.errorOutput;
  }
}

INSTANTIATE_TEST_SUITE_P(Peers, SearchFloodQuorvin, ::testing::ValuesIn(kFloodCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(CloseAsked, SearchFloodQuorvin, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qrv::host::testing

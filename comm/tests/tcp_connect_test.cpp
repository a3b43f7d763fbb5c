// A TCP connect opened in steps, so that its caller can serve its windows
// while a device that does not answer holds it: the same outcomes and
// reasons as a connect in one wait (connected, refused, timed out), and the
// wait ends at its deadline.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "comm/comm_log.h"
#include "comm/io/sockets.h"
#include "comm/ravlink.h"
#include "support/loopback_listener.h"
#include "support/unanswered_listener.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> g_logged;
void Keep(const std::string& line) { g_logged.push_back(line); }

long MsSince(Clock::time_point start) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// A port nobody listens on: a listener's, closed again.
int ClosedPort() {
  commtest::LoopbackListener gone;
  return gone.Port();
}

TEST(TcpConnectInSteps, OutcomesAndReasonsAreThoseOfTheConnectInOneWait) {
  commtest::LoopbackListener listening;
  commtest::UnansweredListener unanswered;
  const int refused = ClosedPort();
  struct Case {
    int port;
    bool connects;
    std::string reason;  // after "TCP connect to 127.0.0.1:<port>"
  };
  const Case cases[] = {
      {listening.Port(), true, ""},
      {refused, false, ": Connection refused"},
      {unanswered.Port(), false, ": timed out"},
  };
  for (const Case& c : cases) {
    const std::string target = "TCP connect to 127.0.0.1:" + std::to_string(c.port);
    std::string inOneWait, inSteps;
    const bool oneWait = comm::io::TcpLink::Connect(0x7F000001, c.port, 300, &inOneWait) != nullptr;
    auto link = comm::io::TcpLink::Begin(0x7F000001, c.port, &inSteps);
    bool steps = false;
    if (link) {
      int decided = 0;
      for (int slice = 0; slice < 6 && decided == 0; ++slice) decided = link->WaitConnectDecided(50);
      steps = link->FinishConnect(comm::io::ReplyWait::Ms(decided == 1 ? 300 : 1), 3000, &inSteps);
    }
    EXPECT_EQ(oneWait, c.connects) << c.port;
    EXPECT_EQ(steps, c.connects) << c.port;
    EXPECT_EQ(inOneWait, c.connects ? "" : target + c.reason);
    EXPECT_EQ(inSteps, c.connects ? "" : target + c.reason);
  }
}

TEST(TcpConnectInSteps, RavlinksStepsOpenAsOpenSocketDoesAndLogTheSameReasons) {
  comm::SetLogSink(&Keep);
  commtest::LoopbackListener listening;
  commtest::UnansweredListener unanswered;
  const int refused = ClosedPort();
  setenv("QRV_TCP_CONNECT_TIMEOUT_MS", "400", 1);
  CRavlink ravlink;
  for (const int port : {listening.Port(), refused, unanswered.Port()}) {
    g_logged.clear();
    const int conn = ravlink.GetSocketConnNum();
    const int inOneCall = ravlink.OpenSocket(conn, CRavlink::kSocketTcp, 0x7F000001, port, 0);
    const std::vector<std::string> loggedInOneCall = g_logged;
    if (inOneCall == conn) ravlink.CloseSocket(conn);
    g_logged.clear();
    ASSERT_EQ(ravlink.BeginSocket(conn, CRavlink::kSocketTcp, 0x7F000001, port, 0), conn) << port;
    const Clock::time_point start = Clock::now();
    int decided = 0, slices = 0;
    while (decided == 0 && MsSince(start) < 400) {
      decided = ravlink.ConnectSelect(conn, 50);
      ++slices;
    }
    const int inSteps = ravlink.ConnectSocket(conn, comm::io::ReplyWait::Ms(decided == 1 ? 400 : 1));
    const long took = MsSince(start);
    EXPECT_EQ(inSteps, inOneCall) << port;
    EXPECT_EQ(g_logged, loggedInOneCall) << port;
    if (port == unanswered.Port()) {
      // Waited out in slices, and no longer than its time-out.
      EXPECT_EQ(inSteps, -1);
      EXPECT_GE(slices, 6);
      EXPECT_GE(took, 400);
      EXPECT_LT(took, 1000);
    }
    // A connection that did not open is gone; one that did is there.
    EXPECT_EQ(ravlink.ConnectSelect(conn, 0), inSteps == conn ? 1 : -1) << port;
    ravlink.CloseSocket(conn);
  }
  unsetenv("QRV_TCP_CONNECT_TIMEOUT_MS");
  comm::SetLogSink(nullptr);
}

}  // namespace

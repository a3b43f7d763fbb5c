// The project's TCP link opened on the process's link library: a device
// that takes no connection holds the connect for its whole time-out, and
// while progress wants serving the windows are served all that time; what
// the user is told of a link that does not open stays the same.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "brellix/core/link_ports.h"
#include "brellix/core/link_settings.h"
#include "brellix/core/recording_services.h"
#include "brellix/core/system_clock.h"
#include "comm/ravlink.h"
#include "comm/tests/support/loopback_listener.h"
#include "comm/tests/support/unanswered_listener.h"

namespace blxtest {
namespace {

using namespace blx;

struct Opened {
  int handle;
  long tookMs;
};

// A Kesto project on TCP to 127.0.0.1:port, its link opened as a command does.
Opened OpenKestoTcp(int port, ProgressSink& progress, RecordingNotifier& notifier) {
  CRavlink ravlink;
  SystemClock clock;
  RavlinkPorts ports(ravlink, clock, progress);
  RecordingShell shell;
  CommParam comm{};
  comm[kPLCSeries] = kKesto;
  comm[kCommType] = 1;
  comm[kIPAddr] = 0x7F000001;
  comm[kIPPort] = port;
  LinkSettings links(comm, shell, ports, notifier);
  const auto start = std::chrono::steady_clock::now();
  const int handle = links.OpenLink();
  const long took = static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
  links.CloseLink(handle);
  return {handle, took};
}

TEST(RavlinkPortsConnect, ADeviceThatTakesNoConnectionServesTheWindowsAllTheWait) {
  commtest::UnansweredListener unanswered;
  setenv("QRV_TCP_CONNECT_TIMEOUT_MS", "600", 1);
  RecordingProgress progress;
  progress.pumpIntervalMs = 50;
  RecordingNotifier notifier;
  const Opened opened = OpenKestoTcp(unanswered.Port(), progress, notifier);
  unsetenv("QRV_TCP_CONNECT_TIMEOUT_MS");
  EXPECT_EQ(opened.handle, -1);
  EXPECT_GE(opened.tookMs, 600);
  EXPECT_LT(opened.tookMs, 1500);
  EXPECT_GE(progress.pumps, 10);
  EXPECT_EQ(notifier.log, std::vector<std::string>{"message 30 127.0.0.1"});
}

TEST(RavlinkPortsConnect, ServedOrNotTheOutcomeIsTheSame) {
  commtest::LoopbackListener listening;
  commtest::UnansweredListener unanswered;
  int refused = 0;
  {
    commtest::LoopbackListener gone;
    refused = gone.Port();
  }
  setenv("QRV_TCP_CONNECT_TIMEOUT_MS", "300", 1);
  struct Case {
    int port;
    bool opens;
  };
  const Case cases[] = {{listening.Port(), true}, {refused, false}, {unanswered.Port(), false}};
  for (const Case& c : cases) {
    for (const int interval : {0, 50}) {
      RecordingProgress progress;
      progress.pumpIntervalMs = interval;
      RecordingNotifier notifier;
      const Opened opened = OpenKestoTcp(c.port, progress, notifier);
      EXPECT_EQ(opened.handle >= 0, c.opens) << c.port << " " << interval;
      EXPECT_EQ(notifier.log, c.opens ? std::vector<std::string>{} : std::vector<std::string>{"message 30 127.0.0.1"})
          << c.port << " " << interval;
    }
  }
  unsetenv("QRV_TCP_CONNECT_TIMEOUT_MS");
}

}  // namespace
}  // namespace blxtest

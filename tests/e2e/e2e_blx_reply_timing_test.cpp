// Every route on every link kind against a module that answers at once,
// late within one reply wait, late within AutoRetry's retries, or never,
// with the shipped link settings (Timeout 10, the shortest wait of 100 ms;
// AutoRetry 3). The manager route polls its reply AutoRetry times, each a
// whole wait: over UDP behind qrvmanager and on a serial line alike. The
// controller route gives each reply one wait and polls the module's
// transfer state AutoRetry times: its late case is a module that reports
// the frame done only at the last poll. blxsim plays the controller on
// loopback and on a pseudo-terminal seen as COM9.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/tests/support/recording_project.h"
#include "brellix/core/transfer/controller_route.h"
#include "brellix/core/transfer/manager_exchange.h"
#include "comm/ravlink.h"
#include "sim/blxsim/blx_faults.h"
#include "sim/blxsim/blx_profile.h"
#include "sim/blxsim/blx_sim.h"
#include "tests/e2e/manager_process.h"

namespace {

enum class Kind { kManagerUdp, kManagerSerial, kControllerTcp, kControllerRtu, kControllerAscii };
enum class Timing { kAtOnce, kWithinOneWait, kWithinTheRetries, kNever };

constexpr int kShippedTimeout = 10;
constexpr int kWait = 100;  // what Timeout 10 waits for a reply
constexpr int kAutoRetry = 3;
constexpr int kComPort = 9;

std::string KindName(Kind k) {
  switch (k) {
    case Kind::kManagerUdp: return "ManagerUdp";
    case Kind::kManagerSerial: return "ManagerSerialLine";
    case Kind::kControllerTcp: return "ControllerModbusTcp";
    case Kind::kControllerRtu: return "ControllerRtu";
    case Kind::kControllerAscii: return "ControllerAscii";
  }
  return "";
}

std::string TimingName(Timing t) {
  switch (t) {
    case Timing::kAtOnce: return "AtOnce";
    case Timing::kWithinOneWait: return "LateWithinOneWait";
    case Timing::kWithinTheRetries: return "LateWithinTheRetries";
    case Timing::kNever: return "Never";
  }
  return "";
}

bool ManagerRoute(Kind k) { return k == Kind::kManagerUdp || k == Kind::kManagerSerial; }
bool Serial(Kind k) { return k == Kind::kManagerSerial || k == Kind::kControllerRtu || k == Kind::kControllerAscii; }

std::string ProfileFolder() {
  const char* root = std::getenv("QRV_SOURCE_DIR");
  return std::string(root ? root : ".") + "/sim/blxsim/profiles";
}

std::string ProfileText(Kind k, Timing t) {
  std::ifstream in(ProfileFolder() + (ManagerRoute(k) ? "/orunel.ini" : "/kesto.ini"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The Orunel batch's line speaks ASCII, as the controller tool's cable does.
  if (k == Kind::kManagerSerial || k == Kind::kControllerAscii) {
    text.replace(text.find("serial = rtu"), 12, "serial = ascii");
  }
  // The controller route's retries: the frame done at the last state poll.
  if (!ManagerRoute(k) && t == Timing::kWithinTheRetries) {
    text.replace(text.find("ready_after = 2"), 15, "ready_after = " + std::to_string(kAutoRetry));
  }
  return text;
}

using Case = std::tuple<Kind, Timing>;

class ReplyTiming : public blxtest::RecordingProjectTest, public ::testing::WithParamInterface<Case> {
 protected:
  ReplyTiming() : RecordingProjectTest("blxtiming") {}
  void TearDown() override {
    if (m_handle >= 0) {
      if (Serial(m_kind)) m_link.CloseSerial(m_handle);
      else m_link.CloseSocket(m_handle);
    }
    m_manager.reset();
    if (m_sim) m_sim->stop();
    ::unsetenv("QRV_COM9");
    m_doc.reset();
    RecordingProjectTest::TearDown();
  }

  void Start(Kind kind, Timing timing) {
    m_kind = kind;
    blxsim::BlxSimOptions o;
    o.modbusTcp = kind == Kind::kControllerTcp;
    o.udp = kind == Kind::kManagerUdp;
    o.pty = Serial(kind);
    m_sim = std::make_unique<blxsim::BlxSim>(
        blxsim::parseProfile(ProfileText(kind, timing), ProfileFolder()), o);
    m_sim->start();
    if (o.pty) ::setenv("QRV_COM9", m_sim->ptyPath().c_str(), 1);
    m_sim->withController([&](blxsim::BlxController& c) {
      for (auto& m : c.modules()) {
        std::string error;
        if (timing == Timing::kWithinOneWait) error = blxsim::setFault(c.faultsOf(*m), "delay", "50");
        if (timing == Timing::kWithinTheRetries && ManagerRoute(kind)) {
          error = blxsim::setFault(c.faultsOf(*m), "delay", "150");
        }
        if (timing == Timing::kNever) error = blxsim::setFault(c.faultsOf(*m), "silent", "");
        ASSERT_EQ(error, "");
      }
    });
  }

  // The document's link as its opening makes it.
  void Open() {
    switch (m_kind) {
      case Kind::kManagerUdp:
        m_manager = std::make_unique<e2e::ManagerProcess>(m_dir);
        ASSERT_GT(m_manager->Port(), 0);
        m_handle = m_link.OpenSocket(m_link.GetSocketConnNum(), CRavlink::kSocketTcp, 0x7F000001, m_manager->Port(), 0);
        break;
      case Kind::kControllerTcp:
        m_handle = m_link.OpenSocket(m_link.GetSocketConnNum(), CRavlink::kSocketTcp, 0x7F000001,
                                     m_sim->modbusTcpPort(), 0);
        break;
      case Kind::kManagerSerial:
      case Kind::kControllerAscii:
        m_link.SetModbusMode(CRavlink::kModbusAscii);
        m_handle = m_link.OpenSerialEx(kComPort, 19200, 10);
        break;
      case Kind::kControllerRtu:
        m_link.SetModbusMode(CRavlink::kModbusRtu);
        m_handle = m_link.OpenSerialEx(kComPort, 19200, 10);
        break;
    }
    ASSERT_GE(m_handle, 0);
  }

  // One read of the module at rack 1, slot 2 (its firmware word), or one
  // window frame of extension 1's module (two bytes of its data area).
  bool Transfer() {
    if (ManagerRoute(m_kind)) {
      blx::ManagerRouteSettings s;
      s.driverId = 3;
      s.ipAddr = 0x7F000001;
      s.ipPort = m_kind == Kind::kManagerUdp ? m_sim->udpPort() : 0;
      s.autoRetry = kAutoRetry;
      s.timeoutMs = kShippedTimeout;
      blx::RavlinkManagerLink link(m_link);
      blx::ManagerExchange exchange(link, s, nullptr, nullptr);
      std::uint8_t word[2] = {};
      return exchange.Read({m_handle, 1, 1, 2}, 4, 0x101, 1, word) && (word[0] != 0 || word[1] != 0);
    }
    m_doc = NewDoc(Services());
    auto& c = m_doc->Parts().records.comm;
    c[blx::kCommType] = m_kind == Kind::kControllerTcp ? 1 : 0;
    c[blx::kAutoRetry] = kAutoRetry;
    c[blx::kTimeout] = m_timeout;
    c[blx::kTCPDelay] = 20;
    c[blx::kPLCSeries] = 0;
    blx::RavlinkControllerLink link(m_link);
    blx::ControllerRoute route(m_doc->TransferSide(), link);
    std::vector<std::uint8_t> image;
    return route.ReadChunked(m_handle, 1, 100, blx::WIN_READ_DATA, 0, 2, image) ==
           blx::ControllerRoute::Step::kDone;
  }

  Kind m_kind = Kind::kManagerUdp;
  int m_timeout = kShippedTimeout;  // the controller route's
  std::unique_ptr<blxsim::BlxSim> m_sim;
  std::unique_ptr<e2e::ManagerProcess> m_manager;
  std::unique_ptr<blx::CBrellixDoc> m_doc;
  CRavlink m_link;
  int m_handle = -1;
};

TEST_P(ReplyTiming, AReplyGetsItsWaitAndTheRetries) {
  const auto [kind, timing] = GetParam();
  Start(kind, timing);
  Open();
  const auto start = std::chrono::steady_clock::now();
  const bool done = Transfer();
  const auto spent =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(done, timing != Timing::kNever) << spent << " ms";
  if (timing == Timing::kNever) {
    // The manager route waits out every poll; the controller route's first
    // request gets its one wait (half a second on a serial line).
    EXPECT_GE(spent, (ManagerRoute(kind) ? kAutoRetry * kWait : Serial(kind) ? 500 : kWait) - 10);
    EXPECT_LT(spent, kAutoRetry * kWait + 1000);
  }
}

INSTANTIATE_TEST_SUITE_P(
    LinksAndTimings, ReplyTiming,
    ::testing::Combine(::testing::Values(Kind::kManagerUdp, Kind::kManagerSerial, Kind::kControllerTcp,
                                         Kind::kControllerRtu, Kind::kControllerAscii),
                       ::testing::Values(Timing::kAtOnce, Timing::kWithinOneWait, Timing::kWithinTheRetries,
                                         Timing::kNever)),
    [](const auto& info) {
      return KindName(std::get<0>(info.param)) + "_" + TimingName(std::get<1>(info.param));
    });

// A controller that stood still answers the probe 30 ms after its wait,
// and the next request, the list of extension words, right behind it: the
// late probe answer comes first and must not fail the list read, over
// Modbus TCP (another transaction id) and on a serial line (another
// function) alike.
class LateReply : public ReplyTiming {};

TEST_P(LateReply, DoesNotSpoilTheNextRequest) {
  const Kind kind = std::get<0>(GetParam());
  Start(kind, Timing::kAtOnce);
  Open();
  m_sim->withController([](blxsim::BlxController& c) {
    ASSERT_EQ(blxsim::setFault(c.faults, "stall", std::to_string(kWait + 30)), "");
    ASSERT_EQ(blxsim::setFault(c.faults, "count", "1"), "");
  });
  const int type = kind == Kind::kControllerTcp ? 1 : 0;

  const std::uint8_t probe[] = {0x00, 0x12, 0x00, 0x02};
  const std::uint8_t list[] = {0xC6, 0x08, 0x00, 0x08};
  std::uint8_t reply[256] = {};
  int length = 0, function = 0;
  ASSERT_GT(m_link.Request(type, m_handle, 1, 0x67, probe, 4), 0);
  EXPECT_EQ(m_link.Response(type, m_handle, &length, &function, reply, comm::io::ReplyWait::Ms(kWait)), -1);
  ASSERT_GT(m_link.Request(type, m_handle, 1, 3, list, 4), 0);
  ASSERT_EQ(m_link.Response(type, m_handle, &length, &function, reply, comm::io::ReplyWait::Ms(kWait)), 16);
  EXPECT_EQ(function, 3);
  EXPECT_EQ(reply[0], 0x40);  // extension 1's module word, 0x4041
  EXPECT_EQ(reply[1], 0x41);
}

INSTANTIATE_TEST_SUITE_P(ModbusLinks, LateReply,
                         ::testing::Combine(::testing::Values(Kind::kControllerTcp, Kind::kControllerRtu,
                                                              Kind::kControllerAscii),
                                            ::testing::Values(Timing::kAtOnce)),
                         [](const auto& info) { return KindName(std::get<0>(info.param)); });

// On a serial line a user's Timeout above the controller route's half
// second is the whole wait: Timeout 500 gives up on a controller 800 ms
// late after about half a second; Timeout 3000 reaches one 1.5 s late.
class LargerTimeout : public ReplyTiming {};

TEST_P(LargerTimeout, IsTheWholeWait) {
  const Kind kind = std::get<0>(GetParam());
  const struct {
    int timeout;
    int lateMs;
    bool done;
    int atLeastMs;
    int belowMs;
  } cases[] = {{500, 800, false, 490, 1000}, {3000, 1500, true, 1490, 3000}};
  for (const auto& c : cases) {
    SCOPED_TRACE("Timeout " + std::to_string(c.timeout));
    Start(kind, Timing::kAtOnce);
    Open();
    // The first request of the transfer, the window write, comes late.
    m_sim->withController([&](blxsim::BlxController& ctl) {
      for (auto& m : ctl.modules()) {
        ASSERT_EQ(blxsim::setFault(ctl.faultsOf(*m), "delay", std::to_string(c.lateMs)), "");
        ASSERT_EQ(blxsim::setFault(ctl.faultsOf(*m), "count", "1"), "");
      }
    });
    m_timeout = c.timeout;
    const auto start = std::chrono::steady_clock::now();
    const bool done = Transfer();
    const auto spent =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(done, c.done) << spent << " ms";
    EXPECT_GE(spent, c.atLeastMs);
    EXPECT_LT(spent, c.belowMs);
    m_link.CloseSerial(m_handle);
    m_handle = -1;
    m_sim->stop();
    m_sim.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(SerialLines, LargerTimeout,
                         ::testing::Combine(::testing::Values(Kind::kControllerRtu, Kind::kControllerAscii),
                                            ::testing::Values(Timing::kAtOnce)),
                         [](const auto& info) { return KindName(std::get<0>(info.param)); });

}  // namespace

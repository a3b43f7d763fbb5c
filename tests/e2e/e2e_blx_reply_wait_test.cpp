// The project's Timeout as the wait for every reply, on the controller route
// over Modbus TCP and over a serial line (blxsim on loopback and on a
// pseudo-terminal mapped as COM9), and in the serial setting detection
// against a controller that answers none of its trials. Each link is a fresh library object, so
// only what the route and the detection set can lengthen or shorten a wait.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/recording_services.h"
#include "brellix/core/tests/support/recording_project.h"
#include "brellix/core/transfer/controller_route.h"
#include "brellix/core/transfer/serial_setup.h"
#include "comm/ravlink.h"
#include "sim/blxsim/blx_faults.h"
#include "sim/blxsim/blx_profile.h"
#include "sim/blxsim/blx_sim.h"

namespace {

std::string Profile(const std::string& file) {
  const char* root = std::getenv("QRV_SOURCE_DIR");
  return std::string(root ? root : ".") + "/sim/blxsim/profiles/" + file;
}

long long MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

constexpr int kPosition = 100;  // extension 1
constexpr int kStation = 1;

class BlxReplyWait : public blxtest::RecordingProjectTest {
 protected:
  BlxReplyWait() : RecordingProjectTest("blxwait") {}
  void TearDown() override {
    if (m_sim) m_sim->stop();
    ::unsetenv("QRV_COM9");
    m_doc.reset();
    RecordingProjectTest::TearDown();
  }
  void StartSim(bool tcp) {
    blxsim::BlxSimOptions o;
    o.udp = false;
    o.modbusTcp = tcp;
    o.pty = !tcp;
    m_sim = std::make_unique<blxsim::BlxSim>(blxsim::loadProfileFile(Profile("kesto.ini")), o);
    m_sim->start();
    if (!tcp) ::setenv("QRV_COM9", m_sim->ptyPath().c_str(), 1);
  }
  // The fault on extension 1's module: "delay" with its milliseconds, or "silent".
  void Fault(const std::string& name, const std::string& argument) {
    m_sim->withController([&](blxsim::BlxController& c) {
      ASSERT_EQ(blxsim::setFault(c.faultsOf(*c.modules()[0]), name, argument), "");
    });
  }
  // A Kesto project with the link settings and Timeout; the link opened on
  // a library object of its own.
  int Open(bool tcp, int timeout) {
    m_doc = NewDoc(Services());
    auto& c = m_doc->Parts().records.comm;
    c[blx::kCommType] = tcp ? 1 : 0;
    c[blx::kAutoRetry] = 3;
    c[blx::kTimeout] = timeout;
    c[blx::kTCPDelay] = 20;
    c[blx::kPLCSeries] = 0;
    if (tcp) return m_link.OpenSocket(m_link.GetSocketConnNum(), CRavlink::kSocketTcp, 0x7F000001, m_sim->modbusTcpPort(), 0);
    m_link.SetModbusMode(2);
    return m_link.OpenSerialEx(9, 19200, 10);
  }

  std::unique_ptr<blxsim::BlxSim> m_sim;
  std::unique_ptr<blx::CBrellixDoc> m_doc;
  CRavlink m_link;
};

// A module that answers 1.5 s late is reached with Timeout 3000 (the
// library's own wait is 1 s).
TEST_F(BlxReplyWait, LateAnswerIsReachedWithinTimeout) {
  for (bool tcp : {true, false}) {
    SCOPED_TRACE(tcp ? "Modbus TCP" : "serial");
    StartSim(tcp);
    const int handle = Open(tcp, 3000);
    ASSERT_GE(handle, 0);
    Fault("delay", "1500");
    blx::RavlinkControllerLink link(m_link);
    blx::ControllerRoute route(m_doc->TransferSide(), link);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NE(route.ReadFirmwareVersionByPlc(handle, kStation, kPosition), 0xFFFF);
    EXPECT_GE(MillisecondsSince(start), 1400);
    EXPECT_TRUE(notifier.log.empty()) << notifier.log.front();
    if (tcp) m_link.CloseSocket(handle);
    else m_link.CloseSerial(handle);
    m_sim->stop();
    m_sim.reset();
  }
}

// A silent module costs the Timeout per reply, not the Timeout and the
// library's second: a TCP state write (its explicit wait, then the reply)
// and a serial read.
TEST_F(BlxReplyWait, SilentModuleCostsTheTimeout) {
  constexpr int kTimeout = 300;
  for (bool tcp : {true, false}) {
    SCOPED_TRACE(tcp ? "Modbus TCP" : "serial");
    StartSim(tcp);
    const int handle = Open(tcp, kTimeout);
    ASSERT_GE(handle, 0);
    Fault("silent", "");
    blx::RavlinkControllerLink link(m_link);
    blx::ControllerRoute route(m_doc->TransferSide(), link);
    const auto start = std::chrono::steady_clock::now();
    if (tcp) {
      EXPECT_FALSE(route.WriteControlRegisterByPlc(handle, kStation, kPosition));
    }
    else EXPECT_EQ(route.ReadFirmwareVersionByPlc(handle, kStation, kPosition), 0xFFFF);
    const long long spent = MillisecondsSince(start);
    EXPECT_GE(spent, kTimeout - 20);
    EXPECT_LT(spent, kTimeout + 400);
    if (tcp) m_link.CloseSocket(handle);
    m_sim->stop();
    m_sim.reset();
  }
}

// The detection's 60 trials against a controller that answers none of
// them take about 60 x Timeout (100 ms, the shortest the dialog offers).
TEST_F(BlxReplyWait, DetectionTakesSixtyTimeouts) {
  constexpr int kTimeout = 100;
  StartSim(false);
  m_sim->withController([](blxsim::BlxController& c) { ASSERT_EQ(blxsim::setFault(c.faults, "silent", ""), ""); });
  const int handle = Open(false, kTimeout);
  ASSERT_EQ(handle, 9);
  m_doc->Parts().records.comm[blx::kComPortNum] = 9;
  m_doc->Parts().records.comm[blx::kTransMode] = 1;
  blx::RavlinkSerialSetupLink link(m_link);
  blx::SerialSetup setup(m_doc->TransferSide(), link);
  int baud = 0, format = 0;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(setup.ScanSerialPorts(handle, baud, format));
  const long long spent = MillisecondsSince(start);
  EXPECT_GE(spent, 60 * kTimeout - 50);
  EXPECT_LT(spent, 2 * 60 * kTimeout + 1000);
  m_link.CloseSerial(handle);
}

}  // namespace

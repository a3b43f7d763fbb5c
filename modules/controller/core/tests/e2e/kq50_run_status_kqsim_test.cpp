// The run state read through CRavlink from kqsim's Modbus TCP endpoint on
// 127.0.0.1: input 0x0C30 of the controller's profile, changed while the
// simulator runs, and the Modbus mode the host had set kept.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>

#include "comm/ravlink.h"
#include "comm/tests/support/unanswered_listener.h"
#include "modules/framework/core/protocol/device_link.h"
#include "modules/controller/core/ravlink/ravlink_run_status_port.h"
#include "sim/kqsim/kq_sim.h"
#include "support/fakes.h"

namespace {

TEST(RunStatusOnKqsim, FollowsTheControllersInput) {
  kqsim::KqSimOptions o;
  o.udp = false;
  o.modbusTcp = true;
  o.modbusTcpPort = 0;
  kqsim::KqSim sim(o);
  sim.addDevice(kqsim::loadProfileFile(std::string(std::getenv("QRV_SOURCE_DIR")) +
                                           "/sim/kqsim/profiles/kq50.ini",
                                       {})
                    .at(0));
  sim.start();
  setenv("QRV_MODBUS_TCP_PORT", std::to_string(sim.modbusTcpPort()).c_str(), 1);

  CRavlink ravlink;
  ravlink.SetModbusMode(CRavlink::kModbusAscii);
  ctl::RavlinkRunStatusPort port(ravlink);
  fwtest::FakeProgress sink;
  EXPECT_EQ(ctl::ReadPlcRunStatus(port, fw::kLinkEthernet, 0x7F000001, sink), ctl::RunStatus::Stopped);
  sim.withDevice(0, [](kqsim::SimulatedDevice& d) { d.modbus.inputs[0x0C30] = true; });
  EXPECT_EQ(ctl::ReadPlcRunStatus(port, fw::kLinkEthernet, 0x7F000001, sink), ctl::RunStatus::Running);
  EXPECT_EQ(ravlink.GetModbusMode(), CRavlink::kModbusAscii);

  // Function 2 at 0x0C30 for one input, in the frame log.
  int asked = 0;
  for (const auto& e : sim.log().entries()) {
    const auto& b = e.bytes;
    if (e.incoming && e.transport == "modbus-tcp" && b.size() >= 12 && b[7] == 2) {
      EXPECT_EQ(b[8], 0x0C);
      EXPECT_EQ(b[9], 0x30);
      EXPECT_EQ(b[10], 0x00);
      EXPECT_EQ(b[11], 0x01);
      ++asked;
    }
  }
  EXPECT_EQ(asked, 2);
  sim.stop();
  unsetenv("QRV_MODBUS_TCP_PORT");
  // No controller: the state is unknown, not "stopped".
  setenv("QRV_TCP_CONNECT_TIMEOUT_MS", "300", 1);
  EXPECT_EQ(ctl::ReadPlcRunStatus(port, fw::kLinkEthernet, 0x7F000001, sink), ctl::RunStatus::Unreadable);
}

// A controller whose address takes no connection: the connect waits its
// whole time-out on the window's thread, which serves the windows all the
// while, and the state is unknown when it ends.
TEST(RunStatusOnKqsim, TheConnectToAnAddressThatDoesNotAnswerServesTheWindows) {
  commtest::UnansweredListener unanswered;
  setenv("QRV_MODBUS_TCP_PORT", std::to_string(unanswered.Port()).c_str(), 1);
  setenv("QRV_TCP_CONNECT_TIMEOUT_MS", "600", 1);
  CRavlink ravlink;
  ctl::RavlinkRunStatusPort port(ravlink);
  fwtest::FakeProgress sink;
  sink.pumpIntervalMs = 50;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ctl::ReadPlcRunStatus(port, fw::kLinkEthernet, 0x7F000001, sink), ctl::RunStatus::Unreadable);
  const auto took =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  unsetenv("QRV_MODBUS_TCP_PORT");
  unsetenv("QRV_TCP_CONNECT_TIMEOUT_MS");
  EXPECT_GE(took, 600);
  EXPECT_LT(took, 1500);
  EXPECT_GE(sink.serves, 10);
}

}  // namespace

// KQ-60 inside the real Quorvin against controllers of firmware 1.50 and
// 1.60: the IP search opens the module, each double click reads that
// firmware's blocks and shows five or six tabs.
#include <gtest/gtest.h>

#include "support/module_fixture.h"

namespace qrv::host::testing {
namespace {

constexpr int kNotebook = 12320;

using Kq60Quorvin = ModuleInQuorvin;

TEST_P(Kq60Quorvin, FirmwareDecidesBlocksAndTabs) {
  StartDevices({"kq60-150.ini,ip=127.0.0.2", "kq60-160.ini,ip=127.0.0.3"});
  Run({"command 15251", "dump state", SheetStep("dump opened-0"), SheetStep("click cancel"), "view-dclick 0",
       SheetStep("dump opened-1"), SheetStep("click cancel"), "view-dclick 1", "quit"});
  EXPECT_EQ(WithPrefix(m_folder.ReadLines("state"), "open="), Lines{"KQ-60.dll,0015"});
  const std::string tabs = std::to_string(kNotebook) + ".tabs";
  EXPECT_EQ(Dump("opened-0")[tabs], "Overview,Basic,Data Exchange,IP Filter,Security");
  EXPECT_EQ(Dump("opened-0")["1000.value"], "KQ-60");
  EXPECT_EQ(Dump("opened-1")[tabs], "Overview,Basic,Data Exchange,RTU Mapping,IP Filter,Security");
  const FrameLog frames = Frames();
  ASSERT_EQ(frames.reads.count("00 18 23 60 01 50"), 1u);
  ASSERT_EQ(frames.reads.count("00 18 23 60 01 60"), 1u);
  EXPECT_EQ(frames.reads.at("00 18 23 60 01 50"), (Lines{"0", "6", "32"}));
  EXPECT_EQ(frames.reads.at("00 18 23 60 01 60"), (Lines{"0", "6", "32", "41"}));
  EXPECT_EQ(frames.writes, 0);
}

INSTANTIATE_TEST_SUITE_P(KQ60, Kq60Quorvin, ::testing::Values(ModuleUnderTest{"KQ-60", "0015"}));

}  // namespace
}  // namespace qrv::host::testing

namespace qrv::host::testing {
namespace {

// Over a kqsim pseudo-terminal as COM port 7: the host's probe names the
// controller, the module finds it by the identity search and reads its
// blocks through the controller's registers (function 36 in the log).
TEST_P(Kq60Quorvin, SerialLinkReadsThroughTheControllersRegisters) {
  StartDevices({"kq60-150.ini,pty"});
  const std::string pty = m_sim->Ready("pty");
  ASSERT_FALSE(pty.empty());
  m_folder.SetEnv("QRV_COM7", pty);
  m_folder.SetEnv("QRV_SERIAL_WAIT_MS", "100");
  WriteFile(QrvIni(m_folder),
            "[CommConf]\nCommType=0\nComPortNum=7\nDataLen=8\nParity=0\nStopBits=1\n"
            "BaudRate=19200\nStationAddr=1\nModbusMode=1\n");
  Run({"command 15250", "dump state", SheetStep("dump opened"), SheetStep("click cancel"), "view-dclick 0", "quit"});
  EXPECT_EQ(WithPrefix(m_folder.ReadLines("state"), "open="), Lines{"KQ-60.dll,0015"});
  EXPECT_EQ(Dump("opened")[std::to_string(kNotebook) + ".tabs"],
            "Overview,Basic,Data Exchange,IP Filter,Security");
  EXPECT_EQ(Dump("opened")["caption"], "KQ60-0150");
  const std::string log = ReadFile(FrameLogPath());
  // Control-register transfers: station 1, function 0x24, unit 1, position 108, register 254.
  EXPECT_NE(log.find("01 24 01 00 6C 00 FE 00 03 00 03 10 00 00 20"), std::string::npos) << log;
}

}  // namespace
}  // namespace qrv::host::testing

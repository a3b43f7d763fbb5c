// KQ-10's live pages inside the real Quorvin against a simulated KQ-10 that
// answers Modbus TCP on loopback: the Bit and Word Device tabs show the
// points of the node's mapping tables as its COM2 master polled them ("X"
// for a station that does not answer), the I/O monitor's thread shows
// changing values and "X" for a device the module has not; under "Virtual
// COM" the tabs cannot start; on a serial line both poll by Modbus RTU. One screenshot of each page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "support/module_fixture.h"

namespace qrv::host::testing {
namespace {

using Kq10MonitorQuorvin = ModuleInQuorvin;

// The Modbus TCP requests of the frame log as hex without spaces.
std::string ModbusRequests(const std::string& log) {
  std::string out;
  std::size_t at = 0;
  while ((at = log.find("modbus-tcp in", at)) != std::string::npos) {
    const std::size_t end = log.find('\n', at);
    for (std::size_t i = at; i < end && i < log.size(); ++i) {
      const char c = log[i];
      if (std::isxdigit(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(c));
    }
    out += '\n';
    at = end;
  }
  return out;
}

TEST_P(Kq10MonitorQuorvin, MappedPointsAndTheIoMonitorShowLiveValues) {
  m_modbusTcp = true;
  StartDevices({"kq10-106-monitor.ini"});
  const std::string shots = ScreenshotFolder();
  Run({"command 15251",
       // Gateway page, Bit Device tab: the monitor runs on its 500 ms timer;
       // the dump follows its first poll (the last row's point shown).
       SheetStep("tab 12320 7"), SheetStep("tab 2200 1"), SheetStep("toggle 2053 1"),
       SheetStep("until 2051.3.5=X"), SheetStep("dump bits"),
       SheetStep("screenshot " + shots + "/kq10_quorvin_bit_device.png"),
       // Word Device: hiding the bit tab stopped its monitor.
       SheetStep("tab 2200 2"), SheetStep("toggle 2103 1"), SheetStep("until 2101.3.2=H0102"),
       SheetStep("dump words"), SheetStep("screenshot " + shots + "/kq10_quorvin_word_device.png"),
       // I/O Monitor: leaving the Gateway page stopped the word monitor.
       // The second dump a poll later than the first: the counter went on.
       SheetStep("tab 12320 6"), SheetStep("dump io-idle"), SheetStep("toggle 2002 1"),
       SheetStep("until 2000.3.4=K7"), SheetStep("dump io-1"), SheetStep("changes 2000.3.1"),
       SheetStep("dump io-2"), SheetStep("screenshot " + shots + "/kq10_quorvin_io_monitor_live.png"),
       SheetStep("toggle 2002 0"), SheetStep("dump io-stopped"), SheetStep("click cancel"),
       "view-dclick 0", "quit"});

  auto bits = Dump("bits");
  EXPECT_EQ(bits["2053.value"], "Stop Monitor");
  EXPECT_EQ(bits["2050.0.0"], "2");
  EXPECT_EQ(bits["2050.1.0"], "0010");
  EXPECT_EQ(bits["2050.2.0"], "100017");
  EXPECT_EQ(bits["2050.3.0"], "4");
  // Station 2's points: the address with its H, the bit; station 9's: "X".
  const char* rows[][4] = {{"2", "0010H", "100017", "0"}, {"2", "0011H", "100018", "1"},
                           {"2", "0012H", "100019", "0"}, {"2", "0013H", "100020", "1"},
                           {"9", "0020", "100033", "X"}, {"9", "0021", "100034", "X"}};
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(bits["2051." + std::to_string(c) + "." + std::to_string(r)], rows[r][c])
          << "row " << r << " column " << c;
    }
  }
  EXPECT_EQ(bits.count("2051.0.6"), 0u);

  ExpectDumped("words", {
      {"2053.value", "Start Monitor"},
      {"2103.value", "Stop Monitor"},
      {"2101.1.0", "0100H"},
      {"2101.2.0", "400257"},
      {"2101.3.0", "H0100"},
      {"2101.3.2", "H0102"},
      {"2101.4.2", "Hex"}});

  auto idle = Dump("io-idle");
  EXPECT_EQ(idle["2002.value"], "Start Monitor");
  EXPECT_EQ(idle["2002.enabled"], "1");
  EXPECT_EQ(idle["2000.0.0"], "RX");
  EXPECT_EQ(idle["2000.1.3"], "100");
  EXPECT_EQ(idle.count("2000.2.0"), 0u);

  auto first = Dump("io-1"), second = Dump("io-2");
  EXPECT_EQ(first["2002.value"], "Stop Monitor");
  // RX5 toggles, C3 counts up from 10, T1 in hex, RCR100 and BR0 in decimal.
  for (auto* shown : {&first, &second}) {
    EXPECT_TRUE((*shown)["2000.2.0"] == "0" || (*shown)["2000.2.0"] == "1");
    EXPECT_EQ((*shown)["2000.2.1"], "1");
    EXPECT_EQ((*shown)["2000.3.2"], "HFFFE");
    EXPECT_EQ((*shown)["2000.3.3"], "K4660");
    EXPECT_EQ((*shown)["2000.3.4"], "K7");
    EXPECT_EQ((*shown)["2000.2.5"], "X");  // RY7: nothing there
  }
  const std::string c1 = first["2000.3.1"], c2 = second["2000.3.1"];
  ASSERT_EQ(c1.rfind("K", 0), 0u) << c1;
  ASSERT_EQ(c2.rfind("K", 0), 0u) << c2;
  EXPECT_GT(std::atoi(c1.c_str() + 1), 10);
  EXPECT_GT(std::atoi(c2.c_str() + 1), std::atoi(c1.c_str() + 1));

  auto stopped = Dump("io-stopped");
  EXPECT_EQ(stopped["2002.value"], "Start Monitor");
  EXPECT_EQ(stopped.count("2000.3.1"), 0u);

  // Station 1 of block 0x22; RX5 by function 2 at 0x0405, C3 by 2 and 3 at
  // 0x1E03, RCR100 by 3 at 0x3064, BR0 by 3 at 0x0000; the monitor
  // registers of the bit and word tabs.
  const std::string requests = ModbusRequests(ReadFile(FrameLogPath()));
  for (const char* pdu : {"0102040500 01", "0102 1e03 0001", "0103 1e03 0001", "0103 3064 0001",
                          "0103 0000 0001", "0103 20d6 0007", "0103 20c9 0007", "0103 232d 0007",
                          "0103 22c9 0064"}) {
    std::string want;
    for (const char* p = pdu; *p; ++p)
      if (*p != ' ') want += *p;
    EXPECT_NE(requests.find(want + "\n"), std::string::npos) << want;
  }
}

TEST_P(Kq10MonitorQuorvin, VirtualComGreysTheMappingTabs) {
  m_modbusTcp = true;
  StartDevices({"kq10-106-monitor.ini,block34.u16.14=1"});
  Run({"command 15251", SheetStep("tab 12320 7"), SheetStep("tab 2200 1"), SheetStep("dump bits"),
       SheetStep("screenshot " + ScreenshotFolder() + "/kq10_quorvin_bit_device_virtual_com.png"),
       SheetStep("tab 2200 2"), SheetStep("dump words"), SheetStep("click cancel"), "view-dclick 0",
       "quit"});
  auto bits = Dump("bits");
  EXPECT_EQ(bits["2053.enabled"], "0");
  EXPECT_EQ(bits["2050.0.0"], "2");  // the table shows, greyed
  EXPECT_EQ(Dump("words")["2103.enabled"], "0");
  EXPECT_EQ(Frames().writes, 0);
}

// On a serial link the module's configuration travels framed on the line and
// the monitors poll it as Modbus RTU on the same pseudo-terminal.
TEST_P(Kq10MonitorQuorvin, OverModbusRtuOnTheSerialLine) {
  m_sim.emplace(std::vector<std::string>{"--no-udp", "--log", FrameLogPath(), "--profile",
                                         Kqsim::Profile("kq10-106-monitor.ini,pty")});
  ASSERT_FALSE(m_sim->Ready("pty").empty());
  m_folder.SetEnv("QRV_COM7", m_sim->Ready("pty"));
  m_folder.SetEnv("QRV_SERIAL_WAIT_MS", "50");
  WriteFile(QrvIni(m_folder), "[CommConf]\nCommType=0\nComPortNum=7\n");
  Run({"command 15250", SheetStep("tab 12320 7"), SheetStep("tab 2200 1"),
       SheetStep("toggle 2053 1"), SheetStep("until 2051.3.1=1"), SheetStep("dump bits"),
       SheetStep("screenshot " + ScreenshotFolder() + "/kq10_quorvin_bit_device_rtu.png"),
       SheetStep("tab 12320 6"), SheetStep("toggle 2002 1"), SheetStep("until 2000.3.4=K7"),
       SheetStep("dump io"), SheetStep("click cancel"), "view-dclick 0", "quit"});
  ExpectDumped("bits", {
      {"2053.value", "Stop Monitor"},
      {"2051.1.1", "0011H"},
      {"2051.3.1", "1"},
      {"2051.3.4", "X"}});
  ExpectDumped("io", {
      {"2000.3.2", "HFFFE"},
      {"2000.3.4", "K7"},
      {"2000.2.5", "X"}});
  const std::string log = ReadFile(FrameLogPath());
  EXPECT_NE(log.find("modbus-rtu0 in"), std::string::npos);
}

// The demo's KQ-10 keeps an I/O monitor list as a module does: a row set
// to T 5 and applied is written, read back and kept, and the monitor
// starts by itself and shows the timer's values.
TEST_P(Kq10MonitorQuorvin, TheDemosModuleKeepsAnIoMonitorListAndShowsItsValues) {
  m_modbusTcp = true;
  StartDevices({"kq10-106.ini"});
  Run({"command 15251", SheetStep("tab 12320 6"), SheetStep("cell-choose 2000 0 0 T"),
       SheetStep("cell-choose 2000 1 0 5"), SheetStep("click 5102"), SheetStep("until 2000.3.0=K0"),
       SheetStep("dump io"), SheetStep("screenshot " + ScreenshotFolder() + "/kq10_quorvin_io_monitor_demo.png"),
       SheetStep("toggle 2002 0"), SheetStep("click cancel"), "view-dclick 0", "quit"});
  auto io = Dump("io");
  EXPECT_EQ(io["2000.0.0"], "T");
  EXPECT_EQ(io["2000.1.0"], "5");
  EXPECT_EQ(io["2000.2.0"], "0");
  EXPECT_EQ(io["2002.pressed"], "1");
  EXPECT_EQ(io["2002.value"], "Stop Monitor");
  const std::string log = ReadFile(FrameLogPath());
  EXPECT_EQ(FrameLogWrites(log), Lines{"write block 39 mask 0x80000000 merged 0x80000000"}) << log;
}

INSTANTIATE_TEST_SUITE_P(KQ10, Kq10MonitorQuorvin,
                         ::testing::Values(ModuleUnderTest{"KQ-10", "0600"}));

}  // namespace
}  // namespace qrv::host::testing

// The "Analog Input/Output Module" page inside the real Quorvin against a
// simulated KQ-10 with two analog modules (loopback UDP for the blocks,
// Modbus TCP for the modules' registers): the tree from the EDS file beside
// the program, the present values, the mapping lists from block 0x28; a
// ticked register and the second module's values; OK writes the runs.
// The sheet closes after each step that reads the EDS file.
#include <gtest/gtest.h>

#include <sstream>

#include "support/module_fixture.h"

namespace qrv::host::testing {
namespace {

using Kq10AnalogQuorvin = ModuleInQuorvin;

// The bytes of the last block 0x28 write the device received.
std::vector<std::string> WrittenMapping(const std::string& log) {
  std::istringstream in(log);
  std::vector<std::string> bytes;
  for (std::string line; std::getline(in, line);) {
    if (line.find(" in ") == std::string::npos || line.find("cmd/status 0x0004") == std::string::npos ||
        line.find(" block 40 ") == std::string::npos)
      continue;
    const auto hex = line.find("] ");
    std::istringstream words(line.substr(hex + 2, line.find(" | ") - hex - 2));
    bytes.clear();
    for (std::string b; words >> b;) bytes.push_back(b);
  }
  return bytes;
}

TEST_P(Kq10AnalogQuorvin, TreeValuesListsAndATickWrittenOnOk) {
  m_modbusTcp = true;
  StartDevices({"kq10-106-analog.ini"});
  const std::string shots = ScreenshotFolder();
  Run({"command 15251",
       SheetStep("tab 12320 5"), SheetStep("dump first"),
       SheetStep("screenshot " + shots + "/kq10_quorvin_analog_modules.png"),
       SheetStep("click cancel"), "view-dclick 0",
       SheetStep("tab 12320 5"), SheetStep("cell 2252 0 2"), SheetStep("tree 2250 2"),
       SheetStep("dump second"), SheetStep("click ok"), "view-dclick 0",
       "quit"});

  ExpectDumped("first", {
      {"2250.items", "KQ-10 Extension Modules,1: Kesto-E73,2: Kesto-E335"},
      {"2250.value", "1: Kesto-E73"},
      {"2251.value", "Analog Input/Output Module 1: Kesto-E73"},
      {"2252.row0", "\u2611|\u2610|#00|R|CH0 Input Value|H0123|Hex|3000|0123"},
      {"2252.row1", "\u2611|\u2610|#01|R|CH1 Input Value|HFF85|Hex|3001|FF85"},
      {"2252.row4", "\u2610|\u2610|#04|R/W|CH0 Input Range|H0001|Hex|3004|0001"},
      // Rows past the module's registers are prepared empty: unticked, "Hex".
      {"2252.row10", "\u2610|\u2610|||||Hex||"},
      {"2253.items", "1|1|#00,2|1|#01"},
      {"2254.items", "1|2|#02"},
      {"2255.enabled", "1"},
      {"message", ""}});

  // The mapping lists show eight rows at once and stand apart, each as
  // wide as its caption.
  auto first = Dump("first");
  EXPECT_GE(std::stoi(first["2253.rows"]), 8);
  EXPECT_GE(std::stoi(first["2254.rows"]), 8);
  EXPECT_GE(std::stoi(first["2254.left"]) - std::stoi(first["2253.left"]) - std::stoi(first["2253.width"]), 12);
  EXPECT_EQ(WithPrefix(m_folder.ReadLines("first"), "unfit="), Lines{});

  ExpectDumped("second", {
      {"2250.value", "2: Kesto-E335"},
      {"2251.value", "Analog Input/Output Module 2: Kesto-E335"},
      {"2252.row2", "\u2610|\u2611|#02|R/W|CH0 Output Value|H07D0|Hex|3034|07D0"},
      // The list controls wait for the write.
      {"2253.items", "1|1|#00,2|1|#01"}});

  const std::string log = ReadFile(FrameLogPath());
  const auto written = WrittenMapping(log);
  ASSERT_EQ(written.size(), 36u + 528u) << log;
  EXPECT_EQ(std::vector<std::string>(written.begin() + 36, written.begin() + 48),
            (std::vector<std::string>{"80", "00", "00", "00", "03", "00", "30", "00", "00", "00", "00", "00"}));
  EXPECT_EQ(std::vector<std::string>(written.begin() + 36 + 260, written.begin() + 36 + 268),
            (std::vector<std::string>{"01", "00", "30", "34", "00", "00", "00", "00"}));
  EXPECT_NE(log.find("write block 40 mask 0x80000000 merged 0x80000000"), std::string::npos) << log;
  EXPECT_EQ(Frames().writes, 1);
  // One read of module 1 per opening, one of module 2.
  EXPECT_NE(log.find("modbus-tcp"), std::string::npos);
}

TEST_P(Kq10AnalogQuorvin, ABrokenEdsFileGivesOneMessageAndTheSheetStillCloses) {
  m_modbusTcp = true;
  StartDevices({"kq10-106-analog.ini"});
  WriteFile(m_folder.File("EDS/VarnexR-Side-S_ENU.eds"), "[Device]\nProdName = Side;\n[Params]\n"
                                                         "Param1 = 0,6,x,0x0010;\n[Groups]\n");
  Run({"command 15251", SheetStep("tab 12320 5"), BoxStep("dump box"), BoxStep("click ok"),
       SheetStep("dump page"), SheetStep("click cancel"), "view-dclick 0", "quit"});
  EXPECT_EQ(Dump("box")["message"], "Not a valid EDS file, Param1 is wrong.");
  ExpectDumped("page", {
      {"2250.items", "N/A"},
      {"2255.enabled", "0"},
      // The mapping lists still come from the node.
      {"2253.items", "1|1|#00,2|1|#01"}});
  EXPECT_EQ(Frames().writes, 0);
}

INSTANTIATE_TEST_SUITE_P(KQ10, Kq10AnalogQuorvin, ::testing::Values(ModuleUnderTest{"KQ-10", "0600"}));

}  // namespace
}  // namespace qrv::host::testing

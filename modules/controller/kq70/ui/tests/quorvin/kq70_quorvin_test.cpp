// KQ-70 inside the real Quorvin against a simulated module: the IP search
// opens the module with its device, a double click reads blocks 0, 6 and 32
// and shows five tabs; a project saved with KQ-70 open keeps its node in
// block 0's archive form; the shipped module table names it.
#include <gtest/gtest.h>
#include <wx/defs.h>

#include <cstdlib>

#include "host/core/project_file.h"
#include "support/module_fixture.h"

namespace qrv::host::testing {
namespace {

using Kq70Quorvin = ModuleInQuorvin;

TEST_P(Kq70Quorvin, IpSearchOpensTheModuleAndTheNodeShowsFiveTabs) {
  StartDevices({"kq70.ini,ip=127.0.0.2"});
  const std::string shots = ScreenshotFolder();
  Run({"command 15251", "screenshot " + shots + "/kq70_quorvin_node_view.png", "dump state",
       SheetStep("dump opened"), SheetStep("screenshot " + shots + "/kq70_quorvin_overview.png"),
       SheetStep("tab 12320 1"), SheetStep("screenshot " + shots + "/kq70_quorvin_basic.png"),
       SheetStep("tab 12320 2"), SheetStep("dump data-exchange"),
       SheetStep("screenshot " + shots + "/kq70_quorvin_data_exchange.png"),
       SheetStep("tab 12320 3"), SheetStep("screenshot " + shots + "/kq70_quorvin_ip_filter.png"),
       SheetStep("tab 12320 4"), SheetStep("screenshot " + shots + "/kq70_quorvin_security.png"),
       SheetStep("click cancel"), "view-dclick 0", "quit"});

  EXPECT_EQ(WithPrefix(m_folder.ReadLines("state"), "open="), Lines{"KQ-70.dll,6151"});
  ExpectDumped("opened", {
      {"caption", "KQ70-0110"},
      {"12320.tabs", "Overview,Basic,Data Exchange,IP Filter,Security"},
      {"1000.value", "KQ-70"}});
  auto exchange = Dump("data-exchange");
  EXPECT_EQ(exchange["1159.items"], "Program Control,PLC Run,Always Enable");
  EXPECT_EQ(exchange["1150.value"], "1");
  EXPECT_EQ(exchange.count("1168.enabled"), 0u);  // no Import button
  EXPECT_EQ(exchange.count("1169.enabled"), 0u);  // no Export button
  const FrameLog frames = Frames();
  ASSERT_EQ(frames.reads.count("00 18 23 70 01 10"), 1u);
  EXPECT_EQ(frames.reads.at("00 18 23 70 01 10"), (Lines{"0", "6", "32"}));
  EXPECT_EQ(frames.writes, 0);
}

TEST_P(Kq70Quorvin, AProjectSavedWithTheModuleOpenKeepsItsNode) {
  StartDevices({"kq70.ini,ip=127.0.0.2"});
  const std::string project = m_folder.File("modules.qrv");
  Run({"command 15251", "project-save-path " + project, "command 15352", "quit"});
  const std::string bytes = ReadFile(project);
  const ProjectDecodeResult decoded =
      DecodeProject(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  ASSERT_TRUE(decoded.Ok());
  ASSERT_EQ(decoded.items.size(), 1u);
  EXPECT_EQ(decoded.items[0].code, "6151");
  const std::vector<std::uint8_t>& s = decoded.items[0].state;
  ASSERT_EQ(s.size(), 4u + 104u);
  EXPECT_EQ(std::vector<std::uint8_t>(s.begin(), s.begin() + 4), (std::vector<std::uint8_t>{1, 0, 0, 0}));
  // Block 0 after the flag and the header: the address 127.0.0.2 as a
  // little-endian number at offset 36, the keep-alive word 30 at 62.
  const std::size_t b0 = 4 + 4 + 36;
  EXPECT_EQ(std::vector<std::uint8_t>(s.begin() + b0 + 36, s.begin() + b0 + 40),
            (std::vector<std::uint8_t>{2, 0, 0, 127}));
  EXPECT_EQ(std::vector<std::uint8_t>(s.begin() + b0 + 62, s.begin() + b0 + 64),
            (std::vector<std::uint8_t>{30, 0}));

  // Reopened with no device to find: the node comes from the project.
  m_sim.reset();
  Run({"project-shell-open " + project, "dump state", "quit"});
  EXPECT_EQ(WithPrefix(m_folder.ReadLines("state"), "open="), Lines{"KQ-70.dll,6151"});
}

// A slave id typed into the Data Exchange table with real keys, then the
// cursor taken down past the rows that show: the table scrolls with its
// cell editor closed, and the toolkit does not complain.
TEST_P(Kq70Quorvin, TypingIntoTheDataExchangeTableAndScrollingItDownRaisesNoToolkitComplaint) {
  StartDevices({"kq70.ini,ip=127.0.0.2"});
  TypeIntoGridAndScrollDown(2, 1150, 1160, 1, 0, "7", 30);
  auto typed = Dump("typed");
  EXPECT_EQ(typed["1160.cell.0.1"], "7");
  EXPECT_GT(std::atoi(typed["1160.toprow"].c_str()), 0);
}

INSTANTIATE_TEST_SUITE_P(KQ70, Kq70Quorvin, ::testing::Values(ModuleUnderTest{"KQ-70", "6151"}));

}  // namespace
}  // namespace qrv::host::testing

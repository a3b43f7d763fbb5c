// KQ-80 inside the real Quorvin against a simulated drive interface: the IP
// search opens the module with its device, a double click reads blocks 0
// and 6 and shows four tabs; Basic's Apply writes block 0; a project saved
// with KQ-80 open keeps no nodes and reopens; the shipped module table names it.
#include <gtest/gtest.h>
#include <wx/defs.h>

#include "host/core/project_file.h"
#include "support/module_fixture.h"

namespace qrv::host::testing {
namespace {

using Kq80Quorvin = ModuleInQuorvin;

TEST_P(Kq80Quorvin, IpSearchOpensTheModuleAndTheNodeShowsFourTabs) {
  StartDevices({"kq80.ini,ip=127.0.0.2"});
  const std::string shots = ScreenshotFolder();
  Run({"command 15251", "screenshot " + shots + "/kq80_quorvin_node_view.png", "dump state",
       SheetStep("dump opened"), SheetStep("screenshot " + shots + "/kq80_quorvin_overview.png"),
       SheetStep("tab 12320 1"), SheetStep("dump basic"), SheetStep("screenshot " + shots + "/kq80_quorvin_basic.png"),
       SheetStep("tab 12320 2"), SheetStep("screenshot " + shots + "/kq80_quorvin_ip_filter.png"),
       SheetStep("tab 12320 3"), SheetStep("screenshot " + shots + "/kq80_quorvin_security.png"),
       SheetStep("click cancel"), "view-dclick 0", "quit"});

  const Lines state = m_folder.ReadLines("state");
  EXPECT_EQ(WithPrefix(state, "open="), Lines{"KQ-80.dll,6030"});
  ExpectDumped("opened", {
      {"caption", "KQ80-0100"},
      {"12320.tabs", "Overview,Basic,IP Filter,Security"},
      {"1000.value", "KQ-80"},
      {"1006.value", "127.0.0.2"}});
  EXPECT_EQ(Dump("basic")["1053.items"], "Static,DHCP");
  const FrameLog frames = Frames();
  ASSERT_EQ(frames.reads.count("00 18 23 80 01 00"), 1u);
  EXPECT_EQ(frames.reads.at("00 18 23 80 01 00"), (Lines{"0", "6"}));
  EXPECT_EQ(frames.writes, 0);
}

TEST_P(Kq80Quorvin, BasicApplyWritesTheNameWithoutAskingTheRunState) {
  StartDevices({"kq80.ini,ip=127.0.0.2"});
  Run({"command 15251", SheetStep("tab 12320 1"), SheetStep("enter 1050 AXIS-NEW"),
       SheetStep("click " + std::to_string(wxID_APPLY)), SheetStep("dump applied"), SheetStep("click cancel"),
       "view-dclick 0", "quit"});
  EXPECT_EQ(Dump("applied")["1050.value"], "AXIS-NEW");
  EXPECT_EQ(Frames().writes, 1);
}

TEST_P(Kq80Quorvin, AProjectSavedWithTheModuleOpenKeepsNoNodesAndReopens) {
  StartDevices({"kq80.ini,ip=127.0.0.2"});
  const std::string project = m_folder.File("drives.qrv");
  Run({"command 15251", "project-save-path " + project, "command 15352", "quit"});
  // The module's item is there, with no state bytes.
  const std::string bytes = ReadFile(project);
  const ProjectDecodeResult decoded =
      DecodeProject(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  ASSERT_TRUE(decoded.Ok());
  ASSERT_EQ(decoded.items.size(), 1u);
  EXPECT_EQ(decoded.items[0].code, "6030");
  EXPECT_EQ(decoded.items[0].title, "KQ-80");
  EXPECT_TRUE(decoded.items[0].state.empty());

  const RunResult result = m_folder.Run({}, {"project-shell-open " + project, "dump state", "quit"});
  EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
  EXPECT_EQ(WithPrefix(m_folder.ReadLines("state"), "open="), Lines{"KQ-80.dll,6030"});
}

INSTANTIATE_TEST_SUITE_P(KQ80, Kq80Quorvin, ::testing::Values(ModuleUnderTest{"KQ-80", "6030"}));

}  // namespace
}  // namespace qrv::host::testing

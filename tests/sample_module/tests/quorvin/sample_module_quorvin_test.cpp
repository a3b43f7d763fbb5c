// KQ-T0 inside the real Quorvin: the search opens it, a double click on a
// device reads the module's two blocks and shows its two pages.
#include <gtest/gtest.h>

#include "support/module_fixture.h"

namespace qrv::host::testing {
namespace {

using SampleModuleQuorvin = ModuleInQuorvin;

TEST_P(SampleModuleQuorvin, ReadsItsBlocksAndShowsItsPages) {
  StartDevices({"kq40-209.ini,ip=127.0.0.2"});
  Run({"command 15251", "dump state", SheetStep("dump opened"), SheetStep("click cancel"),
       "view-dclick 0", "quit"});

  const Lines state = m_folder.ReadLines("state");
  EXPECT_EQ(WithPrefix(state, "open="), Lines{"KQ-T0.dll,0405"});
  EXPECT_EQ(WithPrefix(state, "active="), Lines{"KQ-T0"});
  EXPECT_EQ(Dump("opened")[kSheetTabs], "Overview,IP Filter");
  const FrameLog frames = Frames();
  ASSERT_EQ(frames.reads.size(), 1u);
  EXPECT_EQ(frames.reads.begin()->second, (Lines{"0", "6"}));
  EXPECT_EQ(frames.writes, 0);
}

INSTANTIATE_TEST_SUITE_P(KqT0, SampleModuleQuorvin, ::testing::Values(ModuleUnderTest{"KQ-T0", "0405"}));

}  // namespace
}  // namespace qrv::host::testing

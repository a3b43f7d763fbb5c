// KQ-61 inside the real Quorvin against a controller of firmware 1.60: the
// IP search opens the module, a double click reads four blocks and shows
// six tabs; the Overview always names KQ-61.
#include <gtest/gtest.h>

#include "support/module_fixture.h"

namespace qrv::host::testing {
namespace {

constexpr int kNotebook = 12320;

using Kq61Quorvin = ModuleInQuorvin;

TEST_P(Kq61Quorvin, OpensItsControllerWithSixTabs) {
  StartDevices({"kq61-160.ini,ip=127.0.0.2"});
  Run({"command 15251", "dump state", SheetStep("dump opened"), SheetStep("click cancel"), "view-dclick 0", "quit"});
  EXPECT_EQ(WithPrefix(m_folder.ReadLines("state"), "open="), Lines{"KQ-61.dll,A002"});
  EXPECT_EQ(Dump("opened")[std::to_string(kNotebook) + ".tabs"],
            "Overview,Basic,Data Exchange,RTU Mapping,IP Filter,Security");
  EXPECT_EQ(Dump("opened")["1000.value"], "KQ-61");
  const FrameLog frames = Frames();
  ASSERT_EQ(frames.reads.count("00 18 23 61 01 60"), 1u);
  EXPECT_EQ(frames.reads.at("00 18 23 61 01 60"), (Lines{"0", "6", "32", "41"}));
}

INSTANTIATE_TEST_SUITE_P(KQ61, Kq61Quorvin, ::testing::Values(ModuleUnderTest{"KQ-61", "A002"}));

}  // namespace
}  // namespace qrv::host::testing

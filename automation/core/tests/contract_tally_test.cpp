/*
 * Feeds a small hand-written report to TallyContract and checks its counts per kind, its list of
 * failures and the printed summary. The report mixes instance, case, bytes and landed lines for
 * two kinds, so each count expected below can be traced back to particular lines.
 */
#include "automation/core/contract_tally.h"

#include <gtest/gtest.h>

namespace qrv::explore {
namespace {

TEST(ContractTally, PicksFollowedToTheDevicesBytesAreCountedPerKind) {
  const std::vector<std::string> report = {
      "instance combo KQ-10#0|1/1 Static",
      "instance combo KQ-10#0|4/1 ",
      "instance check-box KQ-10#0|2/0 0",
      "case combo KQ-10#0|1/1 Alt+Down, an arrow, Return, Tab: expected \"DHCP\" shown \"DHCP\" ok",
      "bytes combo KQ-10#0|1/1: \"Static\" -> \"DHCP\" shown after Apply \"DHCP\", 1 bytes changed (block 66 +59 "
      "00>01), writes: write block 0 mask 0x02000000 merged 0x02000000 ok",
      "bytes combo KQ-10#0|4/1: \"\" -> \"T\", Apply stays greyed (not in the record)",
      "bytes check-box KQ-10#0|2/0: \"0\" -> \"1\" shown after Apply \"0\", 0 bytes changed, writes: write block 4 "
      "mask 0x40000000 merged 0x40000000 FAIL",
      "landed combo KQ-10#0|4/1: expected \"T\" shown \"\" (not in the record: its change left Apply greyed)",
  };
  const ContractTally tally = TallyContract(report, {});
  EXPECT_EQ(tally.found.at("combo"), 2);
  // Only 1/1 counts as followed: its bytes changed and its write was ok, while 4/1 left Apply
  // greyed, which is neither followed nor failed.
  EXPECT_EQ(tally.followed.at("combo"), 1);
  EXPECT_EQ(tally.followed.count("check-box"), 0u);
  EXPECT_EQ(tally.Failed("check-box"), 1);
  EXPECT_EQ(tally.Failed("combo"), 0);
  ASSERT_EQ(tally.failures.size(), 1u);
  // The failure is kept as the report's own line, so its beginning is enough to identify it.
  EXPECT_EQ(tally.failures[0].rfind("bytes check-box KQ-10#0|2/0:", 0), 0u);
  // The combo row's 4 cases are one case line, two bytes lines and one landed line; kinds come in
  // alphabetical order.
  EXPECT_EQ(tally.Summary("contract"),
            "contract: kind, instances found, driven, cases, failed, followed to the device's bytes\n"
            "  check-box 1 1 1 1 0\n"
            "  combo 2 2 4 0 1\n");
}

}  // namespace
}  // namespace qrv::explore

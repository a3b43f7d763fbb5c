// A toolkit assertion in Quorvin as a user runs it (no test settings that
// keep boxes away): one line on stderr, no assertion box, and the program
// goes on with the next step.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/ui/tests/support/toolkit_asserts_seen.h"
#include "support/link_fixture.h"

namespace qrv::host::testing {
namespace {

TEST(ToolkitAssertQuorvin, AnAssertionIsALineOnStderrAndTheProgramGoesOn) {
  ProgramFolder folder;
  folder.SetEnv("QRV_NONINTERACTIVE", "0");
  folder.ExpectAsserts();
  const RunResult result =
      folder.Run({}, {"toolkit-assert a check of the program failed", "dump " + folder.File("after"), "quit"});
  EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
  const std::string lines = qrv::test::ToolkitAssertLines(result.errorOutput);
  EXPECT_NE(lines.find("a check of the program failed"), std::string::npos) << result.errorOutput;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
  // The step after it ran.
  EXPECT_FALSE(folder.ReadLines("after").empty());
}

}  // namespace
}  // namespace qrv::host::testing

// A project opened (Ctrl+O) while a module window's Refresh searches behind
// its progress window: the search's view and document are on the stack
// under the progress window's pump, and closing the module windows for the
// open deleted them there (the program crashed once the search went on).
// The open is not taken while that work runs; the module window stays, and
// the program ends cleanly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/link_fixture.h"

namespace qrv::host::testing {
namespace {

TEST(OpenDuringSearchQuorvin, AProjectOpenedWhileAModuleSearchesLeavesItsWindowToTheSearch) {
  ProgramFolder folder;
  if (!AddBuiltModule(folder, "KQ-40")) GTEST_SKIP() << "KQ-40 is not built";
  folder.WriteModuleTable("0405=Yes,Yes,KQ-40,Ethernet,KQ-40.dll\n");
  Kqsim sim({"--udp", "127.0.0.1:0", "--profile", Kqsim::Profile("kq40-209.ini")});
  ASSERT_FALSE(sim.ReadyLine().empty()) << "kqsim did not start";
  folder.SetEnv("QRV_CONFIG_PORT", sim.Port("udp"));
  // A search's pass listens this long whatever it found: the open comes
  // well inside the Refresh's search.
  folder.SetEnv("QRV_CONFIG_REPLY_MS", "3000");
  WriteFile(QrvIni(folder), "[CommConf]\nCommType=1\nIPAddress=7F000001\n");
  const std::string empty = folder.File("empty.qrv");
  std::error_code copied;
  std::filesystem::copy_file(folder.File("Config/Empty.qrv"), empty, copied);
  ASSERT_FALSE(copied) << copied.message();
  folder.SetTimeLimit(90);

  // The Refresh is posted, so the script's next lines run while its search
  // pumps the windows; the open is sent as the menu's command is, past the
  // windows the progress window disables.
  const RunResult result = folder.Run(
      {}, {"open 0405", "waitdialog none", "post-command 15152", "waitdialog busy", "project-answer no",
           "project-open-path " + empty, "open-project", "dump " + folder.File("during"), "waitdialog none",
           "dump " + folder.File("after"), "quit"});

  ASSERT_EQ(result.signal, 0) << result.errorOutput;
  EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
  EXPECT_EQ(WithPrefix(folder.ReadLines("during"), "open="), std::vector<std::string>{"KQ-40.dll,0405"});
  EXPECT_EQ(WithPrefix(folder.ReadLines("after"), "open="), std::vector<std::string>{"KQ-40.dll,0405"});
}

}  // namespace
}  // namespace qrv::host::testing

// A project opened (Ctrl+O) or the module window closed while that window's
// Refresh searches behind its progress window: the search's view and
// document are on the stack under the progress window's pump, and closing
// the module window deleted them there (the program crashed once the search
// went on). Neither is taken while that work runs; the module window stays,
// and the program ends cleanly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/link_fixture.h"

namespace qrv::host::testing {
namespace {

struct TakenAway {
  const char* name;
  std::vector<std::string> lines;  // "project-open-path" opens the empty project
};

void PrintTo(const TakenAway& taken, std::ostream* out) { *out << taken.name; }

class OpenDuringSearchQuorvin : public ::testing::TestWithParam<TakenAway> {};

TEST_P(OpenDuringSearchQuorvin, TheModuleWindowStaysWithItsSearch) {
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
  // pumps the windows; the open and the close are sent as commands, past
  // the windows the progress window disables.
  std::vector<std::string> script{"open 0405", "waitdialog none", "post-command 15152", "waitdialog busy"};
  for (const std::string& line : GetParam().lines) script.push_back(line == "project-open-path" ? line + " " + empty : line);
  for (const std::string& line : {"dump " + folder.File("during"), std::string("waitdialog none"),
                                  "dump " + folder.File("after"), std::string("quit")})
    script.push_back(line);
  const RunResult result = folder.Run({}, script);

  ASSERT_EQ(result.signal, 0) << result.errorOutput;
  EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
  EXPECT_EQ(WithPrefix(folder.ReadLines("during"), "open="), std::vector<std::string>{"KQ-40.dll,0405"});
  EXPECT_EQ(WithPrefix(folder.ReadLines("after"), "open="), std::vector<std::string>{"KQ-40.dll,0405"});
}

// Ctrl+O with No to "Save changes to file?", and the window's own close.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenDuringSearchQuorvin,
    ::testing::Values(TakenAway{"OpenProject", {"project-answer no", "project-open-path", "open-project"}},
                      TakenAway{"CloseWindow", {"close KQ-40"}}),
    [](const ::testing::TestParamInfo<TakenAway>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qrv::host::testing

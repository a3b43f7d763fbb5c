// Quorvin's start-up as a real program: a normal start, a start by another
// tool, the instance limit, a missing Zentlink, and the test automation
// library, loaded for a test script only.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <thread>

#include "common/core/app/instance_guard.h"
#include "support/program_folder.h"

namespace qrv::host::testing {
namespace {

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(QuorvinStart, NormalStartShowsFrameTreeAndOutput) {
  ProgramFolder folder;
  std::string shot = ScreenshotFolder() + "/quorvin_normal_start.png";
  auto result = folder.Run({}, {"output first notice", "output ", "dump state",
                                "screenshot " + shot, "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  auto state = folder.ReadLines("state");
  // The link panes exist and show the link (their texts follow the link settings).
  for (const char* pane : {"status1=", "status2="}) {
    EXPECT_TRUE(std::any_of(state.begin(), state.end(), [&](const std::string& l) {
      return l.rfind(pane, 0) == 0 && l.size() > std::string(pane).size();
    })) << pane;
  }
  EXPECT_TRUE(Has(state, "toolstart=0"));
  EXPECT_TRUE(Has(state, "documents=0"));
  // Two output rows: time stamp, then the text unchanged (the empty one too).
  std::vector<std::string> rows;
  std::copy_if(state.begin(), state.end(), std::back_inserter(rows),
               [](const std::string& l) { return l.rfind("output=", 0) == 0; });
  ASSERT_EQ(rows.size(), 2u);
  std::regex row(R"(output=\d{4}/\d{2}/\d{2}  \d{2}:\d{2}:\d{2}\|(.*))");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(rows[0], match, row)) << rows[0];
  EXPECT_EQ(match[1], "first notice");
  ASSERT_TRUE(std::regex_match(rows[1], match, row)) << rows[1];
  EXPECT_EQ(match[1], "");
  // No module was opened and none was told anything.
  EXPECT_TRUE(folder.StubLog().empty());
}

TEST(QuorvinStart, ToolStartOpensTheNamedModuleAndSendsItsCommands) {
  ProgramFolder folder;
  // The module (built as real ones are: platform/ and common/ linked in)
  // reads the tool's language, not the stored English.
  folder.SetEnv("QRV_STUB_LANGUAGE_LOG", folder.File("language.log"));
  auto result = folder.Run({"1028 0 1 127.0.0.1 00060000FF000004"},
                           {"dump state", "screenshot " + ScreenshotFolder() +
                                              "/quorvin_tool_start.png", "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  EXPECT_EQ(folder.StubLog(), (std::vector<std::string>{"KQ-S2 10903", "KQ-S2 10900"}));
  EXPECT_EQ(folder.ReadLines("language.log"), (std::vector<std::string>{"KQ-S2 1028"}));
  auto state = folder.ReadLines("state");
  EXPECT_TRUE(Has(state, "open=KQ-S2.dll,0204"));
  EXPECT_TRUE(Has(state, "tree=Communication Card/KQ-S2"));
  EXPECT_TRUE(Has(state, "tab=KQ-S2"));
  EXPECT_TRUE(Has(state, "toolstart=1"));
  // The module's own notice reached the output window.
  EXPECT_TRUE(std::any_of(state.begin(), state.end(), [](const std::string& l) {
    return l.find("|KQ-S2 found no device") != std::string::npos;
  }));
  // The tool's language held for that run only: nothing was stored.
  std::ifstream settings(folder.File("cfg/settings.ini"));
  std::string text((std::istreambuf_iterator<char>(settings)), {});
  EXPECT_EQ(text.find("1028"), std::string::npos);
  EXPECT_EQ(text.find("404"), std::string::npos);
}

TEST(QuorvinStart, FourFieldsAreANormalStart) {
  ProgramFolder folder;
  auto result = folder.Run({"1028 0 1 127.0.0.1"}, {"dump state", "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  EXPECT_TRUE(folder.StubLog().empty());
  EXPECT_TRUE(Has(folder.ReadLines("state"), "toolstart=0"));
}

TEST(QuorvinStart, ThirtyThirdStartRaisesAnEarlierWindowAndEnds) {
  ProgramFolder folder;
  // Thirty-one running copies hold their slots; the real one takes the last.
  std::vector<std::unique_ptr<InstanceGuard>> others;
  for (int i = 0; i < 31; ++i) {
    others.push_back(std::make_unique<InstanceGuard>("Quorvin", 32, folder.RuntimeFolder()));
    ASSERT_TRUE(others.back()->Acquire());
  }
  pid_t first = folder.Start({}, {"dump ready", "waitfor " + folder.File("go"), "dump after",
                                  "quit"}, "first");
  ASSERT_TRUE(folder.WaitForFile("ready", 30));

  auto late = folder.Run({}, {"dump late", "quit"});
  EXPECT_EQ(late.exitCode, 0) << late.errorOutput;
  EXPECT_FALSE(folder.WaitForFile("late", 0)) << "the 33rd copy must not run";

  std::ofstream(folder.File("go")) << "go";
  auto result = folder.Wait(first, "first");
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  EXPECT_TRUE(Has(folder.ReadLines("after"), "raised=1"));
}

TEST(QuorvinStart, MissingZentlinkIsFatalWithItsMessage) {
  ProgramFolder folder;
  folder.Remove("libZentlink.so");
  auto result = folder.Run({}, {"dump state", "quit"});
  EXPECT_NE(result.exitCode, 0);
  EXPECT_NE(result.errorOutput.find("Can't load Zentlink,\nProcess Terminate !!"),
            std::string::npos)
      << result.errorOutput;
  EXPECT_FALSE(folder.WaitForFile("state", 0));
}

TEST(QuorvinStart, AScriptWithoutTheAutomationLibraryEndsTheProgramWithItsReason) {
  ProgramFolder folder;
  folder.Remove("libQuorvinAutomation.so");
  auto result = folder.Run({}, {"dump state", "quit"});
  EXPECT_EQ(result.exitCode, 4) << result.errorOutput;
  const std::string reason = "cannot load the automation library " + folder.File("libQuorvinAutomation.so");
  EXPECT_NE(result.errorOutput.find(reason), std::string::npos)
      << result.errorOutput;
  EXPECT_FALSE(folder.WaitForFile("state", 0));
}

// Whether a running program has the library mapped, once the tool start has
// reached the module (its commands are in the stub log), a moment later.
bool MapsAutomationOnceStarted(ProgramFolder& folder, pid_t pid, std::string& problem) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (folder.StubLog().size() < 2) {
    if (std::chrono::steady_clock::now() > deadline) {
      problem = "the tool start did not reach the module";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::stringstream text;
  text << maps.rdbuf();
  if (text.str().empty()) problem = "no maps of the program";
  return text.str().find("/libQuorvinAutomation.so") != std::string::npos;
}

TEST(QuorvinStart, TheAutomationLibraryIsLoadedOnlyWhenAScriptIsNamed) {
  for (const bool scripted : {false, true}) {
    SCOPED_TRACE(scripted ? "with a script" : "without a script");
    ProgramFolder folder;
    // Without a script the program runs until it is ended here.
    if (!scripted) folder.SetEnv("QRV_TEST_SCRIPT", "");
    const pid_t pid = folder.Start({"1028 0 1 127.0.0.1 00060000FF000004"}, {}, "maps");
    ASSERT_GT(pid, 0);
    std::string problem;
    EXPECT_EQ(MapsAutomationOnceStarted(folder, pid, problem), scripted);
    EXPECT_EQ(problem, "");
    kill(pid, SIGKILL);
    folder.Wait(pid, "maps");
  }
}

}  // namespace
}  // namespace qrv::host::testing

/*
 * Checks how the host finds and starts its sibling tools, and which help document it opens. The
 * fixture's tests write registrations into a machine settings file of their own, which
 * LookupAppPath and PlanSiblingLaunch then read. A plan holds the arguments and working folder,
 * and RunLaunchPlan starts it. The help tests need no registrations, only the program's folder and
 * a language.
 */
#include "host/core/sibling_tools.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "platform/tests/temp_dir.h"

using namespace qrv::host;
using qrv::AppPathsKey;
using qrv::LookupAppPath;

namespace {

class SiblingToolsTest : public ::testing::Test {
 protected:
  // Each test gets a new fixture and so a new folder, which keeps registrations from reaching the
  // next test. The variable must be set before the first lookup.
  void SetUp() override {
    m_machine = m_dir.File("machine.ini");
    ::setenv("QRV_MACHINE_SETTINGS", m_machine.c_str(), 1);
  }
  // The machine settings are read-only to the program; an installer writes them.
  void Register(const std::string& program, const std::string& name, const std::string& value) {
    // The "sz:" prefix belongs to the stored form only; lookups return the value without it.
    ASSERT_TRUE(platform::IniWriteString(m_machine, AppPathsKey(program), name, "sz:" + value));
  }
  std::string Folder(const std::string& name) {
    const std::string f = m_dir.File("tools/" + name);
    // Creates the parents too: Folder("bin") also makes tools, where the start test puts its
    // script.
    std::filesystem::create_directories(f);
    return f;
  }

  TempDir m_dir;
  std::string m_machine;
};

}  // namespace

// Program and value names match whatever their case, and an empty value name reads the default
// value. A missing value and a missing program both give an empty string.
TEST_F(SiblingToolsTest, LookupReadsFolderOrDefaultValue) {
  Register("Domvex.exe", "Path", "/opt/varnex/domvex/bin");
  Register("Pexmu_Rade_V5.exe", "", "/opt/pexmu/Pexmu_Rade_V5");
  EXPECT_EQ(LookupAppPath("domvex.EXE", "path"), "/opt/varnex/domvex/bin");
  EXPECT_EQ(LookupAppPath("Pexmu_Rade_V5.exe", ""), "/opt/pexmu/Pexmu_Rade_V5");
  EXPECT_EQ(LookupAppPath("Domvex.exe", ""), "");
  EXPECT_EQ(LookupAppPath("Kolbrane.exe", "Path"), "");
  Register("Kolbrane.exe", "Path", std::string(1024, 'k'));
  EXPECT_EQ(LookupAppPath("Kolbrane.exe", "Path"), "");  // longer than a lookup takes
}

TEST_F(SiblingToolsTest, NothingRegisteredStartsNothing) {
  for (int id : std::initializer_list<int>{ID_LAUNCH_DOMVEX, ID_LAUNCH_QUELLARO, ID_LAUNCH_FENDRIX, ID_LAUNCH_KOLBRANE,
                 ID_LAUNCH_PEXMURADE, ID_LAUNCH_BRELLIX, 15261}) {
    EXPECT_FALSE(PlanSiblingLaunch(id, 1033)) << id;
  }
}

// The program is sought beside the registered folder, not in it: /t/domvex/bin gives
// /t/domvex/Domvex, while bin stays the working folder. Quellaro is found here through Tarnwel's
// registration. Brellix goes by Quorvin's and gets the language id in place of "-show".
TEST_F(SiblingToolsTest, PlansFollowTheRegistrations) {
  Register("Domvex.exe", "Path", "/t/domvex/bin");
  Register("Tarnwel.exe", "Path", "/t/tarnwel/bin");
  Register("Fendrix_V247.exe", "Path", "/t/f247/bin");
  Register("Fendrix.exe", "Path", "/t/fendrix/bin");
  Register("Kolbrane.exe", "Path", "/t/kolbrane/bin");
  Register("Pexmurade.exe", "Path", "/t/pexmu/bin");
  Register("Quorvin.exe", "Path", "/t/quorvin/bin");
  struct Case {
    int id;
    int language;
    std::vector<std::string> argv;
    std::string folder;
  };
  const Case cases[] = {
      {ID_LAUNCH_DOMVEX, 1033, {"/t/domvex/Domvex", "-show"}, "/t/domvex/bin"},
      {ID_LAUNCH_QUELLARO, 1033, {"/t/tarnwel/Tarnwel", "-show"}, "/t/tarnwel/bin"},
      // Only the registration for 247 among the versions: its folder, Fendrix's name.
      {ID_LAUNCH_FENDRIX, 1033, {"/t/f247/Fendrix", "-show"}, "/t/f247/bin"},
      {ID_LAUNCH_KOLBRANE, 1033, {"/t/kolbrane/Kolbrane", "-show"}, "/t/kolbrane/bin"},
      {ID_LAUNCH_PEXMURADE, 1033, {"/t/pexmu/Pexmurade", "-show"}, "/t/pexmu/bin"},
      {ID_LAUNCH_BRELLIX, 2052, {"/t/quorvin/Brellix", "2052"}, "/t/quorvin/bin"},
  };
  for (const auto& c : cases) {
    auto plan = PlanSiblingLaunch(c.id, c.language);
    // ASSERT ends the test here, because the lines below dereference the plan.
    ASSERT_TRUE(plan) << c.id;
    EXPECT_EQ(plan->argv, c.argv) << c.id;
    EXPECT_EQ(plan->workingFolder, c.folder) << c.id;
  }
}

// With several names registered, Quellaro goes before Tarnwel, version 250 before 249, and the
// default value of Pexmu_Rade_V5 before the Path of Pexmu_Rade.
TEST_F(SiblingToolsTest, FirstRegisteredNameWins) {
  Register("Quellaro.exe", "Path", "/t/quellaro/bin");
  Register("Tarnwel.exe", "Path", "/t/tarnwel/bin");
  Register("Fendrix_V249.exe", "Path", "/t/f249/bin");
  Register("Fendrix_V250.exe", "Path", "/t/f250/bin");
  Register("Pexmu_Rade_V5.exe", "", "/t/v5/Pexmu_Rade_V5");
  Register("Pexmu_Rade.exe", "Path", "/t/pr/bin");
  EXPECT_EQ(PlanSiblingLaunch(ID_LAUNCH_QUELLARO, 1033)->workingFolder, "/t/quellaro/bin");
  EXPECT_EQ(PlanSiblingLaunch(ID_LAUNCH_FENDRIX, 1033)->workingFolder, "/t/f250/bin");
  // The direct registration is started as it stands: no "-show", no folder.
  const auto direct = PlanSiblingLaunch(ID_LAUNCH_PEXMURADE, 1033);
  EXPECT_EQ(direct->argv, std::vector<std::string>{"/t/v5/Pexmu_Rade_V5"});
  EXPECT_EQ(direct->workingFolder, "");
}

TEST_F(SiblingToolsTest, RegisteredToolStartsWithItsArgumentsInItsFolder) {
  const std::string folder = Folder("bin");
  const std::string record = m_dir.File("started.txt");
  const std::string tool = m_dir.File("tools/Domvex");
  // The script stands in for the tool and records its working folder and arguments, parted by '|'.
  WriteText(tool, "#!/bin/sh\nprintf '%s|%s\\n' \"$PWD\" \"$*\" > '" + record + "'\n");
  // Without the execute permission the script could not be started.
  std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
  Register("Domvex.exe", "Path", folder);

  auto plan = PlanSiblingLaunch(ID_LAUNCH_DOMVEX, 1033);
  ASSERT_TRUE(plan);
  ASSERT_TRUE(RunLaunchPlan(*plan));
  // The tool runs as a process of its own, so the test polls for its record, at most 200 times 10
  // ms, about 2 seconds.
  for (int i = 0; i < 200 && !platform::FileExists(record); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The shell creates the record before printf fills it, so a file that exists may still be empty
  // for a moment.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(ReadText(record), folder + "|-show\n");
}

// 1028 and 2052 have documents of their own, and 1041 shows another language getting the English
// one. Paths start from the parent of the bin folder. A command that is no help command gives an
// empty path.
TEST(SiblingHelp, DocumentFollowsTheLanguage) {
  struct Case {
    int command;
    int language;
    const char* path;
  };
  const Case cases[] = {
      {ID_OPEN_HELP_MANUAL, 1028, "/opt/q/Help/Quorvin_CHT.html"},
      {ID_OPEN_HELP_MANUAL, 2052, "/opt/q/Help/Quorvin_CHS.html"},
      {ID_OPEN_HELP_MANUAL, 1041, "/opt/q/Help/Quorvin_ENG.html"},
      {ID_OPEN_REVISION_HISTORY, 1028, "/opt/q/UserManual/Quorvin Revision History-TC.pdf"},
      {ID_OPEN_REVISION_HISTORY, 2052, "/opt/q/UserManual/Quorvin Revision History-SC.pdf"},
      {ID_OPEN_REVISION_HISTORY, 1041, "/opt/q/UserManual/Quorvin Revision History-EN.pdf"},
      {ID_LAUNCH_DOMVEX, 1033, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HelpDocumentPath(c.command, c.language, "/opt/q/bin"), c.path);
  }
}

// A help document that is not there is named to the user; one that is, and
// a folder in its place, are told apart.
TEST(SiblingHelp, AMissingDocumentIsNamed) {
  TempDir dir;
  const std::string bin = dir.File("bin");
  std::filesystem::create_directories(bin);
  const std::string history = HelpDocumentPath(ID_OPEN_REVISION_HISTORY, 1033, bin);
  EXPECT_EQ(MissingHelpDocumentText(history),
            "Cannot open \"" + dir.Path() + "/UserManual/Quorvin Revision History-EN.pdf\": the file "
            "does not exist.");
  // This also creates UserManual, which stays when the folder is removed below, so the file can be
  // written there.
  std::filesystem::create_directories(history);  // a folder of that name is no document
  EXPECT_TRUE(MissingHelpDocumentText(history).has_value());
  std::filesystem::remove(history);
  WriteText(history, "%PDF");
  EXPECT_EQ(MissingHelpDocumentText(history), std::nullopt);
}

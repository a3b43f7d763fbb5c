// Quorvin with the stub modules: a project saved and opened again, a
// damaged project refused, one naming a module that is not installed
// refused whole, the question before opening, the project named
// on the command line, and the recent-file list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/core/project_file.h"
#include "support/program_folder.h"

namespace qrv::host::testing {
namespace {

using Lines = std::vector<std::string>;

// Reads in binary, so no byte is translated. A file that cannot be opened gives an empty vector,
// not an error.
std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed at the end of
// the statement, before a test starts the program on the file.
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

Lines Picked(const Lines& lines, const std::string& prefix) {
  Lines picked;
  for (const auto& line : lines) {
    if (line.rfind(prefix, 0) == 0) picked.push_back(line.substr(prefix.size()));
  }
  return picked;
}

class ProjectUiTest : public ::testing::Test {
 protected:
  // Saves a project with both stub modules open (KQ-S1 opened first).
  void SaveTwoModules() {
    // The path is handed over before command 15352 does the save that uses it. KQ-S1 (0101) is
    // opened before KQ-S2 (0204), an order the tests' expected lists depend on.
    auto result = m_folder.Run({}, {"open 0101", "open 0204", "project-save-path " + m_project,
                                    "command 15352", "recent-dump " + m_folder.File("recent1"),
                                    "quit"});
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
    // Drops what the modules logged during the save, so a later StubLog() holds only the lines of
    // the runs that follow.
    std::remove(m_folder.File("stub.log").c_str());
  }

  ProgramFolder m_folder;
  // Built from m_folder, so it must stay declared after it: members are initialized in declaration
  // order.
  std::string m_project = m_folder.File("plant.qrv");
};

}  // namespace

TEST_F(ProjectUiTest, SavedModulesReopenInOrderWithTheirOwnState) {
  SaveTwoModules();
  const auto bytes = ReadBytes(m_project);
  // Guards the copy of the first 21 bytes below, which would run past the end of a shorter file.
  ASSERT_GT(bytes.size(), 23u);
  const std::string header(bytes.begin(), bytes.begin() + 21);
  // 21 bytes: length 11 and "Quorvin.exe" (12), length 4 and "1.23" (5), then 2 as four bytes, low
  // byte first, matching the two modules saved. The size is passed because the text holds zero
  // bytes, and the literal is split after \x04 so that the "1" is not read as another hex digit.
  EXPECT_EQ(header, std::string("\x0BQuorvin.exe\x04" "1.23\x02\0\0\0", 21));
  EXPECT_EQ(m_folder.ReadLines("recent1"), Lines{m_project});

  auto result = m_folder.Run({}, {"project-shell-open " + m_project,
                                  "dump " + m_folder.File("state"), "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  // Each module gets back the state it saved itself, and KQ-S2 comes first although KQ-S1 was
  // opened first.
  EXPECT_EQ(m_folder.StubLog(),
            (Lines{"KQ-S2 10901 state of KQ-S2", "KQ-S1 10901 state of KQ-S1"}));
  EXPECT_EQ(Picked(m_folder.ReadLines("state"), "open="),
            (Lines{"KQ-S2.dll,0204", "KQ-S1.dll,0101"}));
}

TEST_F(ProjectUiTest, ChangedByteIsRefusedAndOpensNothing) {
  SaveTwoModules();
  auto bytes = ReadBytes(m_project);
  // Flips one bit past the 21 header bytes checked in the test above. The file keeps its length,
  // so only its content can give the change away.
  bytes[30] ^= 0x01;
  WriteBytes(m_project, bytes);
  auto result = m_folder.Run({}, {"project-shell-open " + m_project,
                                  "notices-dump " + m_folder.File("notices"),
                                  "dump " + m_folder.File("state"), "quit"});
  // A refused project is a notice to the user, not a failure of the program: the script runs on to
  // "quit" and the exit code stays 0.
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  EXPECT_EQ(m_folder.ReadLines("notices"),
            Lines{"The file is invalid! The project file has been modified!"});
  EXPECT_TRUE(m_folder.StubLog().empty());
  EXPECT_TRUE(Picked(m_folder.ReadLines("state"), "open=").empty());
}

TEST_F(ProjectUiTest, AProjectWithAnUnknownModuleOpensNothingAndKeepsTheOpenOnes) {
  // A sound checksum; the first module is installed, the second is not.
  const auto refused = EncodeProject({{"0101", "KQ-S1", {1, 2}}, {"9999", "KQ-99", {}}});
  WriteBytes(m_project, std::vector<unsigned char>(refused.begin(), refused.end()));
  // The answer is set before the open that may ask. With "no" nothing would hold KQ-S2 open except
  // the refusal of the project itself.
  auto result = m_folder.Run({}, {"open 0204", "project-answer no", "project-shell-open " + m_project,
                                  "notices-dump " + m_folder.File("notices"),
                                  "dump " + m_folder.File("state"), "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  EXPECT_EQ(m_folder.ReadLines("notices"),
            Lines{"The file is invalid! The project file has been modified!"});
  // KQ-S2 is still open, so the project was refused before any open module was closed for it.
  EXPECT_EQ(Picked(m_folder.ReadLines("state"), "open="), Lines{"KQ-S2.dll,0204"});
  EXPECT_EQ(Picked(m_folder.ReadLines("state"), "tab="), Lines{"KQ-S2"});
  // KQ-S1 is installed and comes first in the file, so opening entries one by one would have
  // reached it before the unknown 9999. Lines from KQ-S2 are allowed, as that module was opened by
  // the script.
  for (const std::string& line : m_folder.StubLog()) EXPECT_EQ(line.find("KQ-S1"), std::string::npos) << line;
}

TEST_F(ProjectUiTest, OpenAsksAboutOpenModulesFirst) {
  SaveTwoModules();
  // Two opens in one run: the first is cancelled at the question, then the answer is changed to
  // "no" and command 15351 opens the path set just before it.
  auto result = m_folder.Run(
      {}, {"open 0101", "project-answer cancel", "project-shell-open " + m_project,
           "dump " + m_folder.File("cancelled"), "project-answer no",
           "project-open-path " + m_project, "command 15351", "dump " + m_folder.File("opened"),
           "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  EXPECT_EQ(Picked(m_folder.ReadLines("cancelled"), "open="), Lines{"KQ-S1.dll,0101"});
  // Exactly the project's two modules: the KQ-S1 window opened by the script is gone and does not
  // show up as a third entry.
  EXPECT_EQ(Picked(m_folder.ReadLines("opened"), "open="),
            (Lines{"KQ-S2.dll,0204", "KQ-S1.dll,0101"}));
  // The first KQ-S1 window was closed unsaved: no 10902 reached it.
  EXPECT_EQ(m_folder.StubLog(),
            (Lines{"KQ-S2 10901 state of KQ-S2", "KQ-S1 10901 state of KQ-S1"}));
}

TEST_F(ProjectUiTest, ProjectOnTheCommandLineIsNotOpenedAndRecentFilesPersist) {
  SaveTwoModules();
  // A normal start processes no file named on its command line.
  auto result = m_folder.Run({m_project}, {"dump " + m_folder.File("state"),
                                           "recent-dump " + m_folder.File("recent"), "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  EXPECT_EQ(Picked(m_folder.ReadLines("state"), "open="), Lines{});
  // The entry was made by the run inside SaveTwoModules, so the list outlives the process. The
  // path given on the command line adds no second entry.
  EXPECT_EQ(m_folder.ReadLines("recent"), Lines{m_project});

  // The first recent-file entry opens the project again after a New.
  result = m_folder.Run({}, {"recent-open 0", "dump " + m_folder.File("mru"), "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  EXPECT_EQ(Picked(m_folder.ReadLines("mru"), "open="),
            (Lines{"KQ-S2.dll,0204", "KQ-S1.dll,0101"}));
}

TEST_F(ProjectUiTest, RecentFilesShowAShortenedPathAndSaveAsOffersTheProjectsName) {
  SaveTwoModules();
  // A project deep in its folders, opened once.
  const std::string folder = m_folder.File("projects-of-the-plant/line-2");
  std::filesystem::create_directories(folder);
  const std::string deep = folder + "/two.qrv";
  // An exact copy of the bytes, so the project is still accepted under its new name and folder.
  WriteBytes(deep, ReadBytes(m_project));
  auto result = m_folder.Run({}, {"project-shell-open " + deep, "menu-dump " + m_folder.File("menus"),
                                  "project-save-path ", "command 15352",
                                  "save-names-dump " + m_folder.File("offered"), "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  // The first folder (the home folder as "~"), then the last ones that fit
  // beside the name.
  const char* home = std::getenv("HOME");
  // The slash after the home folder keeps a sibling out: with HOME=/home/al, a path under
  // /home/alice does not count as being in it.
  const bool inHome = home && *home && deep.rfind(std::string(home) + "/", 0) == 0;
  // The search starts at 1 to skip the leading slash: "/tmp/x/two.qrv" gives "/tmp", and the entry
  // then ends in "/tmp/.../line-2/two.qrv".
  const std::string first = inHome ? "~" : deep.substr(0, deep.find('/', 1));
  const std::string entry = "|&1 " + first + "/.../line-2/two.qrv";
  const Lines menus = m_folder.ReadLines("menus");
  EXPECT_NE(std::find_if(menus.begin(), menus.end(),
                         [&](const std::string& line) {
                           // Compares only the end of the line, as the menu text before the "|"
                           // does not matter here. The size test comes first because the
                           // subtraction would wrap around on a shorter line.
                           return line.size() > entry.size() &&
                                  line.compare(line.size() - entry.size(), entry.size(), entry) == 0;
                         }),
            menus.end())
      << entry;
  // The Save dialog starts with the project's own name.
  EXPECT_EQ(m_folder.ReadLines("offered"), Lines{"two.qrv"});
}

}  // namespace qrv::host::testing

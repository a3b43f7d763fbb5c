// Quorvin's About box, its Application toolbar tools and the Help menu's
// documents, run as the real program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/program_folder.h"

namespace qrv::host::testing {
namespace {

using Lines = std::vector<std::string>;

// The texts of an about-show dump, without its sizes.
Lines AboutTexts(const Lines& dump) {
  Lines texts;
  // The prefixes count only at the start of a line, so a text that contains "client=" further in
  // is kept. The dump's order is kept too, since callers compare the whole list.
  for (const std::string& line : dump)
    if (line.rfind("client=", 0) != 0 && line.rfind("content=", 0) != 0) texts.push_back(line);
  return texts;
}

// The box is as large as its contents ask, with no empty band below them.
void ExpectFitted(const Lines& dump) {
  std::string client, content;
  for (const std::string& line : dump) {
    // 7 and 8 are the lengths of "client=" and "content=", so what is left is the bare size.
    if (line.rfind("client=", 0) == 0) client = line.substr(7);
    if (line.rfind("content=", 0) == 0) content = line.substr(8);
  }
  // Without this check a dump that lacks both lines would pass, as two empty strings are equal.
  EXPECT_FALSE(content.empty());
  EXPECT_EQ(client, content);
}

TEST(AboutUi, BoxShowsTheInstalledTextsAndEmptyOnesWithoutTheFile) {
  ProgramFolder folder;
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // program starts.
  std::ofstream(folder.File("Config/About.ini"))
      << "[AboutDlg]\nversion=Version: 9.87.65\ncopyright=Release date for this version: "
         "2030/1/2\nProductID=Product ID: TEST-001\n";
  auto result = folder.Run(
      {}, {"about-show " + folder.File("about"),
           "screenshot " + ScreenshotFolder() + "/quorvin_about.png", "about-close", "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  ExpectFitted(folder.ReadLines("about"));
  EXPECT_EQ(AboutTexts(folder.ReadLines("about")),
            (Lines{"caption=About Quorvin", "11250=Version: 9.87.65",
                   "11251=Release date for this version: 2030/1/2",
                   "11252=https://www.varnex.example/", "11253=Product ID: TEST-001"}));

  // The second run uses the same folder and dumps under another name, so it cannot pass on the
  // first run's dump. 11252 keeps its text without the file, while the other three turn empty.
  folder.Remove("Config/About.ini");
  result = folder.Run({}, {"about-show " + folder.File("empty"), "about-close", "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  ExpectFitted(folder.ReadLines("empty"));
  EXPECT_EQ(AboutTexts(folder.ReadLines("empty")),
            (Lines{"caption=About Quorvin", "11250=", "11251=", "11252=https://www.varnex.example/",
                   "11253="}));
}

TEST(AboutUi, InstalledTextsStayWhenALanguageBundleTranslatesTheBox) {
  ProgramFolder folder;
  std::ofstream(folder.File("Config/About.ini"))
      << "[AboutDlg]\nversion=Version: 9.87.65\ncopyright=Released 2030/1/2\n"
         "ProductID=Product ID: TEST-001\n";
  // A bundle that carries its own copy of the box's template texts.
  std::ofstream(folder.File("QuorvinCHT.lang"))
      << "[Language]\nLanguageId=1028\n[Dialog 100]\nCaption=About-CHT\n"
         "11250=Version-CHT\n11251=Date-CHT\n11253=Product-CHT\n";
  // LC_ALL outranks LC_MESSAGES, which outranks LANG. Emptying the first two lets LANG choose the
  // language, whatever the machine running the test has set.
  folder.SetEnv("LC_ALL", "");
  folder.SetEnv("LC_MESSAGES", "");
  folder.SetEnv("LANG", "zh_TW.UTF-8");
  auto result = folder.Run({}, {"about-show " + folder.File("about"), "about-close", "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  // Only the caption comes from the bundle. Its 11250, 11251 and 11253 lose to the texts in
  // About.ini.
  EXPECT_EQ(AboutTexts(folder.ReadLines("about")),
            (Lines{"caption=About-CHT", "11250=Version: 9.87.65", "11251=Released 2030/1/2",
                   "11252=https://www.varnex.example/", "11253=Product ID: TEST-001"}));
}

// A tool that records where and with what it was started.
void InstallRecordingTool(const std::string& path, const std::string& record) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // Each start appends one line, "<working folder>|<arguments>", with the arguments joined by
  // blanks. The record file does not exist until a tool has started, which lets tests wait for it
  // or check that it is absent. Its path stands in single quotes in the script, so it must not
  // contain one.
  std::ofstream(path) << "#!/bin/sh\nprintf '%s|%s\\n' \"$PWD\" \"$*\" >> '" << record << "'\n";
  // The shell script can only be started as a program with its execute bit set.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

TEST(AboutUi, RegisteredToolsStartWithTheirArgumentsAndOthersNotAtAll) {
  ProgramFolder folder;
  const std::string record = folder.File("tools.log");
  InstallRecordingTool(folder.File("tools/Domvex"), record);
  InstallRecordingTool(folder.File("tools/Brellix"), record);
  // These are the registered folders, not the places of the executables. They differ from
  // tools/Domvex and tools/Brellix so that the record shows which folder a tool was started in.
  std::filesystem::create_directories(folder.File("tools/domvex"));
  std::filesystem::create_directories(folder.File("tools/host"));
  const std::string appPaths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
  std::ofstream(folder.File("machine.ini"))
      << "[" << appPaths << "Domvex.exe]\nPath=sz:" << folder.File("tools/domvex") << "\n"
      << "[" << appPaths << "Quorvin.exe]\nPath=sz:" << folder.File("tools/host") << "\n";
  folder.SetEnv("QRV_MACHINE_SETTINGS", folder.File("machine.ini"));

  // 15258 (Kolbrane) is not registered; 15260 starts the project tool.
  auto result = folder.Run({}, {"command 15258", "command 15255", "waitfor " + record,
                                "command 15260", "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  ASSERT_TRUE(folder.WaitForFile("tools.log", 10));
  Lines lines;
  // The file exists as soon as the first tool opens it, and the second may still be running after
  // the program has quit. This waits up to 200 times 20 ms, about 4 seconds, for both lines.
  for (int i = 0; i < 200 && (lines = folder.ReadLines("tools.log")).size() < 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The tools are separate processes, so the order of their lines is not relied on. Comparing the
  // whole list also shows that 15258 added no line.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (Lines{folder.File("tools/domvex") + "|-show",
                          folder.File("tools/host") + "|1033"}));
}

TEST(AboutUi, HelpOpensTheManualBesideTheProgramFolder) {
  // The program gets a folder of its own here because the Help folder is looked for next to it,
  // not inside it.
  ProgramFolder folder(ProgramFolder::Place::InAFolder);
  std::filesystem::create_directories(folder.Beside("Help"));
  std::ofstream(folder.Beside("Help/Quorvin_ENG.html")) << "<html></html>\n";
  const std::string record = folder.File("opened.log");
  InstallRecordingTool(folder.File("opener"), record);
  folder.SetEnv("QRV_OPENER", folder.File("opener"));
  auto result = folder.Run({}, {"command 15400", "waitfor " + record, "quit"});
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  // The opener runs in the program's folder and gets the document's full path as its one argument.
  EXPECT_EQ(folder.ReadLines("opened.log"),
            Lines{folder.Path() + "|" + folder.Beside("Help/Quorvin_ENG.html")});
}

// A help document that is not shipped is named in a box over the main
// window, and the opener is not started on it (it said so only on its
// error output, and the user saw nothing).
TEST(AboutUi, AHelpDocumentNotShippedIsNamedInABox) {
  ProgramFolder folder(ProgramFolder::Place::InAFolder);
  const std::string record = folder.File("opened.log");
  InstallRecordingTool(folder.File("opener"), record);
  folder.SetEnv("QRV_OPENER", folder.File("opener"));
  const struct {
    int command;
    const char* document;
  } cases[] = {{15401, "UserManual/Quorvin Revision History-EN.pdf"}, {15400, "Help/Quorvin_ENG.html"}};
  std::vector<std::string> script;
  // Both boxes are handled in one run. The command is posted so that the following steps can reach
  // the box while it is up, and "waitdialog none" keeps the next case from finding the previous
  // box.
  for (const auto& c : cases) {
    const std::string dump = folder.File("box" + std::to_string(c.command));
    script.insert(script.end(), {"post-command " + std::to_string(c.command), "waitdialog any",
                                 "dialog-dump " + dump, "dialog-press 1", "waitdialog none"});
  }
  script.push_back("quit");
  auto result = folder.Run({}, script);
  ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const Lines box = folder.ReadLines("box" + std::to_string(c.command));
    // box[0] is read next, so an empty dump has to end the test here.
    ASSERT_FALSE(box.empty());
    EXPECT_EQ(box[0], "dialog Quorvin");
    // The box breaks its text into lines at blanks.
    std::string shown;
    // Joining with blanks undoes the line breaks: "Cannot open" and a path on the next line become
    // one text again, so the search works wherever the box wrapped.
    for (const std::string& line : box) shown += line + " ";
    const std::string text = "Cannot open \"" + folder.Beside(c.document) + "\": the file does not exist.";
    EXPECT_NE(shown.find(text), std::string::npos) << ::testing::PrintToString(box);
  }
  // The picture lies beside the dump under the dump's name plus ".png". Overwriting is allowed
  // because a screenshot left by an earlier run would otherwise make the copy fail.
  std::filesystem::copy_file(folder.File("box15401.png"), ScreenshotFolder() + "/quorvin_help_missing.png",
                             std::filesystem::copy_options::overwrite_existing);
  // The recording opener creates this file whenever it runs, so its absence shows that neither
  // command started it.
  EXPECT_FALSE(std::filesystem::exists(record));
}

}  // namespace
}  // namespace qrv::host::testing

// A user's walk through the real Brellix with each of the demo's projects,
// a Kesto controller over Modbus TCP and an Orunel controller behind
// qrvmanager: every node of the workspace tree selected in turn, the first
// row of every list view opened in its editor and closed, the project's own
// dialogs, then a download, the module information and an upload against
// blxsim. The memory-checker run (tests/memcheck) runs these under valgrind:
// a view replaced by the next one, an editor closed or a project window
// ended must leave nothing that still reaches freed memory.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/demo_projects.h"
#include "support/program_sim.h"

namespace {

using namespace blxprog;
namespace fs = std::filesystem;

// The tree's nodes as "/"-joined paths of their texts, from a dump's tree= lines.
Lines TreePaths(const Folder& folder, const std::string& dump) {
  Lines paths, stack;
  for (const std::string& line : folder.WithPrefix(dump, "tree=")) {
    const std::size_t indent = line.find_first_not_of(' ');
    if (indent == std::string::npos) continue;
    const std::size_t depth = indent / 2;
    std::string text = line.substr(line.find(' ', indent) + 1);
    for (const char* mark : {" [expanded]", " [bold]"}) {
      const std::string m = mark;
      if (text.size() > m.size() && text.compare(text.size() - m.size(), m.size(), m) == 0)
        text.resize(text.size() - m.size());
    }
    stack.resize(depth);
    stack.push_back(text);
    std::string path;
    for (const std::string& part : stack) path += (path.empty() ? "" : "/") + part;
    paths.push_back(path);
  }
  return paths;
}

// Each node selected (a picture of the window with its view in
// view<n>.png); the drop-down or edit box of a list view's first row opened
// and left with a text it does not take, the row opened as a double click
// opens it, whatever editor comes closed with Cancel. Each node's list is
// written to list<n> and the editor it opened to editor<n> or window<n>
// (with a picture of it).
Lines WalkEveryNode(const Lines& paths) {
  Lines script;
  for (std::size_t n = 0; n < paths.size(); ++n) {
    const std::string i = std::to_string(n);
    script.insert(script.end(), {"select " + paths[n], "list list" + i, "picture view" + i + ".png",
                                 "listcell 0 2 ?", "listdblclick 0 1", "editor editor" + i, "editorpress 2",
                                 "windump window" + i, "winpress 2", "waitdialog none"});
  }
  return script;
}

// The pictures of a walk among the screenshots, named by the project and
// the node: brellix_walk_<project>_<n>_<node>_view.png and, where the
// node's first row opened an editor, ..._editor.png.
void KeepWalkPictures(const Folder& folder, const Lines& paths, const std::string& project) {
  for (std::size_t n = 0; n < paths.size(); ++n) {
    const std::string i = std::to_string(n);
    std::string node = paths[n].substr(paths[n].rfind('/') + 1);
    for (char& c : node) c = std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '_';
    const std::string name = "brellix_walk_" + project + "_" + (n < 10 ? "0" : "") + i + "_" + node;
    if (fs::exists(folder.File("view" + i + ".png"))) KeepPicture(folder, "view" + i + ".png", name + "_view.png");
    for (const std::string& editor : {"editor" + i + ".png", "window" + i + ".png"})
      if (fs::exists(folder.File(editor))) KeepPicture(folder, editor, name + "_editor.png");
  }
}

// The project's own dialogs from their commands, each closed with Cancel:
// Project Information, Communication Setting, the MODBUS Advance wizard,
// the BACnet map's object list.
const Lines kProjectDialogs = {"answer windows", "post 10069", "waitdialog 118", "windump info", "winpress 5101",
                               "waitdialog none", "post 10053", "waitdialog 110", "windump comm", "winpress 2",
                               "waitdialog none", "editorcommand 10064", "editor wizard", "editorpress 2",
                               "waitdialog none", "editorbacnet 0", "editor bacnet", "editorpress 2",
                               "waitdialog none"};

// Runs Brellix on the project (opened by the script's first lines or by
// the start arguments) twice: once to read its tree, once for the walk,
// the dialogs and the transfer lines. Only the walk runs under the memory
// checker: it opens the project the same way again.
void Walk(Folder& folder, const std::string& project, const Lines& start, const Lines& open, const Lines& transfers) {
  // Some 250 script lines: more than a short run's minute on a busy machine.
  folder.SetTimeLimit(300);
  Lines first = open;
  first.insert(first.end(), {"dump tree", "quit"});
  RunResult read = folder.BrellixUnchecked(start, first);
  ASSERT_EQ(read.exitCode, 0) << read.errors;
  const Lines paths = TreePaths(folder, "tree");
  ASSERT_GE(paths.size(), 15u) << read.errors;

  Lines script = open;
  const Lines walk = WalkEveryNode(paths);
  script.insert(script.end(), walk.begin(), walk.end());
  script.insert(script.end(), kProjectDialogs.begin(), kProjectDialogs.end());
  script.insert(script.end(), transfers.begin(), transfers.end());
  script.insert(script.end(), {"dump end", "quit"});
  RunResult run = folder.Brellix(start, script);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors.find("Invalid read"), std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find("Invalid write"), std::string::npos) << run.errors;
  // The walk reached the end: every node, every list.
  ASSERT_FALSE(folder.Read("end").empty()) << run.errors;
  // What each node showed: its list's id and the editor its first row opened.
  std::string walked;
  std::set<std::string> lists, editors;
  for (std::size_t n = 0; n < paths.size(); ++n) {
    const std::string i = std::to_string(n);
    const Lines id = folder.WithPrefix("list" + i, "id="), title = folder.WithPrefix("editor" + i, "title "),
                window = folder.WithPrefix("window" + i, "dialog ");
    if (!id.empty()) lists.insert(id[0]);
    if (!title.empty()) editors.insert(title[0]);
    if (!window.empty()) editors.insert(window[0].substr(window[0].find(' ') + 1));
    walked += paths[n] + ": " + (id.empty() ? "" : "list " + id[0]) + (title.empty() ? "" : " editor " + title[0]) +
              (window.empty() ? "" : " dialog " + window[0]) + "\n";
  }
  std::printf("%s", walked.c_str());
  // The lists by their ids: the project summary, the modules, a module's
  // ports, the group lists, the groups, the commands, the send and receive
  // packets, the sequences, a sequence's groups, the item sets, an item
  // set's tables and the two port histories.
  EXPECT_EQ(lists, (std::set<std::string>{"1150", "1151", "1952", "1175", "1300", "10105", "10106", "1301", "1302",
                                          "1953", "1954", "1303", "1304"}))
      << walked;
  // The editors the first rows open: a module's (BLX Edit); a group
  // list's, a sequence's and an item set's (Edit); a group's, a command's
  // and a packet's; a sequence entry's error group (Group); an item set
  // table's registers (Communication Status) and an item's (Parameter Edit).
  for (const char* editor : {"BLX Edit", "Edit", "Group Edit", "Command Edit", "Packet Edit", "Group",
                             "Communication Status", "Parameter Edit"})
    EXPECT_EQ(editors.count(editor), 1u) << editor << "\n" << walked;
  KeepWalkPictures(folder, paths, project);
  for (const char* dialog : {"info", "comm", "wizard", "bacnet", "report", "moduleinfo"}) {
    if (fs::exists(folder.File(std::string(dialog) + ".png")))
      KeepPicture(folder, std::string(dialog) + ".png", "brellix_walk_" + project + "_" + dialog + ".png");
  }
  EXPECT_EQ(folder.WithPrefix("info", "dialog "), Lines{"118 Project Information"});
  EXPECT_EQ(folder.WithPrefix("wizard", "title"), Lines{" MODBUS Advance"});
  EXPECT_EQ(folder.WithPrefix("bacnet", "title").size(), 1u);
  EXPECT_EQ(folder.WithPrefix("comm", "dialog "), Lines{"110 Communication Setting"}) << run.errors;
}

// A download to the module ticked by box in the download dialog, with its
// report ("report", then "down"), its module information through the
// choice dialog ("moduleinfo") and an upload of it into a new project ("up").
Lines DownloadInformationAndUpload(int downloadDialog, int box, int choiceDialog) {
  const std::string download = "waitdialog " + std::to_string(downloadDialog);
  const std::string choice = "waitdialog " + std::to_string(choiceDialog);
  return {"post 10051", download, "winpress " + std::to_string(box), "winpress 1", "waitdialog 151",
          "windump report", "winpress 1", "waitdialog none", "dump down", "post 10078", choice,
          "winpress 1", "waitdialog 141", "windump moduleinfo", "winpress 1", "waitdialog none",
          "answer ask 86 ok", "post 10052", choice, "winpress 1", "waitdialog none", "dump up"};
}

// What those steps show: the report's first line, one module information
// dialog, and message 18 after the upload.
void ExpectReportInformationAndUpload(const Folder& folder, const std::string& firstReportLine) {
  EXPECT_EQ(folder.WithPrefix("report", "2350 list shown enabled 0 " + firstReportLine + "|").size(), 1u)
      << WholeFile(folder.File("report"));
  EXPECT_EQ(LastShown(folder, "up").rfind("message 18:", 0), 0u) << LastShown(folder, "up");
  EXPECT_EQ(folder.WithPrefix("moduleinfo", "dialog ").size(), 1u) << WholeFile(folder.File("moduleinfo"));
}

// The Kesto demo: a BLX module "Chiller" at extension 1, the link Ethernet
// to 127.0.0.1 at the controller's Modbus TCP port.
TEST(BrellixWalk, KestoProjectEveryNodeEditorAndTransfer) {
  auto sim = StartSim(SimProfileText("kesto.ini"), SimLink::ModbusTcp);
  Folder folder;
  ASSERT_NO_FATAL_FAILURE(SaveKestoDemo(folder, sim->modbusTcpPort()));
  // Extension 1.
  Walk(folder, "kesto", {}, {"open " + folder.File("Kesto demo.blx")},
       DownloadInformationAndUpload(129, 1721, 128));
  EXPECT_EQ(ModuleNameAt(*sim, 0, 1), "Chiller");
  ExpectReportInformationAndUpload(folder, "Left-side module No. 1:");
  sim->stop();
}

// The Orunel demo: a BLX module "Boiler" at rack 1, slot 2, reached through
// the manager with the controller tool's hardware file beside the project
// (rack 1 with the module in slot index 1, rack 2 with one in slot index 0).
TEST(BrellixWalk, OrunelProjectEveryNodeEditorAndTransfer) {
  ManagerBench bench("orunel.ini");
  auto& [sim, folder, manager] = bench;
  ASSERT_TRUE(manager.Ready());
  ASSERT_NO_FATAL_FAILURE(SaveOrunelDemo(folder, sim->udpPort()));
  const Lines start = OrunelToolStart(folder);
  // Rack 1, slot 2.
  Walk(folder, "orunel", start, {}, DownloadInformationAndUpload(131, 1722, 130));
  EXPECT_EQ(ModuleNameAt(*sim, 1, 2), "Boiler");
  // The report counts the slots from 0.
  ExpectReportInformationAndUpload(folder, "Rack 1, slot 1:");
  sim->stop();
}

}  // namespace

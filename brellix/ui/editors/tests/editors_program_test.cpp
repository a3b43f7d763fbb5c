// The editors in the real Brellix under Xvfb, opened from the list views as
// a user opens them and closed through the test script: Command Edit,
// Group Edit, Packet Edit, Group Select and Error Group Select, with a
// picture of each.
#include <gtest/gtest.h>

#include "brellix/ui/shell/tests/support/program_folder.h"

namespace {

using namespace blxprog;

// Series 0: a group list with a group of three commands, two send packets
// (the second with a segment) and a receive packet; a sequence bound to
// the group list with group 1, and a third group free for it.
void WriteEditorProject(Folder& folder) {
  Lines args = {"--program-folder", folder.File("."), "new", "add", "module", "add", "grouplist",
                "add", "group", "0", "add", "group", "0", "add", "group", "0",
                "add", "packet", "0", "0", "1", "add", "packet", "0", "0", "1",
                "add", "packet", "0", "0", "2", "add", "item", "0", "0", "1", "1", "1", "1", "0300",
                "add", "command", "0", "0", "add", "command", "0", "0", "add", "command", "0", "0",
                "link-packets", "0", "0", "0", "1", "0", "3", "0", "add", "sequence", "bind", "0", "Group List1",
                "add", "entry", "0", "1", "2", "save", folder.File("editors.blx")};
  RunResult run = folder.Blxcli(args);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
}

const std::string kGroupList = "BLX Project0/UD Link/Group List/Group List1";
const std::string kGroup = kGroupList + "/Group1";
const std::string kSequence = "BLX Project0/UD Link/Sequence List/Sequence1";

TEST(BrellixEditors, EditorsOpenFromTheirViews) {
  Folder folder;
  WriteEditorProject(folder);
  const std::string shots = ShotFolder() + "/brellix_program_";
  RunResult run = folder.Brellix(
      {}, {"open " + folder.File("editors.blx"),
           // Command Edit: Receive, then OK.
           "select " + kGroup, "listdblclick 0 1", "editor cmd", "editorchoose 1601 1", "editor cmdreceive",
           "editorpress 1", "list commands",
           // Packet Edit of the second send packet, cancelled.
           "select " + kGroup + "/TX Packet", "listdblclick 1 1", "editor pkt", "editorpress 2",
           // Group Edit of the group no sequence holds: a new name.
           "select " + kGroupList, "listdblclick 2 1", "editor grp", "editortext 1551 Pumps", "editorpress 1",
           "list groups",
           // Group Select (Add), then Error Group Select of the entry.
           "select " + kSequence, "editorcommand 10108", "editor grpsel", "editorpress 2", "listdblclick 0 1",
           "editor errsel", "editorpress 1", "list entries", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  EXPECT_EQ(folder.WithPrefix("cmd", "title"), Lines{" Command Edit"}) << run.errors;
  EXPECT_EQ(folder.WithPrefix("cmd", "1600 "), Lines{"shown disabled text 1"});
  EXPECT_EQ(folder.WithPrefix("cmd", "1605 "), Lines{"shown enabled choice 1 TX Packet2"});
  EXPECT_EQ(folder.WithPrefix("cmdreceive", "1605 "), Lines{"shown disabled choice 1 TX Packet2"});
  EXPECT_EQ(folder.WithPrefix("cmdreceive", "1614 "), Lines{"shown enabled text 50"});
  EXPECT_EQ(folder.WithPrefix("commands", "row=")[0], "1|Receive||RX Packet1|Goto : 3|Abort|0|0|0|50");

  EXPECT_EQ(folder.WithPrefix("pkt", "title"), Lines{" Packet Edit"});
  EXPECT_EQ(folder.WithPrefix("pkt", "1651 "), Lines{"shown enabled text TX Packet2"});
  EXPECT_EQ(folder.WithPrefix("pkt", "1653 "), Lines{"shown enabled text [0300]"});

  EXPECT_EQ(folder.WithPrefix("grp", "1550 "), Lines{"shown enabled text 3"});
  EXPECT_EQ(folder.WithPrefix("groups", "row=")[2], "3|Pumps|0");

  EXPECT_EQ(folder.WithPrefix("grpsel", "title"), Lines{" Group"});
  EXPECT_EQ(folder.WithPrefix("errsel", "title"), Lines{" Group"});
  EXPECT_EQ(folder.WithPrefix("entries", "row="), (Lines{"1|Group1|2|Group2"}));
  for (const char* name : {"cmd", "pkt", "grp", "grpsel", "errsel"}) {
    EXPECT_FALSE(folder.Read(std::string(name) + ".png").empty()) << name;
  }
}

}  // namespace

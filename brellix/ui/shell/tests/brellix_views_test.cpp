// The list views in the real Brellix under Xvfb: a project written by
// blxcli is opened, every list view's node selected and its rows read back
// (with a screenshot each); copy and paste through the display's clipboard,
// a refused delete, the Delete key and the move commands.
#include <gtest/gtest.h>

#include "support/program_folder.h"

namespace {

using namespace blxprog;

// Series 0: a module, two group lists, the first with a group of three
// commands, two send packets (the second with a segment) and a receive
// packet; a sequence bound to the first group list; an item set.
void WriteViewProject(Folder& folder) {
  const std::string dir = folder.File(".");
  Lines args = {"--program-folder", dir, "new", "add", "module", "add", "grouplist", "add", "grouplist",
                "add", "group", "0", "add", "packet", "0", "0", "1", "add", "packet", "0", "0", "1",
                "add", "packet", "0", "0", "2", "add", "item", "0", "0", "1", "1", "1", "1", "0300",
                "add", "command", "0", "0", "add", "command", "0", "0", "add", "command", "0", "0",
                "link", "0", "0", "0", "1", "0", "3", "0", "link", "0", "0", "2", "-1", "-1", "0", "2",
                "add", "sequence", "bind", "0", "Group List1", "add", "modadv",
                "save", folder.File("views.blx")};
  RunResult run = folder.Blxcli(args);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
}

const std::string kGroupLists = "BLX Project0/UD Link/Group List";
const std::string kGroupList = kGroupLists + "/Group List1";
const std::string kGroup = kGroupList + "/Group1";

TEST(BrellixViews, EachListViewShowsItsRows) {
  Folder folder;
  WriteViewProject(folder);
  const std::pair<std::string, std::string> nodes[] = {
      {kGroupLists, "grouplists"},      {kGroupList, "group"},         {kGroup, "commands"},
      {kGroup + "/TX Packet", "tx"},    {kGroup + "/RX Packet", "rx"}, {"BLX Project0/MODBUS Advance", "modadv"}};
  Lines script = {"open " + folder.File("views.blx"), "dump tree"};
  for (const auto& [path, name] : nodes) {
    script.push_back("select " + path);
    script.push_back("list " + name);
    script.push_back("screenshot " + ShotFolder() + "/brellix_view_" + name + ".png");
  }
  script.push_back("quit");
  RunResult run = folder.Brellix({}, script);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_FALSE(folder.Read("grouplists").empty()) << run.errors << "\n" << folder.Read("tree").size();

  EXPECT_EQ(folder.WithPrefix("grouplists", "column="),
            (Lines{"*|30|000000", "No.|45|000000", "Group List Name|190|000000", "Left-side module No.|120|000000",
                   "Remain Size|60|000000"}));
  Lines lists = folder.WithPrefix("grouplists", "row=");
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0].substr(0, 15), "1|Group List1||");
  EXPECT_NE(lists[0].find(" / 30720 Bytes"), std::string::npos) << lists[0];
  EXPECT_EQ(lists[1], "2|Group List2||");
  EXPECT_EQ(folder.Keys("grouplists")["id"], "1175");

  EXPECT_EQ(folder.WithPrefix("group", "row="), (Lines{"1|Group1|3"}));
  EXPECT_EQ(folder.WithPrefix("commands", "row="),
            (Lines{"1|Send|TX Packet2|RX Packet1|Goto : 3|Abort|0|0|0|50", "2|Send|||End|Abort|0|0|0|50",
                   "3|Send|||End|Goto : 2|0|0|0|50"}));
  EXPECT_EQ(folder.Keys("commands")["id"], "1300");
  EXPECT_EQ(folder.WithPrefix("tx", "row="), (Lines{"1|TX Packet1|", "2|TX Packet2|[0300]"}));
  EXPECT_EQ(folder.Keys("tx")["id"], "10105");
  EXPECT_EQ(folder.WithPrefix("rx", "row="), (Lines{"1|RX Packet1|"}));
  EXPECT_EQ(folder.WithPrefix("modadv", "row="), (Lines{"1|Modbus1||"}));
}

TEST(BrellixViews, CopyAndPasteGoThroughTheClipboard) {
  Folder folder;
  WriteViewProject(folder);
  RunResult run = folder.Brellix(
      {}, {"open " + folder.File("views.blx"), "select " + kGroupLists, "listselect 0,1", "listcommand 57634",
           "listcommand 57637", "list lists", "select " + kGroup, "listselect 0", "listcommand 57634",
           "listcommand 57637", "list commands", "screenshot " + ShotFolder() + "/brellix_view_pasted.png", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  Lines lists = folder.WithPrefix("lists", "row=");
  ASSERT_EQ(lists.size(), 4u) << run.errors;
  for (int i = 2; i < 4; ++i) {
    EXPECT_EQ(lists[i].substr(0, 2), std::to_string(i + 1) + "|");
    EXPECT_EQ(lists[i].find("|Group List1|"), std::string::npos) << lists[i];
    EXPECT_EQ(lists[i].find("|Group List2|"), std::string::npos) << lists[i];
  }
  EXPECT_EQ(folder.Keys("lists")["selected"], "3 ");
  Lines commands = folder.WithPrefix("commands", "row=");
  ASSERT_EQ(commands.size(), 4u);
  EXPECT_EQ(commands[3].substr(0, 28), "4|Send|TX Packet2|RX Packet1");
  EXPECT_EQ(folder.Keys("commands")["selected"], "3 ");
}

TEST(BrellixViews, RefusedDeleteKeepsTheRowsAndMovesRenumber) {
  Folder folder;
  WriteViewProject(folder);
  RunResult run = folder.Brellix(
      {}, {"open " + folder.File("views.blx"), "select " + kGroupLists, "listselect 0", "listkey 46",
           "list refused", "dump state", "select " + kGroup, "listselect 2", "listcommand 10054", "list jump", "dump after",
           "listselect 1", "listcommand 10057", "list moved", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(folder.WithPrefix("refused", "row=").size(), 2u);
  EXPECT_EQ(folder.WithPrefix("state", "shown="),
            (Lines{"message 20: Group List1 cannot be deleted because Sequence1 uses it."}));
  // Command 1 jumps to command 3.
  EXPECT_EQ(folder.WithPrefix("jump", "row=").size(), 3u);
  EXPECT_EQ(folder.WithPrefix("after", "shown=").back(),
            "message 20: Command No.: 3 cannot be deleted because Command No.: 1 uses it.");
  Lines moved = folder.WithPrefix("moved", "row=");
  ASSERT_EQ(moved.size(), 3u);
  EXPECT_EQ(moved[0], "1|Send|||End|Abort|0|0|0|50");
  // Old command 1 now jumps to the command that follows it; old 3 fails to the new 1.
  EXPECT_EQ(moved[1], "2|Send|TX Packet2|RX Packet1|Next|Abort|0|0|0|50");
  EXPECT_EQ(moved[2], "3|Send|||End|Goto : 1|0|0|0|50");
  EXPECT_EQ(folder.Keys("moved")["selected"], "0 ");
}

}  // namespace

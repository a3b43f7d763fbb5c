// The list views in the real Brellix under Xvfb: a project written by
// blxcli is opened, every list view's node selected and its rows read back
// (with a screenshot each); copy and paste through the display's clipboard,
// a refused delete, the Delete key and the move commands.
#include <gtest/gtest.h>

#include "sim/blxsim/blx_profile.h"
#include "support/program_folder.h"

namespace {

using namespace blxprog;

// Series 0: a module, two group lists, the first with a group of three
// commands, two send packets (the second with a segment) and a receive
// packet; a sequence bound to the first group list; an item set.
void WriteViewProject(Folder& folder) {
  const std::string dir = folder.File(".");
  // The order of these words matters: packets and commands are made before link-packets names them
  // by index, and Group List1 exists before the sequence binds to it. Packets and commands count
  // from 0 but jump targets from 1, so "0 0 0 1 0 3 0" gives the first command TX Packet2, RX
  // Packet1, a jump to command 3 on success and Abort (0) on failure. In "0 0 2 -1 -1 0 2", -1
  // leaves a packet out, success ends (0) and failure goes to command 2.
  Lines args = {"--program-folder", dir, "new", "add", "module", "add", "grouplist", "add", "grouplist",
                "add", "group", "0", "add", "packet", "0", "0", "1", "add", "packet", "0", "0", "1",
                "add", "packet", "0", "0", "2", "add", "item", "0", "0", "1", "1", "1", "1", "0300",
                "add", "command", "0", "0", "add", "command", "0", "0", "add", "command", "0", "0",
                "link-packets", "0", "0", "0", "1", "0", "3", "0", "link-packets", "0", "0", "2", "-1", "-1", "0", "2",
                "add", "sequence", "bind", "0", "Group List1", "add", "modadv",
                "save", folder.File("views.blx")};
  RunResult run = folder.Blxcli(args);
  // A fatal assertion returns from this helper alone, which is why it has to be a void function;
  // the calling test carries on after it.
  ASSERT_EQ(run.exitCode, 0) << run.errors;
}

// The tree root of an opened project shows its file's name.
const std::string kGroupLists = "views.blx/UD Link/Group List";
// Built from the constant above it. Namespace-scope strings in one source file are initialized in
// the order they are defined, so these three must keep their order.
const std::string kGroupList = kGroupLists + "/Group List1";
const std::string kGroup = kGroupList + "/Group1";

// Everything runs in a single Brellix session: the script writes each view to a file of its own,
// and the expectations read those files after the program has ended. The name paired with a path
// is therefore both the file read back below and a part of the screenshot's name.
TEST(BrellixViews, EachListViewShowsItsRows) {
  Folder folder;
  WriteViewProject(folder);
  const std::pair<std::string, std::string> nodes[] = {
      {kGroupLists, "grouplists"},      {kGroupList, "group"},         {kGroup, "commands"},
      {kGroup + "/TX Packet", "tx"},    {kGroup + "/RX Packet", "rx"}, {"views.blx/MODBUS Advance", "modadv"}};
  Lines script = {"open " + folder.File("views.blx"), "dump tree"};
  // The select has to come first, since list and picture take whatever view is then in front.
  for (const auto& [path, name] : nodes) {
    script.push_back("select " + path);
    script.push_back("list " + name);
    script.push_back("picture " + ShotFolder() + "/brellix_view_" + name + ".png");
  }
  script.push_back("quit");
  RunResult run = folder.Brellix({}, script);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // Stops here if the first view wrote nothing, before the rows are indexed. The size of the tree
  // dump in the message tells a project that did not open from a node that was not found.
  ASSERT_FALSE(folder.Read("grouplists").empty()) << run.errors << "\n" << folder.Read("tree").size();

  EXPECT_EQ(folder.WithPrefix("grouplists", "column="),
            (Lines{"*|30|000000", "No.|45|000000", "Group List Name|190|000000", "Left-side module No.|120|000000",
                   "Remain Size|60|000000"}));
  Lines lists = folder.WithPrefix("grouplists", "row=");
  ASSERT_EQ(lists.size(), 2u);
  // Only the first 15 characters are fixed, up to the empty module number of a list that has not
  // been placed. The free size after them depends on the contents, so the next check asks just for
  // its total.
  EXPECT_EQ(lists[0].substr(0, 15), "1|Group List1||");
  EXPECT_NE(lists[0].find(" / 30720 Bytes"), std::string::npos) << lists[0];
  EXPECT_EQ(lists[1], "2|Group List2||");
  // The id shows which view the node opened, which matching rows alone would not prove.
  EXPECT_EQ(folder.Keys("grouplists")["id"], "1175");

  EXPECT_EQ(folder.WithPrefix("group", "row="), (Lines{"1|Group1|3"}));
  // The second command was not linked, so its row shows the defaults: no packets, End and Abort.
  // The first and third rows show the two link-packets calls of WriteViewProject.
  EXPECT_EQ(folder.WithPrefix("commands", "row="),
            (Lines{"1|Send|TX Packet2|RX Packet1|Goto : 3|Abort|0|0|0|50", "2|Send|||End|Abort|0|0|0|50",
                   "3|Send|||End|Goto : 2|0|0|0|50"}));
  EXPECT_EQ(folder.Keys("commands")["id"], "1300");
  // The item was added to the send packet at index 1, so its data 0300 appears in brackets on TX
  // Packet2 while TX Packet1 stays empty.
  EXPECT_EQ(folder.WithPrefix("tx", "row="), (Lines{"1|TX Packet1|", "2|TX Packet2|[0300]"}));
  EXPECT_EQ(folder.Keys("tx")["id"], "10105");
  EXPECT_EQ(folder.WithPrefix("rx", "row="), (Lines{"1|RX Packet1|"}));
  EXPECT_EQ(folder.WithPrefix("modadv", "row="), (Lines{"1|Modbus1||"}));
}

// Command 57634 copies the selected rows and 57637 pastes them into the same list. Row indexes in
// listselect count from 0, so "0,1" takes both group lists and the paste makes four.
TEST(BrellixViews, CopyAndPasteGoThroughTheClipboard) {
  Folder folder;
  WriteViewProject(folder);
  RunResult run = folder.Brellix(
      {}, {"open " + folder.File("views.blx"), "select " + kGroupLists, "listselect 0,1", "listcommand 57634",
           "listcommand 57637", "list lists", "select " + kGroup, "listselect 0", "listcommand 57634",
           "listcommand 57637", "list commands", "picture " + ShotFolder() + "/brellix_view_pasted.png", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  Lines lists = folder.WithPrefix("lists", "row=");
  ASSERT_EQ(lists.size(), 4u) << run.errors;
  for (int i = 2; i < 4; ++i) {
    // Two characters are enough while the row numbers have one digit: index 2 must begin with
    // "3|".
    EXPECT_EQ(lists[i].substr(0, 2), std::to_string(i + 1) + "|");
    // A pasted list must get a new name. The bars on both sides make this a match of the whole
    // cell, so a name such as Group List10 would not count as Group List1.
    EXPECT_EQ(lists[i].find("|Group List1|"), std::string::npos) << lists[i];
    EXPECT_EQ(lists[i].find("|Group List2|"), std::string::npos) << lists[i];
  }
  // Selected rows are written as indexes from 0, each followed by a space. Of the two pasted rows,
  // just the last is selected.
  EXPECT_EQ(folder.Keys("lists")["selected"], "3 ");
  Lines commands = folder.WithPrefix("commands", "row=");
  ASSERT_EQ(commands.size(), 4u);
  // The copy keeps the packet links of command 1. The 28 characters end after RX Packet1, so its
  // jumps are left unchecked.
  EXPECT_EQ(commands[3].substr(0, 28), "4|Send|TX Packet2|RX Packet1");
  EXPECT_EQ(folder.Keys("commands")["selected"], "3 ");
}

// Both refusals are tried before the move, because the move changes the command numbers that the
// second message names. Key 46 tries the delete on the group list, command 10054 on the third
// command, and 10057 then moves the second command up.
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
  // The last message is taken because this session has already shown one for the group list.
  EXPECT_EQ(folder.WithPrefix("after", "shown=").back(),
            "message 20: Command No.: 3 cannot be deleted because Command No.: 1 uses it.");
  Lines moved = folder.WithPrefix("moved", "row=");
  ASSERT_EQ(moved.size(), 3u);
  // The old second command, which has no packets and no jumps, is now first; the old first has
  // moved down to second and the third has stayed. Jumps follow the command they point at, not its
  // number.
  EXPECT_EQ(moved[0], "1|Send|||End|Abort|0|0|0|50");
  // Old command 1 now jumps to the command that follows it; old 3 fails to the new 1.
  EXPECT_EQ(moved[1], "2|Send|TX Packet2|RX Packet1|Next|Abort|0|0|0|50");
  EXPECT_EQ(moved[2], "3|Send|||End|Goto : 1|0|0|0|50");
  // The selection follows the moved command from index 1 to index 0.
  EXPECT_EQ(folder.Keys("moved")["selected"], "0 ");
}

}  // namespace

namespace {

// A module with a MODBUS COM1 and a UD Link COM2 at left-side number 1, a
// group list at 1 with three groups, a sequence on COM2 with two entries
// (the second with an error group), and an item set with two read bits.
void WriteSetupProject(Folder& folder) {
  // Entries name groups by numbers from 1, with 0 for no error group: "0 1 0" runs Group1 without
  // one, "0 2 3" runs Group2 with Group3. The last number when placing the sequence and the item
  // set is the port, 2 and 1. The parts are created before the place words refer to them.
  Lines args = {"--program-folder", folder.File("."), "new", "add", "module", "add", "grouplist",
                "add", "group", "0", "add", "group", "0", "add", "group", "0", "add", "sequence",
                "bind", "0", "Group List1", "add", "entry", "0", "1", "0", "add", "entry", "0", "2", "3",
                "add", "modadv", "add", "modadv-row", "0", "0", "add", "modadv-row", "0", "0",
                "place", "module", "0", "0", "1", "place", "grouplist", "0", "0", "1",
                "place", "sequence", "0", "0", "1", "2", "place", "modadv", "0", "0", "1", "1",
                "port-word", "0", "11", "1", "save", folder.File("setup.blx")};
  RunResult run = folder.Blxcli(args);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
}

// One session first lists the untouched views, then edits the COM1 cells, then loads a history.
// The com1 file therefore holds the old values and com1again the edited ones; moving the edits
// earlier would break the first set of expectations.
TEST(BrellixViews, SetupSequenceCountAndHistoryViews) {
  Folder folder;
  WriteSetupProject(folder);
  {
    const auto block = blxsim::historyBlock(0, false);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Brellix is started to load it.
    std::ofstream(folder.File("history.bin"), std::ios::binary)
        .write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
  }
  const std::string module = "setup.blx/COM PORT Setting/BLX Device1";
  const std::pair<std::string, std::string> nodes[] = {
      {"setup.blx", "summary"},
      {"setup.blx/COM PORT Setting", "modules"},
      {module, "protocols"},
      {module + "/COM1", "com1"},
      {module + "/COM2", "com2"},
      {"setup.blx/UD Link/Sequence List", "sequences"},
      {"setup.blx/UD Link/Sequence List/Sequence1", "entries"},
      {"setup.blx/MODBUS Advance/Modbus1", "count"},
  };
  Lines script = {"open " + folder.File("setup.blx")};
  for (const auto& [path, name] : nodes) {
    script.push_back("select " + path);
    script.push_back("list " + name);
    script.push_back("picture " + ShotFolder() + "/brellix_view_" + name + ".png");
  }
  // The port cells: a drop-down choice, a refused and an accepted number.
  script.insert(script.end(), {"select " + module + "/COM1", "listcell 1 2 19200", "listcell 4 2 12a", "list refusedcell",
                               "dump cellstate", "listcell 4 2 5000", "select " + module, "select " + module + "/COM1",
                               "list com1again"});
  // History from blxsim's recording, its rows and the hex viewer of row 2.
  script.insert(script.end(), {"history 1 " + folder.File("history.bin"), "select setup.blx/COM PORT History/COM1",
                               "list history", "picture " + ShotFolder() + "/brellix_view_history.png",
                               "listdblclick 1 3", "hexdump hex", "quit"});
  RunResult run = folder.Brellix({}, script);
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  EXPECT_EQ(folder.WithPrefix("summary", "row="), (Lines{"1|BLX Device1|Group List1|MODBUS (Modbus1)|UD Link (Sequence1)"}))
      << run.errors;
  EXPECT_EQ(folder.WithPrefix("modules", "row="), (Lines{"1|BLX Device1|1|KQ-91|1.00"}));
  EXPECT_EQ(folder.WithPrefix("protocols", "row="), (Lines{"Protocol|MODBUS|UD Link"}));
  EXPECT_EQ(folder.WithPrefix("com1", "row="),
            (Lines{"Slave ID|247", "Baudrate|9600", "Format (Data Length, Parity, Stop Bits)|7, Even, 1",
                   "Physical Type|RS-485", "Communication Timeout (1-65535 ms)|3000",
                   "Transmitter Delay (0-65535 ms)|0", "Transfer Mode|ASCII", "Communication Retry Times (0-255)|3"}));
  // A UD Link port shows just the three line settings; the slave, timeout, delay, mode and retry
  // rows of COM1 do not appear.
  EXPECT_EQ(folder.WithPrefix("com2", "row="),
            (Lines{"Baudrate|9600", "Format (Data Length, Parity, Stop Bits)|7, Even, 1", "Physical Type|RS-485"}));
  // Each port view shows its labels whole; its title keeps its own wording.
  for (const char* port : {"com1", "com2"}) {
    EXPECT_EQ(folder.WithPrefix(port, "cut="), Lines{}) << port;
    ASSERT_EQ(folder.WithPrefix(port, "column=").size(), 3u) << port;
    // The title is compared letter for letter, so the spelling here has to stay equal to the one
    // the program shows.
    EXPECT_EQ(folder.WithPrefix(port, "column=")[1], "Communication Parmeters|230|000000") << port;
  }
  EXPECT_EQ(folder.WithPrefix("sequences", "row="), (Lines{"1|Sequence1|Group List1|1|2"}));
  EXPECT_EQ(folder.WithPrefix("entries", "row="), (Lines{"1|Group1||", "2|Group2|3|Group3"}));
  // Row and column count from 0: these are the two error group cells of the second entry. The
  // first entry has no error group and so no coloured cells.
  EXPECT_EQ(folder.WithPrefix("entries", "colour="), (Lines{"1,3,0000FF,FFFFFF", "1,4,0000FF,FFFFFF"}));
  Lines entryColumns = folder.WithPrefix("entries", "column=");
  ASSERT_EQ(entryColumns.size(), 5u);
  EXPECT_EQ(entryColumns[3], "Error Group ID|150|0000FF");
  EXPECT_EQ(folder.WithPrefix("count", "row="),
            (Lines{"Read Bit|2|D500 ~ D515", "Read Word|0|", "Write Bit|0|", "Write Word|0|"}));
  // 12a is refused with message 84 and the cell shows its old text.
  EXPECT_EQ(folder.WithPrefix("refusedcell", "row=")[4], "Communication Timeout (1-65535 ms)|3000");
  // Eleven characters cover the message number and its colon, leaving the wording open.
  EXPECT_EQ(folder.WithPrefix("cellstate", "shown=").back().substr(0, 11), "message 84:");
  // The script selected the module and then COM1 again before this list, so the values come from a
  // view opened anew and not from the cells just edited.
  Lines again = folder.WithPrefix("com1again", "row=");
  ASSERT_EQ(again.size(), 8u);
  EXPECT_EQ(again[1], "Baudrate|19200");
  EXPECT_EQ(again[4], "Communication Timeout (1-65535 ms)|5000");

  EXPECT_EQ(folder.WithPrefix("history", "row="),
            (Lines{"1|TX|01 03 00 00 00 01 ", "2|RX|01 03 02 00 2A ", "3|TX|01 03 00 "}));
  // Columns 2 and 3 of a row share a colour chosen by direction: FF0000 for the sent rows 0 and 2,
  // 0000FF for the received row 1.
  EXPECT_EQ(folder.WithPrefix("history", "colour="),
            (Lines{"0,2,FF0000,FFFFFF", "0,3,FF0000,FFFFFF", "1,2,0000FF,FFFFFF", "1,3,0000FF,FFFFFF",
                   "2,2,FF0000,FFFFFF", "2,3,FF0000,FFFFFF"}));
  // The double click was on row index 1, so the viewer must hold the bytes of the second history
  // row.
  EXPECT_EQ(folder.Read("hex"), (Lines{"01 03 02 00 2A "}));
  KeepPicture(folder, "hex.png", "brellix_hex_viewer.png");
}

}  // namespace

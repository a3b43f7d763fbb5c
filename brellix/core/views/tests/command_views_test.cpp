// The command and packet list views of a group.
#include <gtest/gtest.h>

#include "brellix/core/shell/workspace.h"
#include "support/view_fixture.h"

namespace blxtest {
namespace {

using namespace blx::views;
using blx::shell::kNodeGroup;
using blx::shell::kNodeRxPackets;
using blx::shell::kNodeTxPackets;
using Strings = std::vector<std::string>;

// Fixture for a project with a single group, which is why the helpers address group list 0 and
// group 0 throughout. Indexes count from 0 while command and packet numbers count from 1, and the
// tests use both.
class CommandViews : public ViewFixture {
 protected:
  // Series 0, one group list with one group of `commands` commands and
  // `tx`/`rx` packets; the group selected.
  void MakeGroup(int commands, int tx = 0, int rx = 0) {
    // Starting from a new project lets a test call MakeGroup once per case in a loop without
    // leftovers from the previous case.
    NewProject(0);
    AddSelectedGroup(project->Parts(), commands, tx, rx);
  }
  // The command must exist, as the result of Get is dereferenced. Fetch it again after a move or
  // delete, since the index may then stand for another command.
  blx::CmdStru& Cmd(int c) { return *project->Parts().records.Commands(0, 0).Get(c); }
  // Jumps by command number, as the editor sets them.
  void Jumps(int c, int success, int fail) {
    // The command is given by index but its targets by number, with 0 for no jump: Jumps(4, 0, 3)
    // lets command 5 jump to command 3 on failure.
    project->Parts().records.SetCommandJumps(0, 0, c, success, fail);
    project->Parts().records.UpdateCommandJumps(0, 0);
  }
  // Puts a space after each number, the last one included, hence the trailing space in the
  // expected texts.
  std::string Numbers() {
    std::string text;
    for (int c = 0; c < project->Parts().records.Commands(0, 0).Count(); ++c)
      text += std::to_string(Cmd(c).CmdNo) + " ";
    return text;
  }
};

TEST_F(CommandViews, ColumnsOfTheCommandView) {
  MakeGroup(0);
  Open(kNodeGroup);
  EXPECT_EQ(Headers(), (Strings{"*", "Command No.", "Command Type", "Send Packet", "Recv Packet", "Success", "Fail",
                                "Retry", "Repeat", "Send Wait", "Timeout"}));
  EXPECT_EQ(Widths(), (std::vector<int>{30, 95, 105, 140, 140, 70, 70, 65, 65, 75, 75}));
}

TEST_F(CommandViews, CommandRows) {
  MakeGroup(3, 2, 1);
  // Kind 1 holds the send packets and kind 2 the receive packets. Index 1 is packet number 2, the
  // one the first command sends, so its row must show the new name.
  blx::SetFieldText(project->Parts().records.Packets(0, 0, 1).Get(1)->Name, "Ask speed");
  // Reset first, so that the expected row depends on nothing but the values set here.
  Cmd(0) = {};
  Cmd(0).CmdNo = 1, Cmd(0).CmdType = 2, Cmd(0).SendPacket = 2, Cmd(0).RecvPacket = 0;
  Cmd(0).SuccessAction = 1, Cmd(0).SuccessGoto = 7, Cmd(0).FailAction = 2;
  Cmd(0).Retry = 3, Cmd(0).Repeat = 4, Cmd(0).SendWait = 150, Cmd(0).CmdTimeout = 1000;
  Cmd(1).CmdType = 0, Cmd(1).SendPacket = 0, Cmd(1).RecvPacket = 1, Cmd(1).SuccessAction = 0, Cmd(1).FailAction = 1;
  Cmd(1).FailGoto = 1;
  // Codes outside their lists show the code itself.
  Cmd(2).CmdType = 5, Cmd(2).SendPacket = 9, Cmd(2).RecvPacket = 4, Cmd(2).SuccessAction = 2, Cmd(2).FailAction = 7;
  Open(kNodeGroup);
  // Receive packet 0 shows as an empty cell. Action 2 reads "Abort" in the fail column, while the
  // third command shows it as "End" in the success column.
  EXPECT_EQ(RowText(0), "1|Send && Receive|Ask speed||Goto : 7|Abort|3|4|150|1000");
  // The 33 characters reach up to the end of the fail cell; the columns after it were not set for
  // this command.
  EXPECT_EQ(RowText(1).substr(0, 33), "2|Send||RX Packet1|Next|Goto : 1|");
  EXPECT_EQ(RowText(2).substr(0, 12), "3|5|9|4|End|");
  // Column 6 is "Fail", counting the "*" column as 0.
  EXPECT_EQ(view->List().GetItemText(2, 6), "7");
}

TEST_F(CommandViews, NoGroupSelectedLeavesTheListEmpty) {
  MakeGroup(2);
  // Has to follow MakeGroup, which selects the group, and come before Open.
  project->Parts().selection = {0, -1};
  Open(kNodeGroup);
  EXPECT_EQ(view->List().GetItemCount(), 0);
}

// Row 2 is command 3, the fail target of command 5. The message names the command to be deleted
// first and the one that jumps to it second.
TEST_F(CommandViews, DeleteOfAJumpTargetIsRefused) {
  MakeGroup(6);
  Jumps(4, 0, 3);
  Open(kNodeGroup);
  Select({2});
  view->OnCommand(kCmdDelete);
  EXPECT_EQ(Messages(), Strings{"message 20 Command No.: 3 Command No.: 5"});
  EXPECT_EQ(view->List().GetItemCount(), 6);
}

// Row 0 is deleted, then command 2 is refused because of its jump to itself. It appears as 2, its
// number when selected, and as 1, its number after the first delete. Row 3 is a jump target as
// well, so a second message would show that the delete had gone on after the refusal.
TEST_F(CommandViews, DeleteRemovesUpToTheRefusalAndRenumbers) {
  MakeGroup(5);
  Jumps(1, 2, 0);  // command 2 jumps to itself
  Jumps(4, 4, 0);
  Open(kNodeGroup);
  Select({0, 1, 3});
  view->OnCommand(kCmdDelete);
  EXPECT_EQ(Messages(), Strings{"message 20 Command No.: 2 Command No.: 1"});
  EXPECT_EQ(Numbers(), "1 2 3 4 ");
  // The jump of the old command 5 follows its target, now number 3.
  EXPECT_EQ(Cmd(3).SuccessGoto, 3);
  EXPECT_EQ(view->List().GetItemCount(), 4);
}

// Moving needs exactly one selected row: up and top are off on the first row, down and bottom on
// the last. No selection or two rows switch off all four.
TEST_F(CommandViews, MoveEnabling) {
  struct Case {
    int commands;
    std::vector<int> selected;
    bool up, top, down, bottom;
  } cases[] = {
      {1, {0}, false, false, false, false},
      {4, {0}, false, false, true, true},
      {4, {3}, true, true, false, false},
      {4, {1}, true, true, true, true},
      {4, {}, false, false, false, false},
      {4, {1, 2}, false, false, false, false},
  };
  for (const Case& c : cases) {
    MakeGroup(c.commands);
    Open(kNodeGroup);
    // Makes sure that the case without selected rows really starts with none.
    view->List().ClearSelection();
    for (int r : c.selected) view->List().SetSelected(r, true);
    EXPECT_EQ(view->IsEnabled(kCmdMoveUp, false), c.up) << c.commands << " " << c.selected.size();
    EXPECT_EQ(view->IsEnabled(kCmdMoveTop, false), c.top);
    EXPECT_EQ(view->IsEnabled(kCmdMoveDown, false), c.down);
    EXPECT_EQ(view->IsEnabled(kCmdMoveBottom, false), c.bottom);
  }
}

TEST_F(CommandViews, MovesSelectTheMovedRowAndRenumber) {
  struct Case {
    int command, row, to;
  } cases[] = {{kCmdMoveBottom, 1, 5}, {kCmdMoveTop, 4, 0}, {kCmdMoveUp, 3, 2}, {kCmdMoveDown, 0, 1}};
  for (const Case& c : cases) {
    MakeGroup(6);
    // Retry marks the command, because its number is given anew after the move and can't tell
    // where it went.
    Cmd(c.row).Retry = 9;
    Open(kNodeGroup);
    Select({c.row});
    view->OnItemChanged(c.row, true);
    view->OnCommand(c.command);
    EXPECT_EQ(Cmd(c.to).Retry, 9) << c.command;
    EXPECT_EQ(Numbers(), "1 2 3 4 5 6 ");
    EXPECT_EQ(view->List().SelectedRows(), std::vector<int>{c.to});
    EXPECT_EQ(view->CurrentRow(), c.to);
  }
}

TEST_F(CommandViews, CutOfTheOnlyCommandEmptiesTheList) {
  MakeGroup(1);
  Open(kNodeGroup);
  Select({0});
  view->OnCommand(kCmdCut);
  EXPECT_EQ(clipboard.format, "TYPE_COMMAND");
  EXPECT_EQ(view->List().GetItemCount(), 0);
}

// The copy goes behind the last row, gets number 4 and becomes the only selected row.
TEST_F(CommandViews, PasteAppendsRenumberedCommandsWithTheirJumps) {
  MakeGroup(3);
  Jumps(2, 0, 1);
  Open(kNodeGroup);
  Select({2});
  view->OnCommand(kCmdCopy);
  view->OnCommand(kCmdPaste);
  EXPECT_EQ(Numbers(), "1 2 3 4 ");
  EXPECT_EQ(view->List().SelectedRows(), std::vector<int>{3});
}

TEST_F(CommandViews, EditorAnswerSetsPacketsAndJumps) {
  MakeGroup(3, 2, 2);
  Open(kNodeGroup);
  // Queued before the double click that opens the editor. The jumps are command numbers as text,
  // the packets are indexes: "3" links to Cmd(2), "0" to nothing, and 1 and 0 pick the second send
  // packet and the first receive packet.
  dialogs.cmdParam.push_back({"3", "0", 1, 0});
  view->OnDoubleClick(0, 3);
  EXPECT_EQ(dialogs.log, Strings{"cmd 0 0 0"});
  EXPECT_EQ(Cmd(0).successLink, &Cmd(2));
  EXPECT_EQ(Cmd(0).failLink, nullptr);
  EXPECT_EQ(Cmd(0).sendLink, project->Parts().records.Packets(0, 0, 1).Get(1));
  EXPECT_EQ(Cmd(0).recvLink, project->Parts().records.Packets(0, 0, 2).Get(0));
  EXPECT_TRUE(project->IsModified());
  // A double click outside the rows must open no dialog, so the log keeps its one entry.
  view->OnDoubleClick(-1, 3);
  EXPECT_EQ(dialogs.log.size(), 1u);
}

TEST_F(CommandViews, PacketColumnsPerKind) {
  MakeGroup(0, 1, 1);
  Open(kNodeTxPackets, 800);
  EXPECT_EQ(Headers(), (Strings{"*", "Packet No.", "TXPacket Name", "Packet View"}));
  // The last column takes the width left by the other three, where 295 = 30 + 75 + 190. A width of
  // 800 leaves 487 for it, and 600 leaves 287.
  EXPECT_EQ(Widths(), (std::vector<int>{30, 75, 190, 800 - 16 - 2 - 295}));
  EXPECT_EQ(view->Traits().createCommand, 10105);
  Open(kNodeRxPackets, 600);
  EXPECT_EQ(Headers()[2], "RXPacket Name");
  EXPECT_EQ(Widths()[3], 600 - 16 - 2 - 295);
  // A packet without segments has an empty view cell.
  EXPECT_EQ(RowText(0), "1|RX Packet1|");
}

// Command 2 refers to number 1 too, but as a receive packet, so send packet 1 can go. Send packet
// 3 then becomes number 2, and command 1 has to follow it.
TEST_F(CommandViews, DeletingASendPacketLooksOnlyAtSendNumbers) {
  MakeGroup(3, 3, 1);
  // Takes packet indexes, with -1 for no packet; the numbers checked below are derived from them
  // by RenumberCommandPackets.
  project->Parts().records.SetCommandPackets(0, 0, 0, 2, -1);  // command 1 sends packet 3
  project->Parts().records.SetCommandPackets(0, 0, 1, -1, 0);  // command 2 expects receive packet 1
  project->Parts().records.RenumberCommandPackets(0, 0);
  Open(kNodeTxPackets);
  Select({0});
  view->OnCommand(kCmdDelete);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(view->List().GetItemCount(), 2);
  EXPECT_EQ(RowText(0), "1|TX Packet2|");
  EXPECT_EQ(Cmd(0).SendPacket, 2);
  EXPECT_EQ(Cmd(1).RecvPacket, 1);
}

// Packet 2 is in use and comes first in the selection. Its refusal ends the whole delete, so the
// unused packet 3 stays too and the list keeps three rows.
TEST_F(CommandViews, DeletingAUsedPacketIsRefused) {
  MakeGroup(4, 3);
  project->Parts().records.SetCommandPackets(0, 0, 3, 1, -1);  // command 4 sends packet 2
  project->Parts().records.RenumberCommandPackets(0, 0);
  Open(kNodeTxPackets);
  Select({1, 2});
  view->OnCommand(kCmdDelete);
  EXPECT_EQ(Messages(), Strings{"message 20 TX Packet2 Command ID: 4"});
  EXPECT_EQ(view->List().GetItemCount(), 3);
}

TEST_F(CommandViews, CancelledPacketEditorStillMarksModified) {
  MakeGroup(0, 2);
  // Cleared after the packets are made, so that a set flag can come only from opening the view or
  // the editor.
  project->SetModifiedFlag(false);
  Open(kNodeTxPackets);
  view->OnDoubleClick(1, 2);
  EXPECT_EQ(dialogs.log, Strings{"pkt 0 1 1"});
  EXPECT_TRUE(project->IsModified());
}

TEST_F(CommandViews, PacketCutAndPasteGoThroughTheirFormat) {
  MakeGroup(0, 2);
  Open(kNodeTxPackets);
  Select({0});
  view->OnCommand(kCmdCut);
  EXPECT_EQ(clipboard.format, "TYPE_TX_PACKET");
  EXPECT_EQ(view->List().GetItemCount(), 1);
  view->OnCommand(kCmdPaste);
  EXPECT_EQ(view->List().GetItemCount(), 2);
  // After the cut, TX Packet2 is the only row left. Finding TX Packet1 in row 1 shows that paste
  // appends and doesn't put the packet back in its old place.
  EXPECT_EQ(view->List().GetItemText(1, 2), "TX Packet1");
  EXPECT_EQ(view->List().SelectedRows(), std::vector<int>{1});
}

}  // namespace
}  // namespace blxtest

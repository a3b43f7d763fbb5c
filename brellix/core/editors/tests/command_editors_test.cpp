// The command editor and the group editor: start, type and action rules,
// and OK's checks (nothing written unless every field passes).
#include "brellix/core/editors/command_editors.h"

#include "brellix/core/editors/editor_picks.h"
#include "support/editor_fixture.h"

namespace blxtest {
namespace {

using blx::editors::CCmdParamDlg;
using blx::editors::CGroupParamDlg;
using Strings = std::vector<std::string>;

class CommandEditor : public EditorFixture {
 protected:
  // Three commands, two TX and one RX packet.
  void SetUp() override {
    EditorFixture::SetUp();
    MakeGroup(3, 2, 1);
    // Get(1) is the second TX packet. Its own name lets the tests tell it from "TX Packet1" in the
    // list.
    blx::SetFieldText(project->Parts().records.Packets(0, 0, 1).Get(1)->Name, "Ask speed");
  }
  // The three indices must be set before OnInitDialog, which refuses to open without valid ones.
  // EXPECT_TRUE is used because the ASSERT macros cannot stand in a function that returns a value.
  std::unique_ptr<CCmdParamDlg> Open(int row) {
    auto dlg = std::make_unique<CCmdParamDlg>(PartsFor<CCmdParamDlg>(project->Parts()));
    dlg->m_nGroupListIndex = 0;
    dlg->m_nGroupIndex = 0;
    dlg->m_nCmdIndex = row;
    EXPECT_TRUE(dlg->OnInitDialog());
    return dlg;
  }
  // The fields of a command, as one line.
  std::string Fields(int c) {
    // Comparing the whole line before and after shows a change in any of these fields. The order
    // matters: some tests compare the start (type, send, recv) and others the end (retry to
    // timeout), so a new field in either place would break them.
    const blx::CmdStru& x = Cmd(c);
    char line[160];
    std::snprintf(line, sizeof line, "type %d send %d recv %d ok %d/%d fail %d/%d retry %d repeat %d wait %d timeout %d",
                  x.CmdType, x.SendPacket, x.RecvPacket, x.SuccessAction, x.SuccessGoto, x.FailAction, x.FailGoto,
                  x.Retry, x.Repeat, x.SendWait, x.CmdTimeout);
    return line;
  }
};

TEST_F(CommandEditor, UnsetIndicesCloseWithThePlainBox) {
  // The cases are no group, no command, and command 7 in a group of three. Naming std::pair in the
  // first element fixes the type for the bare braces after it.
  for (auto [group, command] : {std::pair{-1, 0}, {0, -1}, {0, 7}}) {
    CCmdParamDlg dlg(PartsFor<CCmdParamDlg>(project->Parts()));
    dlg.m_nGroupListIndex = 0;
    dlg.m_nGroupIndex = group;
    dlg.m_nCmdIndex = command;
    EXPECT_FALSE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.CloseMessage(), "Group or command sequence error");
  }
}

TEST_F(CommandEditor, StartShowsTheCommand) {
  // Packet and goto numbers count from 1 while list entries count from 0: send packet 2 is
  // selection 1, and row 0 is shown as command 1. Success action 1 is Goto, so its number is
  // visible; fail action 2 is Abort, so the other number is hidden.
  Cmd(0).CmdType = 2, Cmd(0).SendPacket = 2, Cmd(0).RecvPacket = 1;
  Cmd(0).SuccessAction = 1, Cmd(0).SuccessGoto = 3, Cmd(0).FailAction = 2;
  Cmd(0).Retry = 3, Cmd(0).Repeat = 4, Cmd(0).SendWait = 150, Cmd(0).CmdTimeout = 1000;
  auto dlg = Open(0);
  EXPECT_EQ(dlg->Text(1600), "1");
  EXPECT_FALSE(dlg->IsEnabled(1600));
  EXPECT_EQ(dlg->Choices(1601), (Strings{"Send", "Receive", "Send & Receive"}));
  EXPECT_EQ(dlg->Selection(1601), 2);
  EXPECT_EQ(dlg->Choices(1605), (Strings{"TX Packet1", "Ask speed"}));
  EXPECT_EQ(dlg->Selection(1605), 1);
  EXPECT_EQ(dlg->Selection(1607), 0);
  EXPECT_EQ(dlg->Choices(1609), (Strings{"Next", "Goto", "End"}));
  EXPECT_EQ(dlg->Choices(1611), (Strings{"Next", "Goto", "Abort"}));
  EXPECT_EQ(dlg->SelectedText(1609), "Goto");
  EXPECT_TRUE(dlg->IsShown(1610));
  EXPECT_EQ(dlg->Text(1610), "3");
  EXPECT_EQ(dlg->SelectedText(1611), "Abort");
  EXPECT_FALSE(dlg->IsShown(1612));
  EXPECT_EQ(dlg->Text(1602) + " " + dlg->Text(1603) + " " + dlg->Text(1613) + " " + dlg->Text(1614), "3 4 150 1000");
}

// Packet numbers start at 1, so 0 means that no packet is set and must not select the first entry.
TEST_F(CommandEditor, PacketZeroLeavesTheListWithoutSelection) {
  Cmd(1).CmdType = 2, Cmd(1).SendPacket = 0, Cmd(1).RecvPacket = 0;
  auto dlg = Open(1);
  EXPECT_EQ(dlg->Selection(1605), -1);
  EXPECT_EQ(dlg->Selection(1607), -1);
}

TEST_F(CommandEditor, TypeRulesEnableAndReset) {
  struct Case {
    int type;
    Strings enabled;  // send, recv, retry, repeat, wait, timeout
    Strings texts;    // retry, repeat, wait, timeout after the change
  };
  // Send and Receive reset the four numbers to 0, 0, 0 and 50, including those that stay enabled,
  // such as repeat and wait for Send. Send & Receive enables everything and keeps what was typed.
  const Case cases[] = {
      {0, {"1", "0", "0", "1", "1", "0"}, {"0", "0", "0", "50"}},
      {1, {"0", "1", "0", "0", "0", "1"}, {"0", "0", "0", "50"}},
      {2, {"1", "1", "1", "1", "1", "1"}, {"7", "8", "90", "300"}},
  };
  for (const Case& c : cases) {
    auto dlg = Open(0);
    dlg->SetText(1602, "7"), dlg->SetText(1603, "8"), dlg->SetText(1613, "90"), dlg->SetText(1614, "300");
    dlg->Select(1601, c.type);
    dlg->OnSelchangeType();
    Strings enabled, texts;
    for (int id : {1605, 1607, 1602, 1603, 1613, 1614}) enabled.push_back(dlg->IsEnabled(id) ? "1" : "0");
    for (int id : {1602, 1603, 1613, 1614}) texts.push_back(dlg->Text(id));
    EXPECT_EQ(enabled, c.enabled) << "type " << c.type;
    EXPECT_EQ(texts, c.texts) << "type " << c.type;
  }
}

TEST_F(CommandEditor, ChoosingGotoShowsTheOwnNumberAndFocusesIt) {
  auto dlg = Open(1);
  dlg->Select(1611, 1);
  dlg->OnSelchangeFail();
  EXPECT_TRUE(dlg->IsShown(1612));
  // Row 1 is command 2, so the field starts with the command's own number. Leaving Goto hides the
  // field and puts it back to 0.
  EXPECT_EQ(dlg->Text(1612), "2");
  EXPECT_EQ(dlg->FocusedField(), 1612);
  dlg->Select(1611, 2);
  dlg->OnSelchangeFail();
  EXPECT_FALSE(dlg->IsShown(1612));
  EXPECT_EQ(dlg->Text(1612), "0");
}

TEST_F(CommandEditor, LastCommandOffersNoNextAndStoresIndexPlusOne) {
  struct Case {
    int success, fail;  // list indices
    std::string stored;
  };
  // Without Next the list starts at Goto, so the stored action is the list index plus one. In the
  // first case success entry 0 becomes action 1 with the command's own number 3, and fail takes
  // the typed 1. Entry 1 becomes action 2 with goto 0.
  for (const Case& c : {Case{0, 0, "ok 1/3 fail 1/1"}, Case{1, 1, "ok 2/0 fail 2/0"}, Case{0, 1, "ok 1/3 fail 2/0"}}) {
    auto dlg = Open(2);
    EXPECT_EQ(dlg->Choices(1609), (Strings{"Goto", "End"}));
    EXPECT_EQ(dlg->Choices(1611), (Strings{"Goto", "Abort"}));
    dlg->Select(1609, c.success);
    dlg->OnSelchangeSuccess();
    dlg->Select(1611, c.fail);
    dlg->OnSelchangeFail();
    // A number is typed only when Fail is on Goto, since its field is hidden otherwise. Success is
    // left alone, to show that the own number 3 is stored unless it is changed.
    if (c.fail == 0) dlg->SetText(1612, "1");
    ASSERT_TRUE(dlg->OnOK());
    const std::string f = Fields(2);
    EXPECT_NE(f.find(c.stored), std::string::npos) << f;
  }
}

TEST_F(CommandEditor, NextStoresTheNextCommandsNumber) {
  auto dlg = Open(0);
  dlg->Select(1609, 0);
  dlg->OnSelchangeSuccess();
  // The typed 3 must be ignored: Next stores the number of the following command, which is 2 for
  // row 0.
  dlg->SetText(1610, "3");
  ASSERT_TRUE(dlg->OnOK());
  EXPECT_EQ(Cmd(0).SuccessAction, 0);
  EXPECT_EQ(Cmd(0).SuccessGoto, 2);
  EXPECT_EQ(dlg->SuccessGotoText(), "2");
}

TEST_F(CommandEditor, GotoChecks) {
  struct Case {
    std::string typed;
    bool accepted;
  };
  // The range is 1 to the number of commands, here 3, and a command may go to itself. 65537 would
  // turn into 1 if it were cut to 16 bits, so it must be checked before it is stored.
  for (const Case& c : {Case{"2", true}, Case{"1", true}, Case{"3", true}, Case{"4", false}, Case{"0", false},
                        Case{"", false}, Case{"65537", false}}) {
    auto dlg = Open(1);
    dlg->Select(1609, 1);
    dlg->OnSelchangeSuccess();
    dlg->SetText(1610, c.typed);
    // Takes away messages left from earlier steps, so that the check below sees just those from
    // OnOK.
    TakeMessages();
    EXPECT_EQ(dlg->OnOK(), c.accepted) << c.typed;
    if (c.accepted) {
      EXPECT_EQ(Cmd(1).SuccessGoto, std::stoi(c.typed));
      EXPECT_EQ(TakeMessages(), Strings{});
    } else {
      EXPECT_EQ(TakeMessages(), Strings{"message 22"}) << c.typed;
      // The refused text gives way to the command's own number and not to the stored one: by the
      // time "4" is tried, an earlier case has stored 3.
      EXPECT_EQ(dlg->Text(1610), "2");
      EXPECT_EQ(dlg->FocusedField(), 1610);
    }
  }
}

TEST_F(CommandEditor, NumberLimits) {
  // Type 2 leaves the four number fields enabled and does not reset them. The stored values all
  // differ, so a refused field shows whether its own value came back.
  Cmd(0).CmdType = 2, Cmd(0).Retry = 5, Cmd(0).Repeat = 6, Cmd(0).SendWait = 70, Cmd(0).CmdTimeout = 80;
  struct Case {
    int field;
    std::string typed;
    std::string message;  // empty: accepted
    std::string shownAfter;
  };
  // Retry and repeat go up to 255, wait and timeout up to 65535. The first value above a limit is
  // refused with that field's own message, and the field returns to the stored number.
  const Case cases[] = {
      {1602, "255", "", "255"},        {1602, "256", "message 23", "5"},   {1603, "255", "", "255"},
      {1603, "999", "message 24", "6"}, {1613, "65535", "", "65535"},     {1613, "65536", "message 25", "70"},
      {1614, "65535", "", "65535"},    {1614, "99999", "message 26", "80"}, {1614, "0", "", "0"},
  };
  for (const Case& c : cases) {
    const std::string before = Fields(0);
    auto dlg = Open(0);
    dlg->SetText(c.field, c.typed);
    TakeMessages();
    const bool ok = dlg->OnOK();
    EXPECT_EQ(ok, c.message.empty()) << c.field << " " << c.typed;
    EXPECT_EQ(dlg->Text(c.field), c.shownAfter);
    if (!ok) {
      EXPECT_EQ(TakeMessages(), Strings{c.message});
      EXPECT_EQ(dlg->FocusedField(), c.field);
      EXPECT_EQ(Fields(0), before);
    }
    // An accepted case has written its value into the command, so the numbers are set back for the
    // next one.
    Cmd(0).Retry = 5, Cmd(0).Repeat = 6, Cmd(0).SendWait = 70, Cmd(0).CmdTimeout = 80;
  }
}

TEST_F(CommandEditor, RefusedOkWritesNothing) {
  Cmd(0).CmdType = 2, Cmd(0).SendPacket = 1, Cmd(0).RecvPacket = 1, Cmd(0).Retry = 5;
  const std::string before = Fields(0);
  auto dlg = Open(0);
  // Type, packet and success action are changed to valid values first. If OK wrote fields as it
  // checked them, these would already be stored when the goto number 9 is refused.
  dlg->Select(1601, 0);
  dlg->OnSelchangeType();
  dlg->Select(1605, 1);
  dlg->Select(1609, 2);
  dlg->OnSelchangeSuccess();
  dlg->Select(1611, 1);
  dlg->OnSelchangeFail();
  dlg->SetText(1612, "9");
  EXPECT_FALSE(dlg->OnOK());
  // Cancel after the refusal: the command is untouched.
  EXPECT_EQ(Fields(0), before);
  // With the goto number now valid, the refusal comes from the wait time instead, so a later check
  // must also leave the command untouched.
  dlg->SetText(1612, "1");
  dlg->SetText(1613, "70000");
  dlg->Enable(1613, true);
  EXPECT_FALSE(dlg->OnOK());
  EXPECT_EQ(Fields(0), before);
}

TEST_F(CommandEditor, OkWritesTheTypesPackets) {
  struct Case {
    int type;
    std::string stored;
    int sendChoice, recvChoice;
  };
  for (const Case& c : {Case{0, "type 0 send 2 recv 0", 1, -1}, Case{1, "type 1 send 0 recv 1", -1, 0},
                        Case{2, "type 2 send 2 recv 1", 1, 0}}) {
    auto dlg = Open(0);
    dlg->Select(1601, c.type);
    dlg->OnSelchangeType();
    // Both lists get a selection for every type. The side that the type does not use must still be
    // stored as packet 0 and reported as choice -1; the used side stores the selection plus one.
    dlg->Select(1605, 1);
    dlg->Select(1607, 0);
    ASSERT_TRUE(dlg->OnOK());
    EXPECT_EQ(Fields(0).substr(0, c.stored.size()), c.stored);
    EXPECT_EQ(dlg->m_nSendPacketChoice, c.sendChoice);
    EXPECT_EQ(dlg->m_nRecvPacketChoice, c.recvChoice);
    // Switching to Send or Receive reset the four numbers before OK took them.
    const std::string numbers = "retry 0 repeat 0 wait 0 timeout 50";
    if (c.type != 2) {
      EXPECT_EQ(Fields(0).substr(Fields(0).size() - numbers.size()), numbers);
    }
  }
}

TEST_F(CommandEditor, GroupIdMustBeAboveZero) {
  struct Case {
    std::string id;
    bool accepted;
  };
  // Zero and an empty text are refused, and the field then shows 1. There is no upper check at
  // 255: 999 passes, and the three-digit field is what limits the number.
  for (const Case& c : {Case{"0", false}, Case{"", false}, Case{"1", true}, Case{"255", true}, Case{"999", true}}) {
    CGroupParamDlg dlg(PartsFor<CGroupParamDlg>(project->Parts()));
    dlg.SetGroupId(c.id);
    dlg.SetGroupName("Speed");
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.FieldLimit(1550).chars, 3);
    EXPECT_TRUE(dlg.FieldLimit(1550).digits);
    EXPECT_EQ(dlg.FieldLimit(1551).chars, 30);
    TakeMessages();
    EXPECT_EQ(dlg.OnOK(), c.accepted) << c.id;
    EXPECT_EQ(dlg.GroupIdText(), c.accepted ? c.id : "1");
    EXPECT_EQ(TakeMessages(), c.accepted ? Strings{} : Strings{"message 83"});
    EXPECT_EQ(dlg.GroupName(), "Speed");
  }
}

}  // namespace
}  // namespace blxtest

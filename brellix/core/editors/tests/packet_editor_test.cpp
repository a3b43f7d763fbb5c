// The packet editor: segment list, add buttons, checksum spins and the OK
// order rules, with the segment dialogs answered by the test.
#include "brellix/core/editors/packet_editor.h"

#include <deque>
#include <functional>

#include "brellix/core/editors/editor_picks.h"
#include "support/editor_fixture.h"

namespace blxtest {
namespace {

using namespace blx::editors;
using Strings = std::vector<std::string>;

// Each answer runs on the started dialog and says OK (true) or Cancel.
struct ScriptedSegments : SegmentDialogs {
  // Answers are used first in, first out, one per opened dialog. An empty queue means Cancel, so a
  // test must queue its answer before it presses the button.
  std::deque<std::function<bool(CPktMsgEditDlg&)>> constant;
  std::deque<std::function<bool(CPktMsgLenDlg&)>> length;
  std::deque<std::function<bool(CPktMsgChkDlg&)>> checksum;
  std::deque<std::function<bool(CPktMsgVarEditDlg&)>> variable;
  Strings log;

  template <typename Dialog>
  static bool Run(std::deque<std::function<bool(Dialog&)>>& answers, Dialog& dialog) {
    // Started before the answer runs, so the answer finds lists and fields already filled, as a
    // user would.
    dialog.OnInitDialog();
    if (answers.empty()) return false;
    // Copied, because pop_front destroys the queue's own element before the call is made.
    auto answer = answers.front();
    answers.pop_front();
    // OnOK runs only if the answer returned true, and its own refusal counts as Cancel for the
    // editor. The answer is used up either way.
    return answer(dialog) && dialog.OnOK();
  }
  bool Constant(CPktMsgEditDlg& d) override {
    // Logged before Run, so the entry shows what the packet editor handed over and not what the
    // dialog or the answer made of it.
    log.push_back("constant " + std::to_string(d.m_nAddressMode) + " " + std::to_string(d.m_nFormat));
    return Run(constant, d);
  }
  bool Length(CPktMsgLenDlg& d) override {
    log.push_back("length " + std::to_string(d.m_nFormat));
    return Run(length, d);
  }
  bool Checksum(CPktMsgChkDlg& d) override {
    log.push_back("checksum " + std::to_string(d.m_nFormat));
    return Run(checksum, d);
  }
  bool Variable(CPktMsgVarEditDlg& d) override {
    log.push_back("variable " + std::to_string(d.m_nSeries) + " " + std::to_string(d.m_nAddressMode) + " " +
                  std::to_string(d.m_nPacketKind));
    return Run(variable, d);
  }
};

class PacketEditor : public EditorFixture {
 protected:
  // Group 0 gets two TX packets and one RX packet. The second TX packet supplies the name that
  // NameRules collides with.
  void SetUp() override {
    EditorFixture::SetUp();
    MakeGroup(0, 2, 1);
  }
  // Series, kind and index have to be set before OnInitDialog, which closes the dialog when kind
  // or index is out of range. EXPECT is used because a fatal ASSERT cannot stand in a function
  // that returns a value.
  std::unique_ptr<CPktParamDlg> Open(int kind = 1, int packet = 0) {
    auto dlg = std::make_unique<CPktParamDlg>(PartsFor<CPktParamDlg>(project->Parts()), segments);
    dlg->m_nSeries = project->Family();
    dlg->m_nPacketKind = kind;
    dlg->m_nPacketIndex = packet;
    EXPECT_TRUE(dlg->OnInitDialog());
    return dlg;
  }
  // Segment answers.
  void HexConstant(const std::string& hex) {
    // The text is captured by value because the answer runs later, when the button opens the
    // dialog.
    segments.constant.push_back([hex](CPktMsgEditDlg& d) {
      d.SetText(CPktMsgEditDlg::kValue, hex);
      return true;
    });
  }
  // Entry 1 is "2 Bytes", which 300 needs, as one byte ends at 255.
  void Length2() {
    segments.length.push_back([](CPktMsgLenDlg& d) {
      d.Select(CPktMsgLenDlg::kClass, 1);
      d.SetText(CPktMsgLenDlg::kValue, "300");
      return true;
    });
  }
  void Crc16() {
    segments.checksum.push_back([](CPktMsgChkDlg& d) {
      d.Select(CPktMsgChkDlg::kClass, 3);
      return true;
    });
  }
  std::string Row(CPktParamDlg& dlg, int row) {
    auto& list = dlg.Segments();
    std::string text;
    for (int c = 0; c < 4; ++c) text += (c ? "|" : "") + list.GetItemText(row, c);
    return text;
  }
  // The items of the packet (the first TX packet unless told).
  blx::RecordList<blx::PacketItemKind> Items(int kind = 1, int p = 0) {
    return project->Parts().records.PacketItems(0, 0, kind, p);
  }
  // Gives one digit per segment in packet order: 1 message constant, 3 address constant, 4
  // variable, 5 length and 6 checksum. "1161" is thus a checksum in third place among constants.
  std::string Classes() {
    std::string text;
    for (const blx::PacketMsg& item : Items()) text += std::to_string(item.ItemClass);
    return text;
  }
  ScriptedSegments segments;
};

TEST_F(PacketEditor, UnsetPacketCloses) {
  for (auto [kind, index] : {std::pair{-1, 0}, {1, -1}, {1, 5}}) {
    CPktParamDlg dlg(PartsFor<CPktParamDlg>(project->Parts()), segments);
    dlg.m_nPacketKind = kind;
    dlg.m_nPacketIndex = index;
    EXPECT_FALSE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.CloseMessage(), "Packet type or pack sequence error");
  }
}

TEST_F(PacketEditor, NewPacketAndColumns) {
  auto dlg = Open();
  auto& list = dlg->Segments();
  ASSERT_EQ(list.ColumnCount(), 4);
  EXPECT_EQ(list.Column(0).text + "|" + list.Column(1).text + "|" + list.Column(2).text + "|" + list.Column(3).text,
            "No.|Class|Format|Segment View");
  EXPECT_EQ(list.Column(0).width, 35);
  EXPECT_EQ(list.Column(1).width, 120);
  EXPECT_EQ(list.Column(2).width, 50);
  // 205 is the sum of the three fixed widths 35, 120 and 50. The last column takes what remains of
  // 460, which is 237.
  EXPECT_EQ(list.Column(3).width, 460 - 16 - 2 - 205);
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_EQ(dlg->Text(1653), "");
  EXPECT_EQ(dlg->Text(1651), "TX Packet1");
  // A checksum needs something in front of it, so its button stays off while the packet is empty.
  EXPECT_FALSE(dlg->IsEnabled(1660));
  for (int id : {1657, 1658, 1659, 1661, 1662}) EXPECT_TRUE(dlg->IsEnabled(id)) << id;
  // Up, Down and Delete act on a selected row, and there is none yet.
  for (int id : {1654, 1655, 10054}) EXPECT_FALSE(dlg->IsEnabled(id)) << id;
  EXPECT_EQ(dlg->Text(1682) + "~" + dlg->Text(1683), "0~0");
}

TEST_F(PacketEditor, AddButtonsFollowTheSegments) {
  auto dlg = Open();
  HexConstant("0D0A");
  dlg->OnButton(1657);
  EXPECT_EQ(segments.log, Strings{"constant 0 1"});
  EXPECT_EQ(Row(*dlg, 0), "1|Message Const|Hex|[0D0A]");
  EXPECT_EQ(dlg->Text(1653), "[0D0A]");
  EXPECT_TRUE(dlg->IsEnabled(1660));
  HexConstant("01");
  dlg->OnButton(1658);
  // An address constant and an address variable exclude each other, so adding one turns off both
  // buttons.
  EXPECT_FALSE(dlg->IsEnabled(1658));
  EXPECT_FALSE(dlg->IsEnabled(1662));
  Length2();
  dlg->OnButton(1659);
  EXPECT_FALSE(dlg->IsEnabled(1659));
  Crc16();
  dlg->OnButton(1660);
  EXPECT_FALSE(dlg->IsEnabled(1660));
  // Length and checksum may each occur once, while message constants can still be added after all
  // of them.
  EXPECT_TRUE(dlg->IsEnabled(1657) && dlg->IsEnabled(1661));
  EXPECT_EQ(Classes(), "1356");
  EXPECT_EQ(dlg->Text(1653), "[0D0A] + [01] + <Length> + <Checksum-CRC-16>");
  EXPECT_TRUE(project->IsModified());
}

TEST_F(PacketEditor, EmptyOrCancelledConstantAddsNothing) {
  auto dlg = Open();
  // The constant dialog accepts an empty text, so the editor itself has to drop a segment without
  // bytes.
  HexConstant("");
  dlg->OnButton(1657);
  dlg->OnButton(1657);  // no answer: Cancel
  EXPECT_EQ(Items().Count(), 0);
}

TEST_F(PacketEditor, VariableStartsFromTheDefaultBytes) {
  // Replaces the project from SetUp, so the group has to be made again before a packet can be
  // opened.
  NewProject(1);
  MakeGroup(0, 0, 1);
  auto dlg = Open(2);
  segments.variable.push_back([](CPktMsgVarEditDlg& d) {
    EXPECT_EQ(d.m_bytes, (Bytes{0x07, 0, 0, 0, 0, 0, 0x01, 0x01, 0, 0, 0, 0, 0, 0x01}));
    return true;
  });
  dlg->OnButton(1662);
  EXPECT_EQ(segments.log, Strings{"variable 1 1 2"});
  ASSERT_EQ(Items(2).Count(), 1);
  EXPECT_EQ(Items(2).Get(0)->ItemClass, 4);
  EXPECT_EQ(Items(2).Get(0)->Data, (Bytes{0x07, 0, 0, 0, 0, 0, 0x01, 0x01, 0, 0, 0, 0, 0, 0x01}));
  EXPECT_EQ(Row(*dlg, 0), "1|Address Variable|Null|(R(D Register [0]), 1)");
}

TEST_F(PacketEditor, ChecksumAsThirdSegmentCoversOneToTwo) {
  auto dlg = Open();
  HexConstant("02");
  dlg->OnButton(1657);
  HexConstant("03");
  dlg->OnButton(1657);
  Crc16();
  dlg->OnButton(1660);
  // The first two bytes are the covered range, from segment 1 to segment 2, and the last two hold
  // the value, still 0. The range defaults to every segment in front of the checksum.
  EXPECT_EQ(Items().Get(2)->Data, (Bytes{1, 2, 0, 0}));
  EXPECT_EQ(dlg->Text(1682) + "~" + dlg->Text(1683), "1~2");
  EXPECT_EQ(dlg->SpinLow(), 1);
  EXPECT_EQ(dlg->SpinHigh(), 2);
  // The spins stay in their range and never cross.
  EXPECT_FALSE(dlg->OnDeltaposTo(1));
  // From goes from 1 to 2 and then stands level with To. One more step up would pass To, and
  // lowering To would pass From, so both of the next steps are refused. From may return to 1 but
  // not to 0.
  EXPECT_TRUE(dlg->OnDeltaposFrom(1));
  EXPECT_EQ(dlg->Text(1682), "2");
  EXPECT_FALSE(dlg->OnDeltaposFrom(1));
  EXPECT_FALSE(dlg->OnDeltaposTo(-1));
  EXPECT_TRUE(dlg->OnDeltaposFrom(-1));
  EXPECT_FALSE(dlg->OnDeltaposFrom(-1));
  ASSERT_TRUE(dlg->OnOK());
  EXPECT_EQ(Items().Get(2)->Data[0], 1);
  EXPECT_EQ(Items().Get(2)->Data[1], 2);
}

TEST_F(PacketEditor, MoveResetsTheSpinsAndSelectsTheRow) {
  auto dlg = Open();
  for (const char* hex : {"01", "02", "03"}) {
    HexConstant(hex);
    dlg->OnButton(1657);
  }
  Crc16();
  dlg->OnButton(1660);
  dlg->OnItemChanged(1, true);
  EXPECT_TRUE(dlg->IsEnabled(1654) && dlg->IsEnabled(1655) && dlg->IsEnabled(10054));
  dlg->OnItemChanged(1, false);
  EXPECT_FALSE(dlg->IsEnabled(1654) || dlg->IsEnabled(1655) || dlg->IsEnabled(10054));
  // The checksum is the last of four rows, so it can move up but not down.
  dlg->OnItemChanged(3, true);
  EXPECT_TRUE(dlg->IsEnabled(1654));
  EXPECT_FALSE(dlg->IsEnabled(1655));
  dlg->OnButton(1654);
  EXPECT_EQ(Classes(), "1161");
  EXPECT_EQ(dlg->Segments().SelectedRows(), std::vector<int>{2});
  EXPECT_EQ(dlg->SelectedRow(), 2);
  // With the checksum now in third place only two segments precede it, so the range shrinks from
  // 1~3 to 1~2. A range left as it was would take in the checksum itself.
  EXPECT_EQ(dlg->Text(1682) + "~" + dlg->Text(1683), "1~2");
  EXPECT_EQ(dlg->SpinHigh(), 2);
  // Up on the first row: the row rule alone keeps Up off.
  dlg->OnItemChanged(0, true);
  EXPECT_FALSE(dlg->IsEnabled(1654));
}

TEST_F(PacketEditor, DeleteSelectsTheRowAbove) {
  auto dlg = Open();
  for (const char* hex : {"01", "02", "03"}) {
    HexConstant(hex);
    dlg->OnButton(1657);
  }
  dlg->Segments().SetSelected(2, true);
  // 46 is the Windows key code of Delete, and the key acts like the button 10054 used below.
  dlg->OnKeyDown(46);
  EXPECT_EQ(dlg->Text(1653), "[01] + [02]");
  EXPECT_EQ(dlg->Segments().SelectedRows(), std::vector<int>{1});
  // The first deletion left row 1 selected, so the selection is emptied to make row 0 the only one
  // deleted next.
  dlg->Segments().ClearSelection();
  dlg->Segments().SetSelected(0, true);
  dlg->OnButton(10054);
  EXPECT_EQ(dlg->Text(1653), "[02]");
  // Nothing lies above row 0, so the selection stays on it and lands on the segment that moved up.
  EXPECT_EQ(dlg->Segments().SelectedRows(), std::vector<int>{0});
}

TEST_F(PacketEditor, OkOrderRules) {
  struct Case {
    std::string build;  // c constant, l length, k checksum
    std::string spins;  // "from to" typed before OK; empty: as the editor left them
    Strings messages;
  };
  // A length needs a later segment other than the checksum: "cl" and "lk" fail with message 51,
  // while "lc" passes although the length comes first. In "ck" a range starting at 0 is refused
  // with message 28.
  const Case cases[] = {
      {"cl", "", {"message 51"}},
      {"lk", "", {"message 51"}},
      {"clc", "", {}},
      {"clck", "", {}},
      {"ck", "0 1", {"message 28"}},
      {"lc", "", {}},
  };
  for (const Case& c : cases) {
    NewProject(0);
    MakeGroup(0, 1, 0);
    auto dlg = Open();
    for (char step : c.build) {
      // The comma keeps both calls under the one if, with the answer queued before the click that
      // uses it.
      if (step == 'c') HexConstant("AA"), dlg->OnButton(1657);
      if (step == 'l') Length2(), dlg->OnButton(1659);
      if (step == 'k') Crc16(), dlg->OnButton(1660);
    }
    if (!c.spins.empty()) {
      // One character is taken for each end, so the table can hold only single-digit ranges.
      dlg->SetText(1682, c.spins.substr(0, 1));
      dlg->SetText(1683, c.spins.substr(2, 1));
    }
    // Empties the log, so that only messages raised by OK are compared.
    TakeMessages();
    EXPECT_EQ(dlg->OnOK(), c.messages.empty()) << c.build;
    EXPECT_EQ(TakeMessages(), c.messages) << c.build;
  }
}

TEST_F(PacketEditor, LeadingChecksumIsRefused) {
  auto dlg = Open();
  HexConstant("AA");
  dlg->OnButton(1657);
  Crc16();
  dlg->OnButton(1660);
  dlg->OnItemChanged(1, true);
  // The button is off in an empty packet, so a checksum can reach first place only by being moved
  // there.
  dlg->OnButton(1654);
  EXPECT_EQ(Classes(), "61");
  TakeMessages();
  EXPECT_FALSE(dlg->OnOK());
  EXPECT_EQ(TakeMessages(), Strings{"message 52"});
}

TEST_F(PacketEditor, NameRules) {
  auto dlg = Open();
  dlg->SetText(1651, "Ask speed");
  HexConstant("AA");
  dlg->OnButton(1657);
  // A refresh shows the stored name again.
  EXPECT_EQ(dlg->Text(1651), "TX Packet1");
  dlg->SetText(1651, "TX Packet2");
  TakeMessages();
  // The second TX packet already has this name. The refusal restores the stored name and puts the
  // focus on the field, and the dialog stays open for another try.
  EXPECT_FALSE(dlg->OnOK());
  EXPECT_EQ(TakeMessages(), Strings{"message 5"});
  EXPECT_EQ(dlg->Text(1651), "TX Packet1");
  EXPECT_EQ(dlg->FocusedField(), 1651);
  dlg->SetText(1651, "Ask speed");
  EXPECT_TRUE(dlg->OnOK());
  EXPECT_EQ(project->Parts().records.Packets(0, 0, 1).Name(0), "Ask speed");
}

TEST_F(PacketEditor, DoubleClickEditsInPlace) {
  auto dlg = Open();
  HexConstant("AA");
  dlg->OnButton(1657);
  Length2();
  dlg->OnButton(1659);
  Crc16();
  dlg->OnButton(1660);
  segments.constant.push_back([](CPktMsgEditDlg& d) {
    EXPECT_EQ(d.Text(CPktMsgEditDlg::kValue), "AA");
    d.Select(CPktMsgEditDlg::kFormat, 1);
    // The value is typed after this handler has run, since changing the format can empty the
    // field.
    d.OnSelchangeFormat();
    d.SetText(CPktMsgEditDlg::kValue, "OK");
    return true;
  });
  // The arguments are row and column. The column plays no part: column 2 opens the dialog here and
  // column 0 does so below.
  dlg->OnDblClk(0, 2);
  segments.length.push_back([](CPktMsgLenDlg& d) {
    EXPECT_EQ(d.Text(CPktMsgLenDlg::kValue), "300");
    d.Select(CPktMsgLenDlg::kClass, 0);
    d.SetText(CPktMsgLenDlg::kValue, "7");
    return true;
  });
  dlg->OnDblClk(1, 0);
  dlg->OnDblClk(2, 0);  // checksum dialog cancelled
  EXPECT_EQ(Items().Get(0)->ItemFormat, 2);
  EXPECT_EQ(Items().Get(0)->Data, (Bytes{'O', 'K'}));
  EXPECT_EQ(Items().Get(1)->ItemFormat, 0x11);
  EXPECT_EQ(Items().Get(1)->Data, (Bytes{7}));
  EXPECT_EQ(Row(*dlg, 0), "1|Message Const|ASCII|\"OK\"");
  // 0x41 is the checksum's stored format: 4 in the high half for entry 3 (CRC-16) and 1 in the low
  // half for the first format without reverse. Cancelling left the segment as it was.
  EXPECT_EQ(segments.log.back(), "checksum " + std::to_string(0x41));
}

}  // namespace
}  // namespace blxtest

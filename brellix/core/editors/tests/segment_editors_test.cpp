// The four segment dialogs: their format and data bytes byte for byte,
// their texts and their checks.
#include "brellix/core/editors/segment_editors.h"

#include "brellix/core/editors/editor_picks.h"
#include "support/editor_fixture.h"

namespace blxtest {
namespace {

using namespace blx::editors;
using Strings = std::vector<std::string>;

class SegmentEditors : public EditorFixture {
 protected:
  // Each test starts with a project of family 0. Tests that need another family replace it before
  // they open a dialog.
  void SetUp() override {
    EditorFixture::SetUp();
    NewProject(0);
  }
};

TEST_F(SegmentEditors, ConstantFormatsByMode) {
  CPktMsgEditDlg message(PartsFor<CPktMsgEditDlg>(project->Parts()));
  message.OnInitDialog();
  EXPECT_EQ(message.Choices(1663), (Strings{"Hex", "ASCII", "Code"}));
  EXPECT_EQ(message.Selection(1663), 0);
  // The list holds codes 0 to 31 followed by DEL. Up to entry 31 the position equals the code, so
  // entry 13 is 0x0D, but entry 32 stands for 0x7F.
  EXPECT_EQ(message.Choices(1669).size(), 33u);
  EXPECT_EQ(message.Choices(1669)[13], "CR (0x0D)");
  EXPECT_EQ(message.Choices(1669)[32], "DEL (0x7F)");
  EXPECT_FALSE(message.IsShown(1670));
  // 64 hex digits make 32 bytes, the same size as the 32 characters allowed for ASCII.
  EXPECT_EQ(message.FieldLimit(1666).chars, 64);
  EXPECT_TRUE(message.FieldLimit(1666).hex);
  CPktMsgEditDlg address(PartsFor<CPktMsgEditDlg>(project->Parts()));
  address.m_nAddressMode = 1;
  address.OnInitDialog();
  // An address constant has no control codes to offer, so the list ends after ASCII.
  EXPECT_EQ(address.Choices(1663), (Strings{"Hex", "ASCII"}));
}

TEST_F(SegmentEditors, ConstantHexTexts) {
  struct Case {
    std::string typed;
    bool accepted;
    Bytes bytes;
  };
  // Two digits make one byte, so "0D0" leaves half a byte over and is refused with message 19.
  // Letter case does not matter, and an empty text is accepted as no bytes at all.
  const Case cases[] = {{"0D0A", true, {0x0D, 0x0A}}, {"0d0a", true, {0x0D, 0x0A}}, {"0D0", false, {}},
                        {"", true, {}},               {"FF", true, {0xFF}}};
  for (const Case& c : cases) {
    CPktMsgEditDlg dlg(PartsFor<CPktMsgEditDlg>(project->Parts()));
    dlg.OnInitDialog();
    dlg.SetText(1666, c.typed);
    TakeMessages();
    EXPECT_EQ(dlg.OnOK(), c.accepted) << c.typed;
    if (c.accepted) {
      EXPECT_EQ(dlg.m_bytes, c.bytes) << c.typed;
      EXPECT_EQ(dlg.m_nFormat, 1);
    } else {
      EXPECT_EQ(TakeMessages(), Strings{"message 19"});
      EXPECT_EQ(dlg.FocusedField(), 1666);
    }
  }
}

TEST_F(SegmentEditors, ConstantPresetShownByFormat) {
  struct Case {
    int format;
    Bytes bytes;
    std::string shown;
  };
  // The stored format counts from 1 and the list from 0, hence the format - 1 below. The same two
  // bytes read "0D0A" as hex and "CR + LF" as codes.
  const Case cases[] = {{1, {0x0D, 0x0A}, "0D0A"}, {2, {'O', 'K'}, "OK"}, {3, {0x0D, 0x0A}, "CR + LF"}};
  for (const Case& c : cases) {
    CPktMsgEditDlg dlg(PartsFor<CPktMsgEditDlg>(project->Parts()));
    dlg.m_nFormat = c.format;
    dlg.m_bytes = c.bytes;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.Text(1666), c.shown);
    EXPECT_EQ(dlg.Selection(1663), c.format - 1);
  }
}

TEST_F(SegmentEditors, CodeConstantHoldsOneControlCharacter) {
  CPktMsgEditDlg dlg(PartsFor<CPktMsgEditDlg>(project->Parts()));
  dlg.m_bytes = {0x41};
  dlg.OnInitDialog();
  dlg.Select(1663, 2);
  dlg.OnSelchangeFormat();
  EXPECT_EQ(dlg.Text(1666), "");
  // Going over to Code throws the earlier bytes away with the text, so 0x41, which is no control
  // character, cannot survive in a code constant.
  EXPECT_TRUE(dlg.m_bytes.empty());
  EXPECT_TRUE(dlg.IsShown(1669) && dlg.IsShown(1670) && dlg.IsShown(1671));
  // The field is read-only because codes enter it through the list and the Add button only.
  EXPECT_TRUE(dlg.IsReadOnly(1666));
  EXPECT_TRUE(dlg.IsEnabled(1670));
  EXPECT_FALSE(dlg.IsEnabled(1671));
  dlg.Select(1669, 32);
  dlg.OnAdd();
  EXPECT_EQ(dlg.Text(1666), "DEL");
  // One code fills the constant: Add goes off and Delete comes on, and OnDel reverses that.
  EXPECT_FALSE(dlg.IsEnabled(1670));
  EXPECT_TRUE(dlg.IsEnabled(1671));
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_nFormat, 3);
  // Entry 32 is stored as 127, its character code and not its position in the list.
  EXPECT_EQ(dlg.m_bytes, (Bytes{127}));
  dlg.OnDel();
  EXPECT_EQ(dlg.Text(1666), "");
  EXPECT_TRUE(dlg.IsEnabled(1670));
  // ASCII takes the field's characters.
  dlg.Select(1663, 1);
  dlg.OnSelchangeFormat();
  // Leaving Code makes the field writable again and sets the limit for characters.
  EXPECT_EQ(dlg.FieldLimit(1666).chars, 32);
  EXPECT_FALSE(dlg.IsReadOnly(1666));
  dlg.SetText(1666, "AT");
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_bytes, (Bytes{'A', 'T'}));
  EXPECT_EQ(dlg.m_nFormat, 2);
}

TEST_F(SegmentEditors, LengthBytes) {
  struct Case {
    int size, format;
    std::string value;
    std::string message;
    int formatByte;
    Bytes bytes;
  };
  // The format byte holds size entry + 1 in the high half and format entry + 1 in the low half, so
  // entries 1 and 0 give 0x21. The value is stored high byte first: 300 is 0x012C, giving 01 2C.
  // The limit is 255 for one byte and 65535 for two, and the message names it.
  const Case cases[] = {
      {1, 0, "300", "", 0x21, {0x01, 0x2C}},    {0, 0, "300", "message 12 255", 0, {}},
      {0, 1, "255", "", 0x12, {0xFF}},          {1, 1, "65535", "", 0x22, {0xFF, 0xFF}},
      {1, 0, "65536", "message 12 65535", 0, {}}, {0, 0, "0", "", 0x11, {0x00}},
  };
  for (const Case& c : cases) {
    CPktMsgLenDlg dlg(PartsFor<CPktMsgLenDlg>(project->Parts()));
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.Choices(1663), (Strings{"1 Byte", "2 Bytes"}));
    dlg.Select(1663, c.size);
    dlg.Select(1667, c.format);
    dlg.SetText(1664, c.value);
    TakeMessages();
    const bool ok = dlg.OnOK();
    EXPECT_EQ(ok, c.message.empty()) << c.value;
    if (ok) {
      EXPECT_EQ(dlg.m_nFormat, c.formatByte);
      EXPECT_EQ(dlg.m_bytes, c.bytes);
    } else {
      EXPECT_EQ(TakeMessages(), Strings{c.message});
      // A refused value is reset to 0, which fits either size, and the field gets the focus back.
      EXPECT_EQ(dlg.Text(1664), "0");
      EXPECT_EQ(dlg.FocusedField(), 1664);
    }
  }
}

TEST_F(SegmentEditors, LengthPreset) {
  CPktMsgLenDlg fresh(PartsFor<CPktMsgLenDlg>(project->Parts()));
  fresh.OnInitDialog();
  EXPECT_EQ(fresh.Selection(1663), 0);
  EXPECT_EQ(fresh.Selection(1667), 0);
  EXPECT_EQ(fresh.Text(1664), "0");
  CPktMsgLenDlg two(PartsFor<CPktMsgLenDlg>(project->Parts()));
  // The reverse of the table above: 0x22 selects entry 1 in both lists, and the bytes 01 2C read
  // back as 300.
  two.m_nFormat = 0x22;
  two.m_bytes = {0x01, 0x2C};
  two.OnInitDialog();
  EXPECT_EQ(two.Selection(1663), 1);
  EXPECT_EQ(two.Selection(1667), 1);
  EXPECT_EQ(two.Text(1664), "300");
}

TEST_F(SegmentEditors, ChecksumBytes) {
  struct Case {
    int kind, format;
    bool reverse;
    std::string value;
    std::string message;
    int formatByte;
  };
  // The high half of the format byte is the kind's entry + 1. The low half is the format's entry +
  // 1, plus 2 when reverse is ticked: 3, 1 and true give 4 and 1 + 1 + 2, so 0x44. The allowed
  // value follows the width of the kind: entries 0 and 8 stop at 255, entries 2 and 9 at 65535.
  const Case cases[] = {
      {3, 1, true, "300", "", 0x44},   {0, 1, true, "300", "message 88 255", 0},
      {0, 0, false, "255", "", 0x11},  {2, 0, true, "65535", "", 0x33},
      {9, 1, false, "65536", "message 88 65535", 0}, {8, 0, false, "256", "message 88 255", 0},
  };
  for (const Case& c : cases) {
    CPktMsgChkDlg dlg(PartsFor<CPktMsgChkDlg>(project->Parts()));
    // The range starts at 0, below the first segment. OK raises that end to 1 and keeps the 5, as
    // the expected bytes below show.
    dlg.m_bytes = {0, 5, 0, 0};
    dlg.OnInitDialog();
    dlg.Select(1663, c.kind);
    dlg.Select(1667, c.format);
    dlg.SetChecked(1665, c.reverse);
    dlg.SetText(1664, c.value);
    TakeMessages();
    const bool ok = dlg.OnOK();
    EXPECT_EQ(ok, c.message.empty()) << c.kind << " " << c.value;
    if (ok) {
      EXPECT_EQ(dlg.m_nFormat, c.formatByte);
      const int v = std::stoi(c.value);
      // The value takes two bytes for one-byte kinds as well, so 255 is stored as 00 FF.
      EXPECT_EQ(dlg.m_bytes, (Bytes{1, 5, static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)}));
    } else {
      EXPECT_EQ(TakeMessages(), Strings{c.message});
      EXPECT_EQ(dlg.Text(1664), "0");
    }
  }
}

TEST_F(SegmentEditors, ChecksumPreset) {
  CPktMsgChkDlg dlg(PartsFor<CPktMsgChkDlg>(project->Parts()));
  // A new dialog already has its four bytes, so the range and the value can be read without a
  // preset.
  EXPECT_EQ(dlg.m_bytes, Bytes(4, 0));
  dlg.m_nFormat = 0x44;
  dlg.m_bytes = {1, 2, 0x01, 0x2C};
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.Choices(1663), (Strings{"LRC", "LRC 2's", "CRC-CCITT", "CRC-16", "SUM (1Byte)", "SUM (2Bytes)",
                                        "SUM 1's (1Byte)", "SUM 1's (2Bytes)", "SUM 2's (1Byte)", "SUM 2's (2Bytes)"}));
  EXPECT_EQ(dlg.Selection(1663), 3);
  EXPECT_EQ(dlg.Selection(1667), 1);
  EXPECT_TRUE(dlg.Checked(1665));
  EXPECT_EQ(dlg.Text(1664), "300");
  CPktMsgChkDlg odd(PartsFor<CPktMsgChkDlg>(project->Parts()));
  // The high half alone would select entry 1, but a low half of 7 makes the whole byte invalid, so
  // both lists fall back to their first entry.
  odd.m_nFormat = 0x27;  // low bits outside 1-4
  odd.OnInitDialog();
  EXPECT_EQ(odd.Selection(1663), 0);
  EXPECT_EQ(odd.Selection(1667), 0);
}

// --- Variable

class VariableEditor : public SegmentEditors {
 protected:
  // Series, kind, format and bytes are set before OnInitDialog, which builds the lists and texts
  // from them.
  std::unique_ptr<CPktMsgVarEditDlg> Open(int series, int kind, Bytes bytes = DefaultVariableBytes(),
                                          int format = 0) {
    auto dlg = std::make_unique<CPktMsgVarEditDlg>(PartsFor<CPktMsgVarEditDlg>(project->Parts()));
    dlg->m_nSeries = series;
    dlg->m_nPacketKind = kind;
    dlg->m_nFormat = static_cast<std::uint8_t>(format);
    dlg->m_bytes = std::move(bytes);
    dlg->OnInitDialog();
    return dlg;
  }
  // Port windows of the Ilkara series.
  void Windows(int protocol1, int protocol2) {
    // Protocol value 2 makes a port's windows active. Each window spans 100 registers from its
    // start, so an output start of 1000 covers 1000 to 1099. In these tests reads use the output
    // windows and writes the input windows. The settings have to be in place before Open(),
    // because loading decodes the stored index with them.
    auto& s = project->Parts().hw.portSettings;
    s[blx::kProtocol1] = protocol1, s[blx::kProtocol2] = protocol2;
    s[blx::kExt1InputAddr] = 500, s[blx::kExt1OutputAddr] = 1000;
    s[blx::kExt2InputAddr] = 1500, s[blx::kExt2OutputAddr] = 2000;
  }
};

TEST_F(VariableEditor, NewTxVariableKeepsItsDefaultBytes) {
  auto dlg = Open(0, 1);
  EXPECT_EQ(dlg->Choices(1705), (Strings{"Read R()"}));
  EXPECT_EQ(dlg->Choices(1710), (Strings{"Read R()", "Constant"}));
  EXPECT_EQ(dlg->Choices(1706), (Strings{"Base + Offset", "I1", "I2", "O1", "O2", "D Register"}));
  EXPECT_EQ(dlg->SelectedText(1706), "D Register");
  EXPECT_EQ(dlg->SelectedText(1710), "Constant");
  // The length is a constant, so its register choice is off and the constant's field is on.
  EXPECT_FALSE(dlg->IsEnabled(1711));
  EXPECT_TRUE(dlg->IsEnabled(1713));
  EXPECT_EQ(dlg->Text(1703), "(R(D Register [0]), 1)");
  ASSERT_TRUE(dlg->OnOK());
  // Byte 0 is the variable's code, bytes 1 and 2 its register, byte 7 the length's code, and bytes
  // 12 and 13 the constant length. An OK without changes has to give back exactly what was loaded.
  EXPECT_EQ(dlg->m_bytes, (Bytes{0x07, 0, 0, 0, 0, 0, 0x01, 0x01, 0, 0, 0, 0, 0, 0x01}));
  EXPECT_EQ(dlg->m_nFormat, 0);
}

TEST_F(VariableEditor, HexReadOfD100WithLengthFour) {
  auto dlg = Open(0, 1);
  dlg->Select(1702, 1);
  dlg->SetText(1707, "100");
  dlg->SetText(1713, "4");
  dlg->OnKillFocus(1707);
  dlg->OnKillFocus(1713);
  dlg->OnChange(1702);
  // The "#" marks the hex format chosen from list 1702.
  EXPECT_EQ(dlg->Text(1703), "#(R(D Register [100]), 4)");
  dlg->SetChecked(1704, true);
  dlg->OnChange(1704);
  ASSERT_TRUE(dlg->OnOK());
  // Reverse adds 3 to the format's entry, so hex with reverse is 1 + 3 = 4.
  EXPECT_EQ(dlg->m_nFormat, 4);
  EXPECT_EQ(dlg->m_bytes, (Bytes{0x07, 0x00, 0x64, 0, 0, 0, 0x01, 0x01, 0, 0, 0, 0, 0x00, 0x04}));
}

TEST_F(VariableEditor, RxFunctionsAndCodes) {
  struct Case {
    int function, reg, lenFunction;
    std::uint8_t varCode, lenCode;
  };
  // A read is coded as 2 plus the register's entry, so entry 3 gives 5. A write is 9 plus its
  // entry, so entry 3 gives 12, and "*" is 13 whatever the register. For the length, a constant is
  // 1, a read of the first entry 2 and "*" again 13.
  const Case cases[] = {{0, 0, 0, 2, 2}, {0, 3, 0, 5, 2}, {1, 0, 1, 9, 1}, {1, 2, 1, 11, 1},
                        {1, 3, 2, 12, 13}, {2, 0, 2, 13, 13}};
  for (const Case& c : cases) {
    auto dlg = Open(1, 2);
    EXPECT_EQ(dlg->Choices(1705), (Strings{"Read R()", "Write W()", "*"}));
    EXPECT_EQ(dlg->Choices(1710), (Strings{"Read R()", "Constant", "*"}));
    dlg->Select(1705, c.function);
    // The handler rebuilds the register list, so it has to run before a register is selected.
    dlg->OnSelchangeVarFunction();
    if (c.function == 1) {
      // Writing drops O1 and O2, which moves D Register from entry 5 to entry 3. An entry number
      // therefore means something only together with the function.
      EXPECT_EQ(dlg->Choices(1706), (Strings{"Base + Offset", "I1", "I2", "D Register"}));
    }
    dlg->Select(1706, c.reg);
    dlg->OnChange(1706);
    dlg->Select(1710, c.lenFunction);
    dlg->OnSelchangeLenFunction();
    ASSERT_TRUE(dlg->OnOK());
    EXPECT_EQ(dlg->m_bytes[0], c.varCode);
    EXPECT_EQ(dlg->m_bytes[7], c.lenCode);
  }
}

TEST_F(VariableEditor, AnyFunctionDisablesTheRegisterAndRaisesTheConstantLimit) {
  auto dlg = Open(1, 2);
  dlg->Select(1705, 2);
  dlg->OnSelchangeVarFunction();
  // One entry remains and is disabled, since "*" stands for any function and names no register.
  // The number field is set to 0 as well.
  EXPECT_EQ(dlg->Choices(1706), (Strings{"Base + Offset"}));
  EXPECT_FALSE(dlg->IsEnabled(1706));
  EXPECT_FALSE(dlg->IsEnabled(1707));
  EXPECT_EQ(dlg->Text(1707), "0");
  // With "*" the constant may go up to 512 instead of 200. After the refusal the field shows 512,
  // which is both the limit and the value accepted just before.
  dlg->SetText(1713, "512");
  EXPECT_TRUE(dlg->OnOK());
  dlg->SetText(1713, "513");
  TakeMessages();
  EXPECT_FALSE(dlg->OnOK());
  EXPECT_EQ(TakeMessages(), Strings{"message 39 512"});
  EXPECT_EQ(dlg->Text(1713), "512");
}

TEST_F(VariableEditor, RegisterAndConstantChecks) {
  struct Case {
    int series;
    int field;
    int reg;  // variable register entry, -1 as loaded
    std::string typed;
    std::string message;
    std::string after;
  };
  // Series 0 takes register numbers up to 9999 and series 1 up to 32767, and a refusal by this
  // limit puts the limit itself in the field. I1 to O2 (entries 1 to 4) take 0 to 99 and fall back
  // to 0. A constant must lie within 1 to 200 and falls back to the loaded 1.
  const Case cases[] = {
      {0, 1707, -1, "9999", "", "9999"},    {0, 1707, -1, "10000", "message 12 9999", "9999"},
      {1, 1707, -1, "32767", "", "32767"},  {1, 1707, -1, "32768", "message 12 32767", "32767"},
      {1, 1707, 1, "99", "", "99"},         {1, 1707, 1, "100", "message 60 99", "0"},
      {1, 1707, 4, "150", "message 60 99", "0"},
      {0, 1713, -1, "200", "", "200"},      {0, 1713, -1, "201", "message 39 200", "1"},
      {0, 1713, -1, "0", "message 39 200", "1"},
  };
  for (const Case& c : cases) {
    auto dlg = Open(c.series, 1);
    if (c.reg >= 0) {
      dlg->Select(1706, c.reg);
      dlg->OnChange(1706);
    }
    dlg->SetText(c.field, c.typed);
    TakeMessages();
    dlg->OnKillFocus(c.field);
    EXPECT_EQ(TakeMessages(), c.message.empty() ? Strings{} : Strings{c.message}) << c.series << " " << c.typed;
    EXPECT_EQ(dlg->Text(c.field), c.after) << c.typed;
    // The expression is true in each row: where the text was refused, a valid one has already
    // replaced it, so OK goes through.
    EXPECT_EQ(dlg->OnOK(), c.message.empty() || c.after != c.typed);
  }
}

// A change elsewhere in the dialog stores the constant field as it stands,
// a refused text too; the refusal then goes back to a value the check
// takes, never to one it refuses again each time the field loses focus
// (box after box, and the program could not be closed).
TEST_F(VariableEditor, ARefusedConstantNeverGoesBackToAValueOutOfRange) {
  struct Case {
    std::uint16_t stored;  // bytes 12-13 as preset
    bool storedAgain;      // another field's change stores the typed text
    std::string after;
  };
  // A stored 5 is valid and comes back. Once the typed text has been stored over it, the field
  // falls to 1, as it does for a stored 0 or 300, which both lie outside 1 to 200.
  for (const Case& c : {Case{5, false, "5"}, Case{5, true, "1"}, Case{0, false, "1"}, Case{300, false, "1"}}) {
    Bytes bytes = DefaultVariableBytes();  // length "Constant"
    // The high byte goes first, so 300 becomes 01 2C.
    bytes[12] = static_cast<std::uint8_t>(c.stored >> 8);
    bytes[13] = static_cast<std::uint8_t>(c.stored & 0xFF);
    auto dlg = Open(0, 1, bytes);
    dlg->SetText(1713, "514355552899");
    if (c.storedAgain) {
      dlg->SetChecked(1704, true);  // Reverse
      dlg->OnChange(1704);
    }
    TakeMessages();
    dlg->OnKillFocus(1713);
    EXPECT_EQ(TakeMessages(), Strings{"message 39 200"}) << c.stored;
    EXPECT_EQ(dlg->Text(1713), c.after) << c.stored;
    // Losing the focus a second time must stay silent, which proves that the restored text passes
    // the same check.
    dlg->OnKillFocus(1713);
    EXPECT_EQ(TakeMessages(), Strings{}) << "refused again: " << c.stored;
  }
}

// The register number of an I1-O2 register refused: the text it gets back
// is one the check takes, never the series' limit or a stored number above
// 99, which the next loss of focus refused again, box after box.
TEST_F(VariableEditor, ARefusedRegisterNeverGoesBackToANumberRefusedAgain) {
  struct Case {
    int series;
    std::uint16_t stored;  // bytes 1-2 as preset, stored again by the register's choice
    std::string typed, message, after;
  };
  // 99999 fails the series limit first and 150 only the limit of 99, hence the two messages. The
  // way back is the same for both: a stored 42 is restored, while a stored 500 is itself above 99
  // and gives way to 0.
  const Case cases[] = {
      {1, 500, "99999", "message 12 32767", "0"}, {0, 500, "10000", "message 12 9999", "0"},
      {1, 500, "150", "message 60 99", "0"},      {1, 42, "150", "message 60 99", "42"},
  };
  for (const Case& c : cases) {
    Bytes bytes = DefaultVariableBytes();
    bytes[1] = static_cast<std::uint8_t>(c.stored >> 8);
    bytes[2] = static_cast<std::uint8_t>(c.stored & 0xFF);
    auto dlg = Open(c.series, 1, bytes);
    dlg->Select(1706, 2);  // "I2"
    // Stores the preset number again, now under I2, which is how a number above 99 gets behind a
    // register that takes only two digits.
    dlg->OnChange(1706);
    dlg->SetText(1707, c.typed);
    TakeMessages();
    dlg->OnKillFocus(1707);
    EXPECT_EQ(TakeMessages(), Strings{c.message}) << c.typed << " over " << c.stored;
    EXPECT_EQ(dlg->Text(1707), c.after) << c.typed << " over " << c.stored;
    dlg->OnKillFocus(1707);
    EXPECT_EQ(TakeMessages(), Strings{}) << "refused again: " << c.typed << " over " << c.stored;
  }
}

TEST_F(VariableEditor, IlkaraWindows) {
  NewProject(2);
  struct Case {
    int protocol1, protocol2;
    std::string typed;
    std::string message;
    std::string after;
    int index;  // stored mapping index when accepted
  };
  // The index is the window's base plus the offset in it: port 1's output window starts at 256 and
  // port 2's at 768, so 2050 becomes 768 + 50. 1500 lies in port 2's input window, which a read
  // may not use. With both ports active the message lists both windows and the field goes to the
  // start of the first. With neither active, 7 is accepted and stored as 0xFFFF.
  const Case cases[] = {
      {0, 2, "1500", "message 95 2000 2099", "2000", -1},
      {0, 2, "2050", "", "2050", 768 + 50},
      {2, 0, "1099", "", "1099", 256 + 99},
      {2, 2, "3000", "message 96 1000-1099 2000-2099", "1000", -1},
      {0, 0, "7", "", "7", 0xFFFF},
  };
  for (const Case& c : cases) {
    Windows(c.protocol1, c.protocol2);
    auto dlg = Open(2, 1);
    EXPECT_EQ(dlg->Choices(1706), (Strings{"D Register"}));
    dlg->SetText(1707, c.typed);
    TakeMessages();
    const bool ok = dlg->OnOK();
    EXPECT_EQ(ok, c.message.empty()) << c.typed;
    EXPECT_EQ(TakeMessages(), c.message.empty() ? Strings{} : Strings{c.message});
    EXPECT_EQ(dlg->Text(1707), c.after);
    if (ok) {
      // The shift binds tighter than the |, so this joins the two bytes with the high one first.
      EXPECT_EQ(dlg->m_bytes[1] << 8 | dlg->m_bytes[2], c.index);
    }
  }
}

TEST_F(VariableEditor, IlkaraLoadDecodesTheMappingIndex) {
  NewProject(2);
  // Only port 1 is active, so an index can be decoded only through that port's windows.
  Windows(2, 0);
  // Read, index 256 + 20: port 1's read window from 1000.
  auto dlg = Open(2, 1, {0x07, 0x01, 0x14, 0, 0, 0, 1, 0x01, 0, 0, 0, 0, 0, 2});
  EXPECT_EQ(dlg->Text(1707), "1020");
  EXPECT_EQ(dlg->Text(1713), "2");
  // An RX packet's write preset is the first active write window's start.
  auto rx = Open(2, 2);
  rx->Select(1705, 1);
  // Changing the function also replaces the register number, because the read and write windows
  // start at different places.
  rx->OnSelchangeVarFunction();
  EXPECT_EQ(rx->Text(1707), "500");
}

TEST_F(VariableEditor, PresetFormats) {
  struct Case {
    int format;
    int shown;
    bool reverse;
  };
  // The inverse of the rule by which OK stores the format: 3 to 5 are the formats 0 to 2 with
  // reverse, so 5 shows entry 2 with the box ticked. The unknown 9 falls back to entry 0 without
  // reverse.
  for (const Case& c : {Case{0, 0, false}, Case{2, 2, false}, Case{3, 0, true}, Case{5, 2, true}, Case{9, 0, false}}) {
    auto dlg = Open(0, 1, DefaultVariableBytes(), c.format);
    EXPECT_EQ(dlg->Selection(1702), c.shown);
    EXPECT_EQ(dlg->Checked(1704), c.reverse);
  }
}

}  // namespace
}  // namespace blxtest

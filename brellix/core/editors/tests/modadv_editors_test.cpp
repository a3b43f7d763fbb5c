// The item editor, the conversion dialog and the communication-status
// dialog of Modbus-advanced sets.
#include "brellix/core/editors/modadv_editors.h"

#include "brellix/core/editors/editor_picks.h"
#include "support/editor_fixture.h"

namespace blxtest {
namespace {

using namespace blx::editors;
using blx::editors::ItemTexts;  // not the project's item texts
using Strings = std::vector<std::string>;

// Opens the item editor on a project's parts. A test calls NewProject first, because Open reads
// through project, and then checks controls by number.
class ModAdvEditors : public EditorFixture {
 protected:
  std::unique_ptr<CFormCOMRWDlg> Open(int table, ItemTexts texts, int model = 0, std::uint32_t firmware = 0) {
    auto dlg = std::make_unique<CFormCOMRWDlg>(PartsFor<CFormCOMRWDlg>(project->Parts()));
    dlg->m_nTableKind = table;
    // The item kind follows from the table, 0 for bit tables and 1 for word tables, so a test
    // can't open a mismatched pair.
    dlg->m_nItemKind = IsBitTable(table) ? 0 : 1;
    dlg->m_nModel = static_cast<std::uint16_t>(model);
    dlg->m_nFirmware = firmware;
    dlg->m_texts = texts;
    // The table, model, firmware and texts are set before this call because the dialog fills its
    // controls from them here.
    dlg->OnInitDialog();
    return dlg;
  }
  static ItemTexts Texts(int device, int dataType, const std::string& slave = "", const std::string& master = "") {
    ItemTexts t;
    t.device = device, t.dataType = dataType, t.slave = slave, t.master = master;
    // Slave ID and length start at "1", which the range rules accept, so a test can vary the other
    // texts without tripping those two checks.
    t.slaveId = "1", t.length = "1";
    return t;
  }
};

TEST_F(ModAdvEditors, ConversionControlsOnlyForReadWord) {
  NewProject(0);
  for (int table : {0, 1, 2, 3}) {
    auto dlg = Open(table, Texts(0, 0));
    EXPECT_EQ(dlg->IsShown(1867), table == kReadWord) << table;
    EXPECT_EQ(dlg->IsShown(1866), table == kReadWord) << table;
  }
  ItemTexts t = Texts(0, 0);
  // With the four low bits set the format reads S32-BWS. The same texts opened for a Read Bit
  // table show the M prefix instead of D.
  t.conversion = 0x0F;
  EXPECT_EQ(Open(kReadWord, t)->Text(1866), "S32-BWS");
  EXPECT_EQ(Open(kReadWord, t)->Text(1873), "D");
  EXPECT_EQ(Open(kReadBit, t)->Text(1873), "M");
}

TEST_F(ModAdvEditors, DataTypesByDeviceAndFirmware) {
  NewProject(0);
  // For series 0 and model 0 the third data type appears from firmware 0x104 on; 0x103 is the last
  // value tested without it.
  EXPECT_EQ(Open(kReadBit, Texts(0, 0), 0, 0x103)->Choices(1879), (Strings{"(0x01) Read Coils", "MODBUS 6 Digit"}));
  EXPECT_EQ(Open(kReadBit, Texts(0, 0), 0, 0x104)->Choices(1879),
            (Strings{"(0x01) Read Coils", "MODBUS 6 Digit", "(0x02) Read Discrete Inputs"}));
  NewProject(1);
  auto dlg = Open(kWriteBit, Texts(7, 0, "0000"));
  EXPECT_EQ(dlg->Choices(1868).size(), 9u);
  EXPECT_EQ(dlg->Choices(1879), (Strings{"M"}));
  // Selecting device 3 brings M and Y. A write table gets no X, and the data type selection goes
  // back to the first entry.
  dlg->Select(1868, 3);
  dlg->OnSelchangeDeviceType();
  EXPECT_EQ(dlg->Choices(1879), (Strings{"M", "Y"}));
  EXPECT_EQ(dlg->Selection(1879), 0);
  EXPECT_EQ(dlg->Text(1869), "0000");
  dlg->Select(1868, 0);
  dlg->OnSelchangeDeviceType();
  EXPECT_EQ(dlg->SelectedText(1879), "(0x05) Write Single Coil, (0x0F) Write Multiple Coils");
  EXPECT_EQ(dlg->Text(1869), "0000");
  EXPECT_TRUE(dlg->FieldLimit(1869).hex);
  // Going from the hexadecimal form to six digits replaces the slave text with "000001", since
  // addresses in this form count from 1, and widens the field to 6 characters.
  dlg->Select(1879, 1);
  dlg->OnSelchangeDataType();
  EXPECT_EQ(dlg->Text(1869), "000001");
  EXPECT_EQ(dlg->FieldLimit(1869).chars, 6);
  EXPECT_EQ(dlg->Text(1880), "OrunelCPU7XX Series");
  EXPECT_EQ(dlg->Text(1862), "0000");
}

TEST_F(ModAdvEditors, SixDigitPresetAndMasks) {
  NewProject(1);
  // Area digit 4 and zero-based slave address 0 give "400001": the digit, then the address plus 1
  // in five places. Master address 100 becomes "00100" because word rows of series 1 take five
  // places.
  const ItemTexts t = ItemToTexts(1, kReadWord, blx::ModAdvItem{0, 1, 1, 4, 0, 100, 0}, {2, 0}, "");
  auto dlg = Open(kReadWord, t);
  EXPECT_EQ(dlg->Text(1869), "400001");
  EXPECT_EQ(dlg->FieldLimit(1869).chars, 6);
  EXPECT_FALSE(dlg->FieldLimit(1869).hex);
  EXPECT_EQ(dlg->Text(1862), "00100");
  EXPECT_EQ(dlg->FieldLimit(1862).chars, 5);
  // Device 8's D registers take five places.
  auto wide = Open(kReadWord, Texts(8, 0));
  EXPECT_EQ(wide->Text(1869), "00000");
  EXPECT_EQ(wide->FieldLimit(1869).chars, 5);
}

TEST_F(ModAdvEditors, OkAppliesTheRangeRules) {
  NewProject(0);
  project->Parts().records.comm[blx::kKestoModelGroup] = 0;
  auto dlg = Open(kReadBit, Texts(0, 0, "0000", "4095"));
  // A length of 2 from 4095 would end at 4096, one past the last bit. OnOK refuses, puts "0000" in
  // the master field and focuses it, so the second OnOK passes with the replaced text.
  dlg->SetText(1870, "2");
  // The result is dropped on purpose, so that the next comparison holds only what OnOK reports.
  TakeMessages();
  EXPECT_FALSE(dlg->OnOK());
  EXPECT_EQ(TakeMessages(), Strings{"message 71 4095"});
  EXPECT_EQ(dlg->Text(1862), "0000");
  EXPECT_EQ(dlg->FocusedField(), 1862);
  EXPECT_TRUE(dlg->OnOK());
  EXPECT_EQ(dlg->m_texts.length, "2");
  EXPECT_EQ(dlg->m_texts.master, "0000");
}

TEST_F(ModAdvEditors, ConversionButtonTakesTheDialogsFlags) {
  NewProject(0);
  auto dlg = Open(kReadWord, Texts(0, 0));
  // Stands in for the user's run of the conversion dialog. The editor takes over the dialog's
  // flags only when this returns true.
  dlg->runFormat = [](CFormCOMFormatDlg& f) {
    f.OnInitDialog();
    // Double Word comes first because box 2157 is disabled without it. The two boxes give 0x02 and
    // 0x20, together 0x22.
    f.SetChecked(2153, true);
    f.OnClicked(2153);
    f.SetChecked(2157, true);
    f.OnClicked(2157);
    return f.OnOK();
  };
  dlg->OnConversionFormat();
  EXPECT_EQ(dlg->m_texts.conversion, 0x22);
  EXPECT_EQ(dlg->Text(1866), "U32F-");
  // Returning false acts as a cancel, and the flags stay at 0x22.
  dlg->runFormat = [](CFormCOMFormatDlg&) { return false; };
  dlg->OnConversionFormat();
  EXPECT_EQ(dlg->m_texts.conversion, 0x22);
}

TEST(ModAdvFormat, WordAndExclusiveRules) {
  CFormCOMFormatDlg word;
  // Bit 0x20 needs bit 0x02. Without it OnInitDialog leaves box 2157 clear and disabled, and the
  // dialog shows its defaults 2150 and 2152.
  word.m_nFlags = 0x20;  // High Word * 1000 without Double Word
  word.OnInitDialog();
  EXPECT_FALSE(word.Checked(2157));
  EXPECT_FALSE(word.IsEnabled(2157));
  EXPECT_TRUE(word.Checked(2150) && word.Checked(2152));
  CFormCOMFormatDlg dw;
  dw.m_nFlags = 0x42;  // Double Word, High Word * 10000
  dw.OnInitDialog();
  EXPECT_TRUE(dw.Checked(2158) && dw.IsEnabled(2158));
  // Boxes 2156, 2157 and 2158 exclude one another: checking 2156 clears 2158, and checking 2157
  // then clears 2156. SetChecked only sets the box; OnClicked applies the rule.
  dw.SetChecked(2156, true);
  dw.OnClicked(2156);
  EXPECT_FALSE(dw.Checked(2158));
  dw.SetChecked(2157, true);
  dw.OnClicked(2157);
  EXPECT_FALSE(dw.Checked(2156));
  dw.SetChecked(2151, true);
  dw.OnClicked(2151);
  EXPECT_FALSE(dw.Checked(2150));
  // Going back to a single word clears the multiplier and disables its boxes, so 0x02 and the
  // multiplier bits drop out. Only 0x01, from box 2151, is left in the result.
  dw.SetChecked(2152, true);
  dw.OnClicked(2152);
  EXPECT_FALSE(dw.Checked(2157));
  EXPECT_FALSE(dw.IsEnabled(2158));
  ASSERT_TRUE(dw.OnOK());
  EXPECT_EQ(dw.m_nFlags, 0x01);
}

TEST_F(ModAdvEditors, StatusBlockLimits) {
  struct Case {
    int series;
    std::string start, end, message, after;
  };
  // The block spans 16 registers, so the end is the start plus 15: 500 gives "0515". Series 0
  // needs the end within 9999, which makes 9984 the last start. In series 1 the limit of 32767
  // applies to the start itself, so an end of 32782 passes. A refused start is replaced by the
  // limit.
  const Case cases[] = {{0, "500", "0515", "", "500"},          {0, "9984", "9999", "", "9984"},
                        {0, "9985", "10000", "message 44 9984", "9984"},
                        {1, "32767", "32782", "", "32767"},      {1, "40000", "40015", "message 44 32767", "32767"},
                        {2, "60000", "60015", "", "60000"}};
  for (const Case& c : cases) {
    NewProject(c.series);
    CFormCOMStatusDlg dlg(PartsFor<CFormCOMStatusDlg>(project->Parts()));
    // The start is set before OnInitDialog, which works out the end text from it.
    dlg.SetText(1871, c.start);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.Text(1877), c.end);
    TakeMessages();
    EXPECT_EQ(dlg.OnOK(), c.message.empty()) << c.start;
    EXPECT_EQ(TakeMessages(), c.message.empty() ? Strings{} : Strings{c.message});
    EXPECT_EQ(dlg.StartText(), c.after);
  }
}

}  // namespace
}  // namespace blxtest

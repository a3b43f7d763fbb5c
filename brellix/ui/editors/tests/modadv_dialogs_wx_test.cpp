// "Parameter Edit", "Conversion Format" and "Communication Status" on the
// screen: controls by id follow the editors; a picture of each.
#include "brellix/ui/editors/modadv_dialogs.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "brellix/core/editors/editor_picks.h"
#include "support/editor_fixture.h"
#include "support/wx_test_app.h"

namespace blxtest {
namespace {

using namespace blx::editors;

// Checks three small dialogs against the editors behind them: the texts and flags an editor starts
// with have to show in the controls, and OK has to bring the controls' state back. An editor gets
// its input first, then OnInitDialog, then its window. Controls are looked up by id and class, and
// null comes back if either does not match.
template <typename T>
T* Control(wxWindow* dialog, int id) {
  return dynamic_cast<T*>(dialog->FindWindow(id));
}

class ModAdvDialogs : public EditorFixture {};

TEST_F(ModAdvDialogs, ParameterEditOfAReadWordRow) {
  qrv::test::EnsureWxApp();
  NewProject(1);
  CFormCOMRWDlg editor(PartsFor<CFormCOMRWDlg>(project->Parts()));
  editor.m_nTableKind = kReadWord;
  editor.m_nItemKind = 1;
  // The editor works on texts, so the item is turned into them before OnInitDialog, which needs
  // the table and item kinds set as well.
  editor.m_texts = ItemToTexts(1, kReadWord, blx::ModAdvItem{0x0F, 2, 3, 4, 0, 100, 0}, {2, 0}, "Flow");
  editor.OnInitDialog();
  ASSERT_EQ(editor.Text(1869), "400001");
  auto* dlg = new blxui::CFormCOMRWDialog(nullptr, editor, 1252);
  // The same text is checked after each stage: OnInitDialog, the window's construction and Show.
  // Filling a text control can send events back to the editor, and the stage that fails tells
  // where the value was lost.
  EXPECT_EQ(editor.Text(1869), "400001");
  EXPECT_EQ(Control<wxTextCtrl>(dlg, 1869)->GetValue(), "400001");
  dlg->Show();
  qrv::test::Pump(100);
  EXPECT_EQ(dlg->GetTitle(), "Parameter Edit");
  EXPECT_EQ(Control<wxTextCtrl>(dlg, 1869)->GetValue(), "400001");
  // The number 100 is padded with zeros to five digits.
  EXPECT_EQ(Control<wxTextCtrl>(dlg, 1862)->GetValue(), "00100");
  EXPECT_EQ(Control<wxStaticText>(dlg, 1866)->GetLabel(), "S32-BWS");
  EXPECT_TRUE(dlg->FindWindow(1867)->IsShown());
  EXPECT_EQ(Control<wxChoice>(dlg, 1868)->GetCount(), 9u);
  qrv::test::SaveScreenshot(dlg, "brellix_parameter_edit");
  dlg->PressOk();
  EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
  EXPECT_EQ(editor.m_texts.description, "Flow");
  dlg->Destroy();
  qrv::test::Pump();
}

TEST_F(ModAdvDialogs, ConversionFormatAndCommunicationStatus) {
  qrv::test::EnsureWxApp();
  NewProject(0);
  CFormCOMFormatDlg format;
  // 0x22 is 0x02, the radio button 2153, plus 0x20, the box 2157. Ticking 2156 below clears 0x20
  // and sets 0x10, so OK gives 0x12.
  format.m_nFlags = 0x22;
  format.OnInitDialog();
  auto* dlg = new blxui::CFormCOMFormatDialog(nullptr, format, 1252);
  dlg->Show();
  qrv::test::Pump(100);
  EXPECT_TRUE(Control<wxRadioButton>(dlg, 2153)->GetValue());
  EXPECT_TRUE(Control<wxCheckBox>(dlg, 2157)->GetValue());
  qrv::test::SaveScreenshot(dlg, "brellix_conversion_format");
  Control<wxCheckBox>(dlg, 2156)->SetValue(true);
  // SetValue on a check box sends no event; this one lets the dialog untick 2157, since the two
  // boxes exclude each other.
  wxCommandEvent click(wxEVT_CHECKBOX, 2156);
  click.SetEventObject(dlg->FindWindow(2156));
  dlg->FindWindow(2156)->GetEventHandler()->ProcessEvent(click);
  EXPECT_FALSE(Control<wxCheckBox>(dlg, 2157)->GetValue());
  dlg->PressOk();
  EXPECT_EQ(format.m_nFlags, 0x12);
  dlg->Destroy();

  CFormCOMStatusDlg status(PartsFor<CFormCOMStatusDlg>(project->Parts()));
  status.SetText(1871, "500");
  status.OnInitDialog();
  auto* box = new blxui::CFormCOMStatusDialog(nullptr, status, 1252);
  box->Show();
  qrv::test::Pump(100);
  // The end is the start plus 15, padded to four digits: 500 gives "0515".
  EXPECT_EQ(Control<wxTextCtrl>(box, 1877)->GetValue(), "0515");
  qrv::test::SaveScreenshot(box, "brellix_communication_status");
  Control<wxTextCtrl>(box, 1871)->ChangeValue("9985");
  box->PressOk();
  // 9984 is the highest start whose end still has four digits, 9984 + 15 = 9999. OK puts it in
  // place of 9985 and reports it.
  EXPECT_EQ(notifier.log, std::vector<std::string>{"message 44 9984"});
  EXPECT_EQ(Control<wxTextCtrl>(box, 1871)->GetValue(), "9984");
  box->Destroy();
  qrv::test::Pump();
}

}  // namespace
}  // namespace blxtest

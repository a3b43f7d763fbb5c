// "Packet Edit" and the segment dialogs on the screen: controls by id, the
// segment list on XList, Escape kept, a picture of each; a name pasted over
// the selected one keeps what fits.
#include "brellix/ui/editors/packet_dialogs.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>

#include "brellix/core/editors/editor_picks.h"
#include "brellix/ui/views/xlist.h"
#include "common/ui/box_owner.h"
#include "support/editor_fixture.h"
#include "support/modal_box_catcher.h"
#include "support/wx_test_app.h"

namespace blxtest {
namespace {

using namespace blx::editors;
using blxui::FormDialog;

template <typename T>
T* Control(wxWindow* dialog, int id) {
  return dynamic_cast<T*>(dialog->FindWindow(id));
}

void Press(wxWindow* dialog, int id) {
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(dialog);
  dialog->GetEventHandler()->ProcessEvent(event);
}

// Answers the segment dialogs by showing each, taking its picture and
// pressing OK after the test's changes.
struct PicturedSegments : SegmentDialogs {
  std::function<void(FormDialog&)> change;
  template <typename Dialog, typename Editor>
  bool Run(Editor& editor, const char* picture) {
    editor.OnInitDialog();
    auto* dialog = new Dialog(nullptr, editor, 1252);
    dialog->Show();
    qrv::test::Pump(50);
    qrv::test::SaveScreenshot(dialog, picture);
    if (change) change(*dialog);
    dialog->PressOk();
    const bool ok = dialog->GetReturnCode() == wxID_OK;
    dialog->Destroy();
    qrv::test::Pump();
    return ok;
  }
  bool Constant(CPktMsgEditDlg& d) override { return Run<blxui::CPktMsgEditDialog>(d, "brellix_segment_constant"); }
  bool Length(CPktMsgLenDlg& d) override { return Run<blxui::CPktMsgLenDialog>(d, "brellix_segment_length"); }
  bool Checksum(CPktMsgChkDlg& d) override { return Run<blxui::CPktMsgChkDialog>(d, "brellix_segment_checksum"); }
  bool Variable(CPktMsgVarEditDlg& d) override {
    return Run<blxui::CPktMsgVarEditDialog>(d, "brellix_segment_variable");
  }
};

class PacketDialogs : public EditorFixture {
 protected:
  // "Packet Edit" shown on the first packet of kind 1 in a new group, its
  // segment dialogs answered by segments; nullptr when the editor refused.
  blxui::CPktParamDialog* ShowPacketEdit() {
    qrv::test::EnsureWxApp();
    MakeGroup(0, 1, 0);
    m_editor = std::make_unique<CPktParamDlg>(PartsFor<CPktParamDlg>(project->Parts()), segments);
    m_editor->m_nPacketKind = 1;
    m_editor->m_nPacketIndex = 0;
    if (!m_editor->OnInitDialog()) return nullptr;
    auto* dlg = new blxui::CPktParamDialog(nullptr, *m_editor, 1252);
    dlg->Show();
    qrv::test::Pump(100);
    return dlg;
  }

  PicturedSegments segments;
  std::unique_ptr<CPktParamDlg> m_editor;
};

TEST_F(PacketDialogs, PacketEditWithItsSegments) {
  auto* dlg = ShowPacketEdit();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->GetTitle(), "Packet Edit");
  auto* list = Control<blxui::XList>(dlg, 1652);
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(Control<wxButton>(dlg, 1660)->IsEnabled());

  segments.change = [](FormDialog& d) { Control<wxTextCtrl>(&d, CPktMsgEditDlg::kValue)->ChangeValue("0D0A"); };
  Press(dlg, 1657);
  segments.change = [](FormDialog& d) { Control<wxTextCtrl>(&d, CPktMsgLenDlg::kValue)->ChangeValue("12"); };
  Press(dlg, 1659);
  segments.change = nullptr;
  Press(dlg, 1661);
  segments.change = [](FormDialog& d) {
    auto* kind = Control<wxChoice>(&d, CPktMsgChkDlg::kClass);
    kind->SetSelection(3);
  };
  Press(dlg, 1660);
  qrv::test::Pump(50);
  EXPECT_EQ(list->GetNumberRows(), 4);
  EXPECT_EQ(Control<wxTextCtrl>(dlg, 1653)->GetValue(),
            "[0D0A] + <Length> + (R(D Register [0]), 1) + <Checksum-CRC-16>");
  EXPECT_FALSE(Control<wxButton>(dlg, 1660)->IsEnabled());
  EXPECT_EQ(Control<wxTextCtrl>(dlg, 1682)->GetValue() + "~" + Control<wxTextCtrl>(dlg, 1683)->GetValue(), "1~3");
  qrv::test::SaveScreenshot(dlg, "brellix_packet_edit");

  // Escape does not close the editor.
  wxKeyEvent escape(wxEVT_CHAR_HOOK);
  escape.m_keyCode = WXK_ESCAPE;
  escape.SetEventObject(dlg);
  dlg->GetEventHandler()->ProcessEvent(escape);
  qrv::test::Pump(50);
  EXPECT_TRUE(dlg->IsShown());
  dlg->PressOk();
  EXPECT_EQ(notifier.log, std::vector<std::string>{});
  EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
  EXPECT_EQ(project->Parts().records.PacketItems(0, 0, 1, 0).Get(3)->Data, (Bytes{1, 3, 0, 0}));
  dlg->Destroy();
  qrv::test::Pump();
}

// A name longer than the packet's 30 characters, pasted over the selected
// name with Ctrl+V: its first 30 go in and OK stores them. The toolkit's
// own limit had refused the paste after the selection was gone, and OK
// stored a packet without a name.
TEST_F(PacketDialogs, ANamePastedOverTheSelectedOneKeepsWhatFits) {
  auto* dlg = ShowPacketEdit();
  ASSERT_NE(dlg, nullptr);
  ASSERT_FALSE(project->Parts().records.Packets(0, 0, 1).Name(0).empty());
  auto* name = Control<wxTextCtrl>(dlg, CPktParamDlg::kName);
  ASSERT_NE(name, nullptr);
  const std::string pasted = "ReadHoldingRegistersOfStationTwelve";  // 35 characters
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->SetData(new wxTextDataObject(pasted));
  wxTheClipboard->Close();
  name->SetFocus();
  qrv::test::Pump(50);
  name->SelectAll();
  wxUIActionSimulator().Char('v', wxMOD_CONTROL);
  qrv::test::Pump(300);
  EXPECT_EQ(name->GetValue(), pasted.substr(0, 30));
  dlg->PressOk();
  EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
  EXPECT_EQ(project->Parts().records.Packets(0, 0, 1).Name(0), pasted.substr(0, 30));
  dlg->Destroy();
  qrv::test::Pump();
}

// A choice that shows more controls (a constant's Code format shows the
// control characters and Add and Del) grows the form as far as they need:
// its buttons keep their height inside it, and a click on OK closes it.
TEST_F(PacketDialogs, AChoiceThatShowsControlsKeepsOkInsideTheForm) {
  qrv::test::EnsureWxApp();
  NewProject(blx::kKesto);
  CPktMsgEditDlg editor(PartsFor<CPktMsgEditDlg>(project->Parts()));
  editor.m_nFormat = 2;  // ASCII: the Code row hidden
  editor.m_bytes = {'Q'};
  editor.OnInitDialog();
  auto* dialog = new blxui::CPktMsgEditDialog(nullptr, editor, 1252);
  dialog->Show();
  dialog->Raise();
  qrv::test::Pump(100);
  auto* format = Control<wxChoice>(dialog, CPktMsgEditDlg::kFormat);
  ASSERT_NE(format, nullptr);
  format->SetSelection(2);  // "Code"
  wxCommandEvent chosen(wxEVT_CHOICE, CPktMsgEditDlg::kFormat);
  chosen.SetEventObject(format);
  chosen.SetInt(2);
  format->GetEventHandler()->ProcessEvent(chosen);
  qrv::test::Pump(200);
  ASSERT_TRUE(dialog->FindWindow(CPktMsgEditDlg::kAdd)->IsShown());
  qrv::test::SaveScreenshot(dialog, "brellix_segment_constant_code");
  const wxSize inside = dialog->GetClientSize();
  for (int id : {static_cast<int>(CPktMsgEditDlg::kAdd), static_cast<int>(CPktMsgEditDlg::kDel), static_cast<int>(wxID_OK),
                 static_cast<int>(wxID_CANCEL)}) {
    const wxRect at = dialog->FindWindow(id)->GetRect();
    EXPECT_GT(at.GetHeight(), 0) << id;
    EXPECT_LT(at.GetBottom(), inside.y) << id << " below the form's " << inside.y;
    EXPECT_LT(at.GetRight(), inside.x) << id << " right of the form's " << inside.x;
  }
  wxWindow* ok = dialog->FindWindow(wxID_OK);
  wxUIActionSimulator mouse;
  mouse.MouseMove(ok->ClientToScreen(wxPoint(ok->GetClientSize().x / 2, ok->GetClientSize().y / 2)));
  qrv::test::Pump(100);
  mouse.MouseClick();
  qrv::test::Pump(500);
  EXPECT_FALSE(dialog->IsShown()) << "a click on OK left the form up";
  dialog->Destroy();
  qrv::test::Pump();
}

// "Message Variable" of an Orunel packet on the screen, its refusals real
// boxes: each comes to the front as the program's do, takes the focus and
// is answered by OK a moment later, as a user reads it.
class MessageVariableKeys : public EditorFixture {
 protected:
  void SetUp() override {
    qrv::test::EnsureWxApp();
    qrv::RaiseModalDialogsWhenShown();
    NewProject(blx::kOrunel);
    notifier.onMessage = [](int) {
      wxTimer answer;
      answer.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        for (wxWindow* top : wxTopLevelWindows)
          if (auto* box = dynamic_cast<wxMessageDialogBase*>(top); box && box->IsModal()) box->EndModal(wxID_OK);
      });
      answer.StartOnce(400);
      qrv::ShowMessageBox("refused", "Brellix", wxOK);
    };
    m_editor = std::make_unique<CPktMsgVarEditDlg>(PartsFor<CPktMsgVarEditDlg>(project->Parts()));
    m_editor->m_nSeries = blx::kOrunel;
    m_editor->m_nPacketKind = 1;
    m_editor->m_bytes = {2, 0, 100, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 4};
    m_editor->OnInitDialog();
    m_dialog = new blxui::CPktMsgVarEditDialog(nullptr, *m_editor, 1252);
  }
  void TearDown() override {
    if (m_dialog) m_dialog->Destroy();
    qrv::test::Pump();
    EditorFixture::TearDown();
  }
  void Show() {
    m_dialog->Show();
    m_dialog->Raise();
    qrv::test::Pump(200);
  }
  // The register number typed by keys over the field's text, then key.
  void TypeRegister(const std::string& text, int key) {
    auto* field = Control<wxTextCtrl>(m_dialog, CPktMsgVarEditDlg::kVarNumber);
    field->SetFocus();
    qrv::test::Pump(100);
    field->SelectAll();
    wxUIActionSimulator keys;
    keys.Text(text.c_str());
    qrv::test::Pump(100);
    keys.Char(key);
    qrv::test::Pump(1500);  // the boxes come and are answered
  }

  std::unique_ptr<CPktMsgVarEditDlg> m_editor;
  blxui::CPktMsgVarEditDialog* m_dialog = nullptr;
};

// A number above the series' limit, left by Tab: one box, and the field
// holds the limit, which its check takes.
TEST_F(MessageVariableKeys, ARefusedRegisterLeftByTabIsToldOnce) {
  Show();
  TypeRegister("65535", WXK_TAB);
  EXPECT_EQ(notifier.log, std::vector<std::string>{"message 12 32767"});
  EXPECT_EQ(Control<wxTextCtrl>(m_dialog, CPktMsgVarEditDlg::kVarNumber)->GetValue(), "32767");
}

// Escape leaves the dialog without a check: the refused text it held
// brings no box, neither as the dialog goes nor after. (The field's leave
// was checked as the dialog went, and its box came after Cancel.)
TEST_F(MessageVariableKeys, EscapeChecksNothing) {
  m_dialog->CallAfter([this] {
    m_dialog->Raise();
    qrv::test::Pump(200);
    TypeRegister("65535", WXK_ESCAPE);
  });
  EXPECT_EQ(m_dialog->ShowModal(), wxID_CANCEL);
  qrv::test::Pump(1000);
  EXPECT_EQ(notifier.log, std::vector<std::string>{});
}

// Return in a field presses the dialog's default button, OK: a refused
// number is told once and the dialog stays; a number the check takes ends
// it with OK.
TEST_F(MessageVariableKeys, ReturnPressesOk) {
  // The box comes inside the key's own handling: answered from its loop.
  qrv::test::ModalBoxCatcher boxes;
  Show();
  TypeRegister("65535", WXK_RETURN);
  EXPECT_TRUE(m_dialog->IsShown());
  EXPECT_EQ(notifier.log, std::vector<std::string>{"message 12 32767"});
  TypeRegister("100", WXK_RETURN);
  EXPECT_FALSE(m_dialog->IsShown());
  EXPECT_EQ(m_dialog->GetReturnCode(), wxID_OK);
  EXPECT_EQ(notifier.log, std::vector<std::string>{"message 12 32767"});
}

// An emptied Constant (Delete over its selected text), then left by Tab
// or by the arrow that moves to the control below: each time the box says
// why (the constant runs from 1 to 200) and the field gets back the stored
// length 4. A click on the dialog's bare corner leaves nothing: no box,
// and the field keeps what was typed.
TEST_F(MessageVariableKeys, AnEmptiedConstantIsRefusedWithABoxWhereverItIsLeft) {
  Show();
  const struct {
    const char* how;
    std::function<void(wxUIActionSimulator&)> leave;
    std::vector<std::string> boxes;
    const char* shown;
  } cases[] = {
      {"tab", [](wxUIActionSimulator& keys) { keys.Char(WXK_TAB); }, {"message 39 200"}, "4"},
      {"down", [](wxUIActionSimulator& keys) { keys.Char(WXK_DOWN); }, {"message 39 200"}, "4"},
      {"corner click",
       [this](wxUIActionSimulator& keys) {
         keys.MouseMove(m_dialog->ClientToScreen(wxPoint(2, 2)));
         keys.MouseClick();
       },
       {},
       ""},
  };
  auto* field = Control<wxTextCtrl>(m_dialog, CPktMsgVarEditDlg::kConstant);
  ASSERT_NE(field, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    field->ChangeValue("4");
    notifier.log.clear();
    field->SetFocus();
    qrv::test::Pump(100);
    field->SelectAll();
    wxUIActionSimulator keys;
    keys.Char(WXK_DELETE);
    qrv::test::Pump(100);
    ASSERT_EQ(field->GetValue(), "");
    c.leave(keys);
    qrv::test::Pump(1500);  // the box comes and is answered
    EXPECT_EQ(notifier.log, c.boxes);
    EXPECT_EQ(field->GetValue(), c.shown);
    EXPECT_TRUE(m_dialog->IsShown());
  }
}

// Keys typed over the Constant's selected "4": a letter or blank the field
// refuses leaves the text and its selection as they were, so the next digit
// still replaces it. (GTK took the selection away before the letter was
// refused: the field was left empty, and Return then met a refusal box and
// put the stored length back.) Return then takes what shows, without a box.
TEST_F(MessageVariableKeys, RefusedKeysOverTheSelectedConstantLeaveItThere) {
  const struct {
    const char* keys;
    const char* shown;
    std::vector<std::uint8_t> length;  // the constant's two bytes once OK took it
  } cases[] = {
      {"a b", "4", {0x00, 0x04}},
      {"x9", "9", {0x00, 0x09}},
      {"12", "12", {0x00, 0x0C}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    auto* field = Control<wxTextCtrl>(m_dialog, CPktMsgVarEditDlg::kConstant);
    ASSERT_NE(field, nullptr);
    field->ChangeValue("4");
    notifier.log.clear();
    Show();
    qrv::test::TypeKeysOver(*field, c.keys);
    EXPECT_EQ(field->GetValue(), c.shown);
    wxUIActionSimulator().Char(WXK_RETURN);
    qrv::test::Pump(1500);
    EXPECT_EQ(notifier.log, std::vector<std::string>{});
    EXPECT_FALSE(m_dialog->IsShown());
    EXPECT_EQ(m_dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(std::vector<std::uint8_t>(m_editor->m_bytes.begin() + 12, m_editor->m_bytes.end()), c.length);
  }
}

// Pastes over the second digit of the Constant "45": one holding a letter
// or blank is refused whole and the text and its selection stay (GTK had
// pasted it as it was); one of digits replaces the selection.
TEST_F(MessageVariableKeys, RefusedPastesOverPartOfTheConstantLeaveIt) {
  const struct {
    const char* pasted;
    const char* shown;
  } cases[] = {{"x", "45"}, {"1a", "45"}, {" 2", "45"}, {"7", "47"}};
  Show();
  auto* field = Control<wxTextCtrl>(m_dialog, CPktMsgVarEditDlg::kConstant);
  ASSERT_NE(field, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pasted);
    field->ChangeValue("45");
    qrv::test::PasteOver(*field, c.pasted, 1, 2);
    EXPECT_EQ(field->GetValue().utf8_string(), c.shown);
  }
  EXPECT_EQ(notifier.log, std::vector<std::string>{});
}

}  // namespace
}  // namespace blxtest

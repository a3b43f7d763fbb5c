// "Command Edit" and "Group Edit" on the screen: the controls by id follow
// the editor, OK goes through its checks; a picture of each.
#include "brellix/ui/editors/command_dialogs.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include "brellix/core/editors/editor_picks.h"
#include "support/editor_fixture.h"
#include "support/wx_test_app.h"

namespace blxtest {
namespace {

using blx::editors::CCmdParamDlg;
using blx::editors::CGroupParamDlg;

// Opens the command and group editors over a test project and works them through hand-made events,
// since selecting an entry from code does not notify a dialog. The helpers find a control by id
// and send its event; the tests then compare the controls, the notifier's log and the stored
// command. The point they share is that a refused OK reports one message, corrects the field and
// leaves the dialog usable.
class CommandDialogs : public EditorFixture {};

// The result is null when the dialog has no control of that id or when it is of another class than
// T.
template <typename T>
T* Control(wxWindow* dialog, int id) {
  return dynamic_cast<T*>(dialog->FindWindow(id));
}

void Choose(wxWindow* dialog, int id, int entry) {
  auto* choice = Control<wxChoice>(dialog, id);
  // ASSERT_NE leaves only this helper, not the test that called it; the test is marked failed but
  // runs on.
  ASSERT_NE(choice, nullptr);
  choice->SetSelection(entry);
  wxCommandEvent event(wxEVT_CHOICE, id);
  event.SetInt(entry);
  event.SetEventObject(choice);
  choice->GetEventHandler()->ProcessEvent(event);
}

// The event goes straight to the dialog's handler, so the checks behind OK run before this
// returns.
void PressOk(wxWindow* dialog) {
  wxCommandEvent event(wxEVT_BUTTON, wxID_OK);
  event.SetEventObject(dialog);
  dialog->GetEventHandler()->ProcessEvent(event);
}

TEST_F(CommandDialogs, CommandEditFollowsTheEditor) {
  qrv::test::EnsureWxApp();
  MakeGroup(3, 2, 1);
  // Packet numbers count from 1 here: SendPacket 2 is shown as "TX Packet2". The success action 1
  // makes its goto field 1610 visible with the 3, while 1612 stays hidden.
  Cmd(0).CmdType = 2, Cmd(0).SendPacket = 2, Cmd(0).RecvPacket = 1, Cmd(0).SuccessAction = 1, Cmd(0).SuccessGoto = 3;
  CCmdParamDlg editor(PartsFor<CCmdParamDlg>(project->Parts()));
  editor.m_nGroupListIndex = 0, editor.m_nGroupIndex = 0, editor.m_nCmdIndex = 0;
  ASSERT_TRUE(editor.OnInitDialog());
  auto* dlg = new blxui::CCmdParamDialog(nullptr, editor, 1252);
  dlg->Show();
  qrv::test::Pump(100);
  EXPECT_EQ(dlg->GetTitle(), "Command Edit");
  EXPECT_EQ(Control<wxTextCtrl>(dlg, 1600)->GetValue(), "1");
  EXPECT_FALSE(Control<wxTextCtrl>(dlg, 1600)->IsEnabled());
  EXPECT_EQ(Control<wxChoice>(dlg, 1605)->GetStringSelection(), "TX Packet2");
  EXPECT_TRUE(Control<wxTextCtrl>(dlg, 1610)->IsShown());
  EXPECT_EQ(Control<wxTextCtrl>(dlg, 1610)->GetValue(), "3");
  EXPECT_FALSE(Control<wxTextCtrl>(dlg, 1612)->IsShown());
  qrv::test::SaveScreenshot(dlg, "brellix_command_edit");

  // Send: the receive list and retry go off, the numbers are reset.
  Choose(dlg, 1601, 0);
  EXPECT_FALSE(Control<wxChoice>(dlg, 1607)->IsEnabled());
  EXPECT_FALSE(Control<wxTextCtrl>(dlg, 1602)->IsEnabled());
  EXPECT_EQ(Control<wxTextCtrl>(dlg, 1614)->GetValue(), "50");
  // A refused OK keeps the dialog and the command.
  Control<wxTextCtrl>(dlg, 1613)->ChangeValue("70000");
  PressOk(dlg);
  EXPECT_EQ(notifier.log, std::vector<std::string>{"message 25"});
  // The dialog already shows type 0, but the stored command keeps its 2 until an OK passes the
  // checks.
  EXPECT_EQ(Cmd(0).CmdType, 2);
  EXPECT_EQ(Control<wxTextCtrl>(dlg, 1613)->GetValue(), "0");
  // The refusal set the field back to 0, so the same press now succeeds and stores type 0 with the
  // timeout of 50.
  PressOk(dlg);
  EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
  EXPECT_EQ(Cmd(0).CmdType, 0);
  EXPECT_EQ(Cmd(0).CmdTimeout, 50);
  dlg->Destroy();
  qrv::test::Pump();
}

TEST_F(CommandDialogs, GroupEditRefusesIdZero) {
  qrv::test::EnsureWxApp();
  NewProject(0);
  CGroupParamDlg editor(PartsFor<CGroupParamDlg>(project->Parts()));
  // This editor gets its texts through setters, and OnInitDialog is not called before the window
  // is built.
  editor.SetGroupId("4");
  editor.SetGroupName("Speed");
  auto* dlg = new blxui::CGroupParamDialog(nullptr, editor, 1252);
  dlg->Show();
  qrv::test::Pump(100);
  EXPECT_EQ(dlg->GetTitle(), "Group Edit");
  EXPECT_EQ(Control<wxTextCtrl>(dlg, 1551)->GetValue(), "Speed");
  qrv::test::SaveScreenshot(dlg, "brellix_group_edit");
  Control<wxTextCtrl>(dlg, 1550)->ChangeValue("0");
  PressOk(dlg);
  EXPECT_EQ(notifier.log, std::vector<std::string>{"message 83"});
  // The refused 0 is replaced by 1, not by the 4 the dialog opened with.
  EXPECT_EQ(Control<wxTextCtrl>(dlg, 1550)->GetValue(), "1");
  EXPECT_TRUE(dlg->IsShown());
  dlg->Destroy();
  qrv::test::Pump();
}

}  // namespace
}  // namespace blxtest

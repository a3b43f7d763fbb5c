// "BACnet Object List" and "BACnet Object Edit" on the screen: the rows,
// Delete's state, the coupled lists; a picture of each.
#include "brellix/ui/editors/bacnet_dialogs.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include "brellix/core/editors/editor_picks.h"
#include "brellix/ui/views/xlist.h"
#include "support/editor_fixture.h"
#include "support/wx_test_app.h"

namespace blxtest {
namespace {

using namespace blx::editors;

// Puts three BACnet objects into a real project, then drives two dialogs over that data in turn:
// the list, where a row is selected and deleted, and the row editor, where an object type is
// picked and a bad number is refused. Each window works on a presenter that is loaded by
// OnInitDialog before the window is built and stays on the stack until the window is gone.
class BACnetDialogs : public EditorFixture {};

TEST_F(BACnetDialogs, ObjectListAndRowEditor) {
  qrv::test::EnsureWxApp();
  NewProject(1);
  ASSERT_TRUE(project->Parts().edits.AddBACnet());
  for (int r = 0; r < 3; ++r) ASSERT_TRUE(project->Parts().edits.AddBACnetObject(0));
  auto& row = project->Parts().records.BACnets().Get(0)->rows[0];
  // The list shows ranges worked out from these numbers: 10 objects from 0 read "AV0 - AV9", and
  // at two D registers per object 20 registers from 100 read "D100 - D119".
  row.BlxStart = 0, row.ObjLength = 10, row.PlcStart = 100;
  ASSERT_TRUE(project->Parts().records.SetBACnetObjectDesc(0, 0, "Tank levels"));

  CBACnetObjDlg editor(PartsFor<CBACnetObjDlg>(project->Parts()));
  editor.m_nMapIndex = 0;
  ASSERT_TRUE(editor.OnInitDialog());
  auto* dlg = new blxui::CBACnetObjDialog(nullptr, editor, project->Services().clipboard, 1252);
  dlg->Show();
  qrv::test::Pump(100);
  EXPECT_EQ(dlg->GetTitle(), "BACnet Object List");
  auto* list = dynamic_cast<blxui::XList*>(dlg->FindWindow(2456));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetNumberRows(), 3);
  EXPECT_EQ(list->GetCellValue(0, 1), "AV0 - AV9");
  EXPECT_EQ(list->GetCellValue(0, 3), "D100 - D119");
  EXPECT_FALSE(dlg->FindWindow(2458)->IsEnabled());
  list->SelectShownRows({1});
  qrv::test::Pump(50);
  EXPECT_TRUE(dlg->FindWindow(2458)->IsEnabled());
  qrv::test::SaveScreenshot(dlg, "brellix_bacnet_object_list");
  wxCommandEvent remove(wxEVT_BUTTON, 2458);
  remove.SetEventObject(dlg);
  // ProcessEvent runs the handler before it returns, so no mouse click or focus is needed to reach
  // Delete.
  dlg->GetEventHandler()->ProcessEvent(remove);
  qrv::test::Pump(50);
  EXPECT_EQ(list->GetNumberRows(), 2);
  dlg->Destroy();
  qrv::test::Pump();

  CBACnetParamDlg rowEditor(PartsFor<CBACnetParamDlg>(project->Parts()));
  rowEditor.LoadRow(row, "Tank levels");
  rowEditor.OnInitDialog();
  auto* edit = new blxui::CBACnetParamDialog(nullptr, rowEditor, 1252);
  edit->Show();
  qrv::test::Pump(100);
  EXPECT_EQ(edit->GetTitle(), "BACnet Object Edit");
  EXPECT_EQ(dynamic_cast<wxTextCtrl*>(edit->FindWindow(2455))->GetValue(), "Tank levels");
  qrv::test::SaveScreenshot(edit, "brellix_bacnet_object_edit");
  auto* object = dynamic_cast<wxChoice*>(edit->FindWindow(2450));
  object->SetSelection(1);
  wxCommandEvent choose(wxEVT_CHOICE, 2450);
  // SetSelection sends no event of its own, so the choice event is built by hand; without it the
  // list 2453 would not follow the new object type.
  choose.SetInt(1);
  choose.SetEventObject(object);
  object->GetEventHandler()->ProcessEvent(choose);
  EXPECT_EQ(dynamic_cast<wxChoice*>(edit->FindWindow(2453))->GetStringSelection(), "M");
  // 97 lies above the 95 that the message gives as the upper limit, so OK logs the message and the
  // dialog stays open.
  dynamic_cast<wxTextCtrl*>(edit->FindWindow(2452))->ChangeValue("97");
  edit->PressOk();
  EXPECT_EQ(notifier.log.back(), "message 85 BLX (Address + Length) [0 - 95]");
  EXPECT_TRUE(edit->IsShown());
  edit->Destroy();
  qrv::test::Pump();
}

}  // namespace
}  // namespace blxtest

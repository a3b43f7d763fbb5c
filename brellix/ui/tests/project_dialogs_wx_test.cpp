// The dialogs "Project Information" and "Change PLC Type" on the screen:
// their controls, limits and results, with a picture of each.
#include "brellix/ui/project_dialogs.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include "brellix/core/records.h"
#include "support/wx_test_app.h"

namespace {

using namespace blx;

// Opens the two project dialogs without a modal loop, so the test can find their controls by id,
// change them and read Result() directly. Each dialog is built from a presenter that carries its
// starting values. Destroy() only schedules a shown dialog's deletion, so a Pump() follows to let
// it happen.
TEST(ProjectDialogs, ProjectInformationShowsAndReturnsTheTexts) {
  qrv::test::EnsureWxApp();
  auto* dlg = new blxui::CCreateProjDlg(nullptr, ProjectInfoPresenter("Line 3", "Hall 3 presses"));
  dlg->Show();
  qrv::test::Pump(100);
  EXPECT_EQ(dlg->GetTitle(), "Project Information");
  auto* name = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(1500));
  auto* description = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(1501));
  ASSERT_NE(name, nullptr);
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(name->GetValue(), "Line 3");
  EXPECT_EQ(description->GetValue(), "Hall 3 presses");
  qrv::test::SaveScreenshot(dlg, "brellix_project_information");
  name->ChangeValue("Line 4");
  EXPECT_EQ(dlg->Result().Name(), "Line 4");
  EXPECT_EQ(dlg->Result().Description(), "Hall 3 presses");
  dlg->Destroy();
  qrv::test::Pump();
}

TEST(ProjectDialogs, ChangePlcTypeListsTheFamilysTypes) {
  qrv::test::EnsureWxApp();
  auto* dlg = new blxui::CChangePLCType(nullptr, ChangePlcTypePresenter(kKesto, 0));
  dlg->Show();
  qrv::test::Pump(100);
  EXPECT_EQ(dlg->GetTitle(), "Change PLC Type");
  auto* list = dynamic_cast<wxChoice*>(dlg->FindWindow(10077));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 2u);
  EXPECT_EQ(list->GetString(1), "NZ7/RZ7");
  EXPECT_EQ(list->GetSelection(), 0);
  qrv::test::SaveScreenshot(dlg, "brellix_change_plc_type");
  list->SetSelection(1);
  // SetSelection sends no event, so the test sends the one a user's choice would cause.
  wxCommandEvent choose(wxEVT_CHOICE, 10077);
  choose.SetInt(1);
  list->GetEventHandler()->ProcessEvent(choose);
  // The result is the index in the list: 1 stands for "NZ7/RZ7", the second of two entries.
  EXPECT_EQ(dlg->Result(), 1);
  dlg->Destroy();

  auto* ilkara = new blxui::CChangePLCType(nullptr, ChangePlcTypePresenter(kIlkara, 0));
  // This family has no types to change to, so the list must be there but empty.
  EXPECT_EQ(dynamic_cast<wxChoice*>(ilkara->FindWindow(10077))->GetCount(), 0u);
  ilkara->Destroy();
  qrv::test::Pump();
}

}  // namespace

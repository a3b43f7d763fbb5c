// "Edit" and "BLX Edit" on the screen: the lists by id as the presenters
// fill them, a choice through the window, OK's members and message, and a
// picture of each.
#include "brellix/ui/editors/mod_param_dlg.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include "brellix/core/editors/editor_picks.h"
#include "support/doc_fixture.h"
#include "support/wx_test_app.h"

namespace blxtest {
namespace {

using namespace blx;

// Runs the two parameter windows over presenters whose members the test fills in, and reads the
// same members back after OK. The records and the presenter's members are set before the window is
// built, because the window shows them from the start. PressOk either takes over the fields and
// returns true, or reports a message and returns false, after which the window can be corrected
// and tried again.
class ParamWx : public DocFixture {
 protected:
  // Setting the selection alone sends no event, so the presenter would not hear of the choice
  // without the one processed here. A failed assertion leaves this helper but not the calling
  // test.
  static void Choose(wxWindow* dlg, int id, int index) {
    auto* choice = dynamic_cast<wxChoice*>(dlg->FindWindow(id));
    ASSERT_NE(choice, nullptr);
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, id);
    event.SetInt(index);
    choice->GetEventHandler()->ProcessEvent(event);
  }
};

TEST_F(ParamWx, ItemEditMovesTheSequenceWithItsGroupList) {
  qrv::test::EnsureWxApp();
  auto project = NewProject(kKesto);
  for (const char* name : {"Own", "Free"}) {
    ASSERT_TRUE(project->Parts().edits.AddGroupList());
    ASSERT_TRUE(project->Parts().records.GroupLists().Rename(project->Parts().records.GroupLists().Count() - 1, name));
  }
  // The two lists sit at different slots, so the extension shown later tells which list it was
  // taken from.
  project->Parts().records.GroupLists().Get(0)->Slot = 1;
  project->Parts().records.GroupLists().Get(1)->Slot = 6;
  ASSERT_TRUE(project->Parts().edits.AddSequence());
  ASSERT_TRUE(project->Parts().records.SetSequenceGroupListName(0, "Own"));
  project->Parts().records.Sequences().Get(0)->Slot = 1;
  project->Parts().records.Sequences().Get(0)->Port = 2;
  // The slots were written straight into the records, so the summary is refreshed by hand before
  // the presenter is made from these parts.
  project->Parts().slots.RefreshSlotSummary();
  CModParamDlg presenter(PartsFor<CModParamDlg>(project->Parts()));
  presenter.m_nMode = 1;
  presenter.m_nSequenceIndex = 0;
  presenter.m_nExtension = 1;
  presenter.m_nComPort = 2;
  // The members repeat what the records hold for sequence 0: slot 1, port 2 and the list "Own".
  presenter.m_strGroupListName = "Own";
  presenter.m_strName = "Sequence 1";
  auto* dlg = new blxui::ModParamWindow(nullptr, presenter);
  dlg->Show();
  qrv::test::Pump(100);
  EXPECT_EQ(dlg->GetTitle(), "Edit");
  auto* groups = dynamic_cast<wxChoice*>(dlg->FindWindow(1908));
  ASSERT_NE(groups, nullptr);
  EXPECT_TRUE(groups->IsShown());
  EXPECT_EQ(groups->GetStringSelection(), "Own");
  // The extension cannot be chosen by hand here; it follows the group list. Choosing "Free" below
  // moves it from 1 to 6, the slot of that list.
  EXPECT_FALSE(dlg->FindWindow(1906)->IsEnabled());
  EXPECT_EQ(dynamic_cast<wxChoice*>(dlg->FindWindow(1901))->GetStringSelection(), "2");
  EXPECT_TRUE(qrv::test::SaveScreenshot(dlg, "brellix_item_edit"));
  Choose(dlg, 1908, 1);
  EXPECT_EQ(dynamic_cast<wxChoice*>(dlg->FindWindow(1906))->GetStringSelection(), "6");
  // ChangeValue sends no text event, so OK has to take the new name from the control itself.
  dynamic_cast<wxTextCtrl*>(dlg->FindWindow(1902))->ChangeValue("Renamed");
  ASSERT_TRUE(dlg->PressOk());
  EXPECT_EQ(presenter.m_strName, "Renamed");
  EXPECT_EQ(presenter.m_nExtension, 6);
  EXPECT_EQ(presenter.m_strGroupListName, "Free");
  dlg->Destroy();
  qrv::test::Pump();
}

TEST_F(ParamWx, ModuleSetupChecksTheMappingRows) {
  qrv::test::EnsureWxApp();
  auto project = NewProject(kKesto);
  ASSERT_TRUE(project->Parts().edits.AddModule());
  project->Parts().records.Modules().Get(0)->params.SetWord(kCom1Protocol, 2);
  CBLXParamDlg presenter(PartsFor<CBLXParamDlg>(project->Parts()));
  presenter.m_nModuleIndex = 0;
  presenter.m_nModelIndex = 1;
  presenter.m_wFirmware = 0x0104;
  presenter.m_strName = "BLX-1";
  presenter.m_strAddress = {"100", "0", "0", "0"};
  presenter.m_strQuantity = {"10", "0", "0", "0"};
  presenter.m_strNetwork = "1";
  auto* dlg = new blxui::BlxParamWindow(nullptr, presenter);
  dlg->Show();
  qrv::test::Pump(100);
  EXPECT_EQ(dlg->GetTitle(), "BLX Edit");
  EXPECT_EQ(dynamic_cast<wxChoice*>(dlg->FindWindow(10080))->GetStringSelection(), "KQ-90");
  // The high byte is the number before the point and the low byte the two digits after it: 0x0104
  // shows as "1.04".
  EXPECT_EQ(dynamic_cast<wxChoice*>(dlg->FindWindow(10079))->GetStringSelection(), "1.04");
  EXPECT_TRUE(dlg->FindWindow(1909)->IsEnabled());
  EXPECT_TRUE(dlg->FindWindow(1911)->IsShown());
  EXPECT_FALSE(dlg->FindWindow(1904)->IsShown());
  EXPECT_TRUE(qrv::test::SaveScreenshot(dlg, "brellix_module_setup"));
  // Field 1775 is the quantity of the second mapping row, index 1. The two tries sit on both sides
  // of its limit: 101 is refused with message 59, 100 is accepted.
  dynamic_cast<wxTextCtrl*>(dlg->FindWindow(1775))->ChangeValue("101");
  EXPECT_FALSE(dlg->PressOk());
  // The whole log is compared, so a second message would fail the test as well.
  EXPECT_EQ(notifier.log, std::vector<std::string>{"message 59 I2 => D"});
  dynamic_cast<wxTextCtrl*>(dlg->FindWindow(1775))->ChangeValue("100");
  ASSERT_TRUE(dlg->PressOk());
  EXPECT_EQ(presenter.m_strQuantity[1], "100");
  EXPECT_EQ(presenter.m_wFirmware, 0x0104);
  dlg->Destroy();
  qrv::test::Pump();
}

}  // namespace
}  // namespace blxtest

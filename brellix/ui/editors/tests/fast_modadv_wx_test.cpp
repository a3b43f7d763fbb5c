// "MODBUS Advance" on the screen: controls by id follow the wizard, the
// tab control holds the Read and Write pages of the set, Save and Download
// end it with their results; a picture of each page.
#include "brellix/ui/editors/fast_modadv_dlg.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

#include "brellix/core/editors/editor_picks.h"
#include "brellix/ui/views/xlist.h"
#include "support/editor_fixture.h"
#include "support/wx_test_app.h"

namespace blxtest {
namespace {

using blx::editors::CFastModAdvDlg;

// Drives the wizard's window through its controls and checks both what they show and what ends up
// in the wizard's m_data. Where a window opens, Preset fills m_data first, OnInitDialog loads the
// wizard from it, and the dialog is built over that loaded state. Choose and Press send the events
// by hand, so the handlers have run when the helper returns and the checks can follow at once. The
// wizard lives on the test's stack while the dialog works on it, so the dialog is destroyed and
// the event loop pumped before the test returns.
template <typename T>
T* Control(wxWindow* dialog, int id) {
  // A missing id and a control of another class both give null, so an assertion on the result also
  // checks the control's class.
  return dynamic_cast<T*>(dialog->FindWindow(id));
}

void Choose(wxWindow* dialog, int id, int entry) {
  auto* choice = Control<wxChoice>(dialog, id);
  ASSERT_NE(choice, nullptr) << id;
  // SetSelection on a wxChoice sends no event, so the event a user's choice would cause is built
  // and processed here. It carries the same entry as the control, whichever of the two a handler
  // reads.
  choice->SetSelection(entry);
  wxCommandEvent event(wxEVT_CHOICE, id);
  event.SetInt(entry);
  event.SetEventObject(choice);
  choice->GetEventHandler()->ProcessEvent(event);
}

// The event goes to the dialog itself and carries just the button's id, so the handler is found by
// id without going through a button.
void Press(wxWindow* dialog, int id) {
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(dialog);
  dialog->GetEventHandler()->ProcessEvent(event);
}

class FastModAdvWindow : public EditorFixture {
 protected:
  // The values are zero-based list entries: where nothing replaces them, slaveIdIndex 4 shows "5"
  // and baudIndex 6 shows "57600". The module is the project's last one, so a module has to exist
  // before this call; an empty project would give -1.
  void Preset(CFastModAdvDlg& wizard) {
    wizard.m_data.module = project->Parts().records.Modules().Count() - 1;
    wizard.m_data.itemSet = 0;
    wizard.m_data.slaveIdIndex = 4;
    wizard.m_data.baudIndex = 6;
    wizard.m_data.formatIndex = 10;
    wizard.m_data.physicalIndex = 1;
    wizard.m_data.portIndex = 0;
    wizard.m_data.positionIndex = 0;
    wizard.m_data.slotIndex = 0;
    wizard.m_data.transferModeIndex = 0;
  }
};

TEST_F(FastModAdvWindow, SeriesOneRacksSlotsAndBothPages) {
  qrv::test::EnsureWxApp();
  MakeWizardRacks();
  ASSERT_TRUE(project->Parts().edits.AddModbusAdvanceItem(0, 3));
  CFastModAdvDlg wizard(PartsFor<CFastModAdvDlg>(project->Parts()));
  Preset(wizard);
  ASSERT_TRUE(wizard.OnInitDialog());
  auto* dlg = new blxui::CFastModAdvDialog(nullptr, wizard, project->Services().clipboard, 1252);
  dlg->Show();
  qrv::test::Pump(150);
  EXPECT_EQ(dlg->GetTitle(), "MODBUS Advance");
  EXPECT_EQ(dlg->GetId(), 146);
  EXPECT_EQ(Control<wxStaticText>(dlg, 2022)->GetLabel(), "Rack");
  EXPECT_EQ(Control<wxStaticText>(dlg, 2023)->GetLabel(), "Slot");
  EXPECT_TRUE(dlg->FindWindow(2021)->IsShown());
  for (int id : {2011, 2014, 2015, 2016, 2017, 2018}) EXPECT_FALSE(dlg->FindWindow(id)->IsEnabled()) << id;
  EXPECT_EQ(Control<wxChoice>(dlg, 2014)->GetCount(), 247u);
  // The preset's entry 4 would show "5"; "10" means that the settings of the opening position have
  // replaced it.
  EXPECT_EQ(Control<wxChoice>(dlg, 2014)->GetStringSelection(), "10");
  EXPECT_EQ(Control<wxChoice>(dlg, 2020)->GetCount(), 2u);

  // Rack 3 lists the slots with a BLX module and a free port; COM2 takes
  // its settings from Param11 to Param71 of section "34".
  Choose(dlg, 2020, 1);
  auto* slots = Control<wxChoice>(dlg, 2021);
  ASSERT_EQ(slots->GetCount(), 2u);
  EXPECT_EQ(slots->GetString(0), "0");
  EXPECT_EQ(slots->GetString(1), "3");
  // Rack, slot and port are chosen in this order because the slots offered depend on the rack. The
  // list skips slots, so entry 1 is slot 3, the number checked after Save.
  Choose(dlg, 2021, 1);
  Choose(dlg, 2013, 1);
  EXPECT_EQ(Control<wxChoice>(dlg, 2014)->GetStringSelection(), "3");
  EXPECT_EQ(Control<wxChoice>(dlg, 2016)->GetStringSelection(), "4800");
  EXPECT_EQ(Control<wxChoice>(dlg, 2017)->GetStringSelection(), "7, E, 2");
  EXPECT_EQ(Control<wxChoice>(dlg, 2015)->GetStringSelection(), "RS-422");
  EXPECT_EQ(Control<wxChoice>(dlg, 2018)->GetStringSelection(), "RTU");

  auto* tabs = Control<wxNotebook>(dlg, 2050);
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->GetPageCount(), 2u);
  EXPECT_EQ(tabs->GetPageText(0), "Read");
  EXPECT_EQ(tabs->GetPageText(1), "Write");
  auto* readBits = Control<blxui::XList>(dlg, 1850);
  auto* writeWords = Control<blxui::XList>(dlg, 1853);
  ASSERT_NE(readBits, nullptr);
  ASSERT_NE(writeWords, nullptr);
  EXPECT_EQ(readBits->GetNumberRows(), 2);
  EXPECT_EQ(writeWords->GetNumberRows(), 1);
  qrv::test::SaveScreenshot(dlg, "brellix_modbus_advance_read");
  // A notebook hides the page that is not selected, so the Write list counts as shown on screen
  // only after this switch.
  tabs->SetSelection(1);
  qrv::test::Pump(100);
  EXPECT_TRUE(writeWords->IsShownOnScreen());
  qrv::test::SaveScreenshot(dlg, "brellix_modbus_advance_write");

  // Save at a free position ends with 3 and the chosen rack and slot.
  Press(dlg, CFastModAdvDlg::kSave);
  EXPECT_EQ(dlg->GetReturnCode(), 3);
  EXPECT_FALSE(wizard.m_data.downloadRequested);
  EXPECT_EQ(wizard.m_data.rackNumber, 3);
  EXPECT_EQ(wizard.m_data.slotNumber, 3);
  EXPECT_EQ(wizard.m_data.portIndex, 1);
  // Entries start at 0 and addresses at 1, so the "3" shown for COM2 is stored as 2.
  EXPECT_EQ(wizard.m_data.slaveIdIndex, 2);
  dlg->Destroy();
  qrv::test::Pump();
}

TEST_F(FastModAdvWindow, SeriesZeroDownloadsFromTheExtension) {
  qrv::test::EnsureWxApp();
  MakeWizardProject(0);
  CFastModAdvDlg wizard(PartsFor<CFastModAdvDlg>(project->Parts()));
  Preset(wizard);
  ASSERT_TRUE(wizard.OnInitDialog());
  auto* dlg = new blxui::CFastModAdvDialog(nullptr, wizard, project->Services().clipboard, 1252);
  dlg->Show();
  qrv::test::Pump(100);
  EXPECT_EQ(Control<wxStaticText>(dlg, 2022)->GetLabel(), "Extension");
  EXPECT_FALSE(dlg->FindWindow(2021)->IsShown());
  EXPECT_FALSE(dlg->FindWindow(2023)->IsShown());
  EXPECT_TRUE(dlg->FindWindow(2011)->IsEnabled());
  EXPECT_EQ(Control<wxChoice>(dlg, 2014)->GetStringSelection(), "5");
  EXPECT_EQ(Control<wxChoice>(dlg, 2016)->GetStringSelection(), "57600");
  EXPECT_EQ(Control<wxChoice>(dlg, 2020)->GetCount(), 8u);
  Choose(dlg, 2020, 5);
  // Entry 246 is the last of the 247 addresses and checks the upper end of the list.
  Choose(dlg, 2014, 246);
  Press(dlg, wxID_OK);
  EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
  EXPECT_TRUE(wizard.m_data.downloadRequested);
  EXPECT_EQ(wizard.m_data.positionIndex, 5);
  EXPECT_EQ(wizard.m_data.slaveIdIndex, 246);
  dlg->Destroy();
  qrv::test::Pump();
}

TEST_F(FastModAdvWindow, WithoutItsItemSetTheWizardDoesNotOpen) {
  qrv::test::EnsureWxApp();
  MakeWizardProject(0);
  blx::FastModAdvData data;
  data.module = 0;
  std::string shown;
  const int result =
      blxui::ShowFastModAdvWizard(nullptr, PartsFor<CFastModAdvDlg>(project->Parts()), project->Services().clipboard,
                                  data, 1252, [&shown](const std::string& text) { shown = text; });
  EXPECT_EQ(result, blx::kWizardCancel);
  EXPECT_EQ(shown, "BLX COM Port or Modbus Advance equence error");
  // A destroyed dialog leaves wxTopLevelWindows when it is really deleted, in a later pass of the
  // event loop. One still waiting from an earlier test would be found here too.
  for (wxWindow* top : wxTopLevelWindows) EXPECT_FALSE(dynamic_cast<blxui::CFastModAdvDialog*>(top));
}

}  // namespace
}  // namespace blxtest

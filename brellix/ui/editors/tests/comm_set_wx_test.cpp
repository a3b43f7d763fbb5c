// "Communication Setting" on the screen: the controls by id, the lists as
// the presenter fills them, a link-type change through the window, the
// hidden speed-setup controls, OK's members and a picture.
#include "brellix/ui/editors/comm_set_dlg.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include "common/ui/ip_address_ctrl.h"
#include "support/wx_test_app.h"

namespace {

using blx::CCommSetDlg;

// Checks the communication window against a presenter holding preset values: what the controls
// show, which of them a link type or controller family enables, and what OK writes back. Values go
// from the presenter into the controls when the window is built, and return to the same presenter
// object on PressOk, so the tests read its members afterwards. The presenter must therefore
// outlive the window.
TEST(CommSetWx, ShowsThePresetAndSwitchesTheLinkType) {
  qrv::test::EnsureWxApp();
  // The ports are given out of order on purpose: the list shows COM2 first, and COM5 is selected
  // by its port number, not by its place in the list.
  CCommSetDlg presenter(0, {"COM5", "COM2"});
  presenter.m_nCommTypeIndex = 1;
  presenter.m_nStationIndex = 3;
  presenter.m_nRetry = 5;
  presenter.m_nTimeout = 1000;
  // The address is held with its first part in the highest byte: 0x7F000001 is 127.0.0.1.
  presenter.m_dwIPAddress = 0x7F000001;
  presenter.m_nPort = 502;
  presenter.m_nComPort = 5;
  presenter.m_nBaudRate = 19200;
  presenter.m_nFormatIndex = 6;
  presenter.m_nModeIndex = 1;
  presenter.m_nSpeedSourceIndex = 0;
  auto* dlg = new blxui::CommSetWindow(nullptr, presenter, nullptr);
  dlg->Show();
  qrv::test::Pump(100);
  EXPECT_EQ(dlg->GetTitle(), "Communication Setting");
  const auto choice = [dlg](int id) { return dynamic_cast<wxChoice*>(dlg->FindWindow(id)); };
  ASSERT_NE(choice(1050), nullptr);
  EXPECT_EQ(choice(1050)->GetStringSelection(), "Ethernet");
  EXPECT_EQ(choice(1051)->GetStringSelection(), "3");
  EXPECT_EQ(choice(1066)->GetStringSelection(), "5");
  EXPECT_EQ(choice(1067)->GetStringSelection(), "1000");
  EXPECT_EQ(choice(1053)->GetString(0), "COM2");
  EXPECT_EQ(choice(1053)->GetStringSelection(), "COM5");
  EXPECT_EQ(choice(1057)->GetStringSelection(), "8, Even, 1");
  EXPECT_EQ(dynamic_cast<qrv::IPAddressCtrl*>(dlg->FindWindow(1052))->GetText(), "127.0.0.1");
  EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dlg->FindWindow(1060))->GetValue(), "502");
  // With Ethernet chosen the baud-rate list is locked and 1059 is open; the change to entry 0
  // below unlocks the rate and locks the address.
  EXPECT_FALSE(choice(1056)->IsEnabled());
  EXPECT_TRUE(dlg->FindWindow(1059)->IsEnabled());
  for (int id : {1063, 1064, 1065}) EXPECT_FALSE(dlg->FindWindow(id)->IsShown()) << id;
  EXPECT_TRUE(qrv::test::SaveScreenshot(dlg, "brellix_communication_setting"));

  choice(1050)->SetSelection(0);
  // Selecting an entry from code raises no wxEVT_CHOICE, so the handler that switches the link
  // type is reached through this event.
  wxCommandEvent change(wxEVT_CHOICE, 1050);
  change.SetInt(0);
  choice(1050)->GetEventHandler()->ProcessEvent(change);
  EXPECT_TRUE(choice(1056)->IsEnabled());
  EXPECT_FALSE(dlg->FindWindow(1052)->IsEnabled());
  // The preset mode index was 1; changing the link type moved it to entry 0, and OK stores that 0.
  EXPECT_EQ(choice(1058)->GetStringSelection(), "ASCII");
  // No event follows this selection, so OK has to read the list itself. It stores the rate,
  // 115200, not the index 4.
  choice(1056)->SetSelection(4);
  ASSERT_TRUE(dlg->PressOk());
  EXPECT_EQ(presenter.m_nCommTypeIndex, 0);
  EXPECT_EQ(presenter.m_nBaudRate, 115200);
  EXPECT_EQ(presenter.m_nModeIndex, 0);
  EXPECT_EQ(presenter.m_nTimeout, 1000);
  EXPECT_EQ(presenter.m_nComPort, 5);
  dlg->Destroy();
  qrv::test::Pump();
}

TEST(CommSetWx, OrunelLocksAllButTheTimeLists) {
  qrv::test::EnsureWxApp();
  CCommSetDlg presenter(1, {"COM1"});
  presenter.m_nCommTypeIndex = 0;
  auto* dlg = new blxui::CommSetWindow(nullptr, presenter, nullptr);
  // The window is never shown here: the locks are already in place once it is constructed.
  for (int id : {1050, 1051, 1052, 1060, 1059, 1054, 1053, 1056, 1057, 1058}) {
    EXPECT_FALSE(dlg->FindWindow(id)->IsEnabled()) << id;
  }
  for (int id : {1066, 1067, 1, 2}) EXPECT_TRUE(dlg->FindWindow(id)->IsEnabled()) << id;
  dlg->Destroy();
  qrv::test::Pump();
}

// The Ethernet port takes digits only: keys of other characters typed over
// its selected "502" leave it there, so a digit typed next still replaces
// it. (GTK took the selection away before the refusal: the port was left
// empty.)
TEST(CommSetWx, RefusedKeysOverTheSelectedPortLeaveIt) {
  qrv::test::EnsureWxApp();
  // "ab" would catch a port left empty. "q7" would catch a selection lost while the text stayed,
  // since the 7 would then join the 502 instead of replacing it.
  const struct {
    const char* keys;
    const char* shown;
  } cases[] = {{"ab", "502"}, {"-.", "502"}, {"q7", "7"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    CCommSetDlg presenter(0, {"COM1"});
    presenter.m_nCommTypeIndex = 1;
    presenter.m_nPort = 502;
    auto* dlg = new blxui::CommSetWindow(nullptr, presenter, nullptr);
    dlg->Show();
    // Typed keys go to the window that has the focus, so this one is raised and given a longer
    // pump to become active.
    dlg->Raise();
    qrv::test::Pump(200);
    auto* port = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(CCommSetDlg::kPort));
    ASSERT_NE(port, nullptr);
    qrv::test::TypeKeysOver(*port, c.keys);
    EXPECT_EQ(port->GetValue(), c.shown);
    dlg->Destroy();
    qrv::test::Pump();
  }
}

}  // namespace

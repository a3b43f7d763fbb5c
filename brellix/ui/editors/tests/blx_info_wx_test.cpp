// "BLX Module Information" on the screen: the lit rows and their lists for
// a Kesto module, the error log and Clear Log for an Ilkara module, with a
// picture of each.
#include "brellix/ui/editors/blx_info_dlg.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include "brellix/core/editors/editor_picks.h"
#include "brellix/core/editors/tests/status_device.h"
#include "brellix/ui/views/xlist.h"
#include "support/command_fixture.h"
#include "support/wx_test_app.h"

namespace blxtest {
namespace {

using namespace blx;

// Feeds made-up status words to a simulated device and checks what the information window makes of
// them for two module families. A test fills the device, queues the module to pick, runs the
// presenter's OnInitDialog and only then builds the window from it. One window class serves both
// families: it shows the reason lists and hides the log for Kesto, and does the reverse for
// Ilkara.
class BlxInfoWx : public CommandFixture {
 protected:
  // The settings file is written before the project is made, and its PLCSeries comes from the same
  // number that ProjectOn gets, so the two cannot disagree. The project is connected to the
  // fixture's device, which outlives it because the project is a local of the test.
  std::unique_ptr<PartsProject> Project(int family) {
    qrv::test::EnsureWxApp();
    WriteIni("[CommConf]\nPLCSeries=" + std::to_string(family) + "\nComPortNum=3\nBaudRate=9600\n");
    auto project = ProjectOn(status, family);
    shell.talvexPort = 7000;
    return project;
  }
  StatusDevice status;
};

TEST_F(BlxInfoWx, KestoRowsShowTheirReasons) {
  auto project = Project(kKesto);
  // The high byte is the major number and the low byte the two minor digits, so 0x0106 is shown as
  // "1.06".
  status.extension[2].firmware = 0x0106;
  status.status = {0, 0x0003, 0x0001, 0, 2, 0, 0x0100, 0, 0};
  // The picked number has to match the extension filled above, and has to be queued before
  // OnInitDialog runs.
  dialogs.kestoModules.push_back(2);
  CBLXInfoDlg presenter(PartsFor<CBLXInfoDlg>(project->Parts()));
  ASSERT_TRUE(presenter.OnInitDialog());
  auto* dlg = new blxui::BlxInfoWindow(nullptr, presenter);
  dlg->Show();
  qrv::test::Pump(100);
  EXPECT_EQ(dlg->GetTitle(), "BLX Module Information");
  EXPECT_EQ(dynamic_cast<wxStaticText*>(dlg->FindWindow(2250))->GetLabel(), "1.06");
  auto* hardware = dynamic_cast<wxChoice*>(dlg->FindWindow(2261));
  ASSERT_NE(hardware, nullptr);
  ASSERT_EQ(hardware->GetCount(), 2u);
  EXPECT_EQ(hardware->GetString(1), "GPIO4 Fail");
  EXPECT_EQ(hardware->GetSelection(), 0);
  EXPECT_EQ(dynamic_cast<wxChoice*>(dlg->FindWindow(2264))->GetStringSelection(), "Illegal data address");
  EXPECT_EQ(dynamic_cast<wxChoice*>(dlg->FindWindow(2266))->GetStringSelection(), "TX buffer over flow");
  // A list without a reason stays empty; it gets no "no error" entry.
  EXPECT_EQ(dynamic_cast<wxChoice*>(dlg->FindWindow(2268))->GetCount(), 0u);
  EXPECT_FALSE(dlg->FindWindow(2043)->IsShown());
  EXPECT_FALSE(dlg->FindWindow(2270)->IsShown());
  EXPECT_TRUE(qrv::test::SaveScreenshot(dlg, "brellix_module_information_kesto"));
  dlg->Destroy();
  qrv::test::Pump();
}

TEST_F(BlxInfoWx, IlkaraLogEmptiesOnClearLog) {
  auto project = Project(kIlkara);
  status.racked[{1, 3}].firmwareLong = 0x00010000;
  // Three codes give three log rows in this order. 0x999 has no name to show, so the test looks at
  // its number, written "16#999" in the IEC style for hexadecimal.
  status.status = {0x102, 0x301, 0x999};
  dialogs.rackSlots.push_back({1, 3});
  CBLXInfoDlg presenter(PartsFor<CBLXInfoDlg>(project->Parts()));
  ASSERT_TRUE(presenter.OnInitDialog());
  auto* dlg = new blxui::BlxInfoWindow(nullptr, presenter);
  dlg->Show();
  qrv::test::Pump(100);
  auto* log = dynamic_cast<blxui::XList*>(dlg->FindWindow(2043));
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->IsShown());
  EXPECT_FALSE(dlg->FindWindow(2261)->IsShown());
  ASSERT_EQ(log->GetNumberRows(), 3);
  EXPECT_EQ(log->GetCellValue(1, 2), "COM1_TIMEOUT");
  EXPECT_EQ(log->GetCellValue(2, 1), "16#999");
  EXPECT_TRUE(qrv::test::SaveScreenshot(dlg, "brellix_module_information_ilkara"));
  dlg->PressClearLog();
  // There is no Pump after the press: the rows have to be gone by the time PressClearLog returns.
  EXPECT_EQ(log->GetNumberRows(), 0);
  dlg->Destroy();
  qrv::test::Pump();
}

}  // namespace
}  // namespace blxtest

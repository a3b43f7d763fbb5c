// The NTP page and the serial connection Monitor page (firmware 1.48) as the
// gateway's page factory builds them, in one sheet over a scripted KQ-30:
// the NTP page shows block 4 (read from firmware 1.53) with the server
// controls enabled, the Monitor page (up to firmware 1.48) its two tables.
// Each page is on a gateway of its firmware. Keeps a screenshot of each.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

#include <tuple>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/ui/property_sheet.h"
#include "modules/gateway/core/serial_monitor_page.h"
#include "modules/framework/core/pages/clock_page.h"
#include "modules/gateway/ui/gateway_pages.h"
#include "modules/gateway/core/tests/support/gateway_harness.h"
#include "support/wx_test_app.h"

namespace {

using gwtest::Bytes;
using gw::CMonitorDlg;
using fw::CRTCDlg;

TEST(GatewayClockAndMonitorPanels, ShowTheGatewaysBlocksInASheet) {
  qrv::test::EnsureWxApp();
  gwtest::Harness ntp, monitor;
  auto d = gwtest::Gateway(1, 0x0155);
  // Time server on at 192.168.1.1, zone 59, module clock 2024-03-01 12:34:56.
  Bytes b4(20, 0);
  b4[4] = 1;
  fw::PutBE16(b4.data() + 6, 59);
  fw::PutBE32(b4.data() + 8, 0xC0A80101);
  fw::PutBE32(b4.data() + 12, 1709296496);
  d.blocks[4] = b4;
  auto old = gwtest::Gateway(2, 0x0148);
  old.blocks[8] = Bytes(old.blocks[8].size(), 0);
  old.blocks[9] = Bytes(old.blocks[9].size(), 0);
  std::vector<fw::ui::SheetPage> pages;
  for (auto [h, device, pageEntry] : {std::tuple{&ntp, &d, fw::PageEntry{gw::IDD_RTC, "NTP"}},
                                 std::tuple{&monitor, &old, fw::PageEntry{gw::IDD_MONITOR, "Monitor"}}}) {
    h->link.devices = {*device};
    h->FindAndChoose(0);
    ASSERT_TRUE(h->doc->OpenNode(0));
    pages.push_back(gw::ui::Catalogue().MakeSheetPage(pageEntry));
    pages.back().page->SetDocument(h->doc.get());
  }
  fw::ui::PropertySheet sheet(nullptr, "KQ-30", std::move(pages), ntp.ui);
  bool ran = false;
  sheet.CallAfter([&] {
    qrv::test::Pump(100);
    auto label = [&](int id) {
      auto* t = dynamic_cast<wxStaticText*>(sheet.FindWindow(id));
      return t ? t->GetLabel().ToStdString() : std::string("<none>");
    };
    EXPECT_EQ(label(CRTCDlg::IDC_MODULE_DATE), " 2024/ 3/ 1");
    EXPECT_EQ(label(CRTCDlg::IDC_MODULE_TIME), "PM 12:34:56");  // noon starts the afternoon
    EXPECT_EQ(label(CRTCDlg::IDC_MODULE_WEEK), "Friday");
    EXPECT_NE(label(CRTCDlg::IDC_PC_DATE), "");  // the PC row follows the PC's clock
    auto* server = dynamic_cast<wxCheckBox*>(sheet.FindWindow(CRTCDlg::IDC_ENABLE_SERVER));
    ASSERT_NE(server, nullptr);
    EXPECT_TRUE(server->GetValue());
    EXPECT_TRUE(sheet.FindWindow(CRTCDlg::IDC_TIME_ZONE)->IsEnabled());
    sheet.Refresh();
    qrv::test::Pump(300);
    qrv::test::SaveScreenshot(&sheet, "gateway_ntp_page");

    sheet.Notebook()->SetSelection(1);
    qrv::test::Pump(100);
    for (int id : {CMonitorDlg::IDC_MASTER_GRID, CMonitorDlg::IDC_SLAVE_GRID}) {
      SCOPED_TRACE(id);
      auto* grid = dynamic_cast<wxGrid*>(sheet.FindWindow(id));
      ASSERT_NE(grid, nullptr);
      EXPECT_TRUE(grid->IsShownOnScreen());
      EXPECT_GT(grid->GetNumberRows(), 0);
    }
    sheet.Refresh();
    qrv::test::Pump(300);
    qrv::test::SaveScreenshot(&sheet, "gateway_serial_monitor_page");
    ran = true;
    sheet.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(sheet.ShowModal(), wxID_CANCEL);
  ASSERT_TRUE(ran);
  // Showing the pages writes nothing.
  for (const gwtest::Harness* h : {&ntp, &monitor}) {
    for (const Bytes& r : h->link.sentRequests)
      EXPECT_NE(fw::RequestHeader::FromBytes(r.data()).CommandOrStatus(), fw::kCmdWrite);
  }
}

}  // namespace

// The EtherNet/IP page window in a sheet over a scripted KQ-32: the two
// grids show block 12 with the status grid hidden, a locked page opens no
// editor, and an edit made in the window goes out under its connection's
// bit on Apply. Keeps a screenshot of the page.
#include <gtest/gtest.h>
#include <wx/grid.h>

#include "comm/wire/byte_order.h"
#include "modules/framework/ui/property_sheet.h"
#include "modules/gateway/kq32/core/tests/support/kq32_harness.h"
#include "modules/gateway/kq32/ui/ethernet_ip_panel.h"
#include "support/wx_test_app.h"

namespace {

using kq32::CEthernetIPDlg;
using kq32test::Bytes;

// The sheet page owns the dialog object, and the panel only refers to it. The cast in makePanel
// holds because the page made here is a CEthernetIPDlg.
std::vector<fw::ui::SheetPage> EthernetIpPage(kq32test::Kq32Harness& h) {
  std::vector<fw::ui::SheetPage> pages(1);
  pages[0].caption = "EtherNet/IP";
  pages[0].page = std::make_unique<CEthernetIPDlg>();
  pages[0].page->SetDocument(h.doc.get());
  pages[0].makePanel = [](wxWindow* parent, fw::SettingsPage& p, fw::ui::PropertySheet& sheet) {
    return new kq32::ui::CEthernetIPPanel(parent, static_cast<CEthernetIPDlg&>(p), sheet);
  };
  return pages;
}

// Connection 1 to 127.0.0.1, tick code 4, 10 ticks, RPIs 10000 and 20000.
void OpenGateway(kq32test::Kq32Harness& h, std::uint16_t serialWord, std::uint16_t appProtocol) {
  // The scripted blocks have to be complete before the device is handed to the link, as OpenNode
  // reads them from there.
  auto d = kq32test::Gateway32(1);
  fw::PutBE16(d.blocks[11].data() + 12, serialWord);
  fw::PutBE16(d.blocks[0].data() + 60, appProtocol);
  Bytes b12(184, 0);
  b12[8] = 127, b12[11] = 1;
  b12[24] = 4, b12[25] = 10;
  // The RPIs are stored low byte first, unlike the big-endian words above: 0x10, 0x27 is 0x2710,
  // or 10000.
  b12[28] = 0x10, b12[29] = 0x27;  // 10000
  b12[32] = 0x20, b12[33] = 0x4E;  // 20000
  d.blocks[12] = b12;
  h.link.devices = {d};
  h.FindAndChoose(0);
  ASSERT_TRUE(h.doc->OpenNode(0));
  h.link.sentRequests.clear();
}

// Takes writes of every block, so a count of one also shows that no other block was sent.
std::vector<Bytes> Writes(const kq32test::Kq32Harness& h) {
  std::vector<Bytes> writes;
  for (const Bytes& r : h.link.sentRequests)
    if (fw::RequestHeader::FromBytes(r.data()).CommandOrStatus() == fw::kCmdWrite)
      writes.emplace_back(r.begin() + fw::RequestHeader::kSize, r.end());
  return writes;
}

TEST(Kq32EthernetIpPanel, ShowsTheConnectionsAndWritesAnEditedOne) {
  qrv::test::EnsureWxApp();
  kq32test::Kq32Harness h;
  OpenGateway(h, 0x0501, 2);  // serial slave on EtherNet/IP
  auto pages = EthernetIpPage(h);
  // Taken before the pages are moved into the sheet. The move hands over ownership, but the object
  // stays where it is, so the pointer remains good.
  auto* page = static_cast<CEthernetIPDlg*>(pages[0].page.get());
  fw::ui::PropertySheet sheet(nullptr, "KQ32-1", std::move(pages), h.ui);
  bool ran = false;
  // ShowModal does not return until the dialog ends, so the checks are queued to run inside its
  // event loop.
  sheet.CallAfter([&] {
    qrv::test::Pump(100);
    auto* params = dynamic_cast<wxGrid*>(sheet.FindWindow(kq32::MyCug4::kStaticId));
    auto* instances = dynamic_cast<wxGrid*>(sheet.FindWindow(kq32::MyCug4_1::kStaticId));
    auto* statuses = dynamic_cast<wxGrid*>(sheet.FindWindow(kq32::MyCug4_2::kStaticId));
    ASSERT_NE(params, nullptr);
    ASSERT_NE(instances, nullptr);
    ASSERT_NE(statuses, nullptr);
    EXPECT_FALSE(statuses->IsShown());
    EXPECT_EQ(params->GetNumberRows(), 4);
    EXPECT_EQ(params->GetNumberCols(), 7);
    EXPECT_EQ(instances->GetNumberCols(), 6);
    EXPECT_EQ(params->GetColLabelValue(3), "Timeout (ms)");
    EXPECT_EQ(params->GetCellValue(0, 0), "127.0.0.1");
    EXPECT_EQ(params->GetCellValue(0, 1), "16");
    // Tick code 4 shows as 2^4 = 16 ms, and 10 ticks of 16 ms give 160.
    EXPECT_EQ(params->GetCellValue(0, 3), "160");
    EXPECT_EQ(params->GetCellValue(0, 5), "10000");
    EXPECT_EQ(instances->GetCellValue(0, 4), "1 Byte");
    qrv::test::SaveScreenshot(&sheet, "kq32_ethernet_ip_page");
    kq32::MyCug4& g = page->Parameters();
    // The model takes column and then row, while wxGrid's GetCellValue takes row and then column.
    // The cell edited here is therefore read back as (1, 2).
    g.LeftClick(kq32::MyCug4::kTimeoutTick, 1, true);
    EXPECT_TRUE(g.Editing());
    g.FinishEdit("25");
    qrv::test::Pump(30);
    EXPECT_EQ(params->GetCellValue(1, 2), "25");
    EXPECT_TRUE(sheet.FindWindow(wxID_APPLY)->IsEnabled());
    sheet.Apply();
    ran = true;
    sheet.EndModal(wxID_CANCEL);
  });
  // The cancel code comes from EndModal in the callback. Apply has run by then, so the write is
  // already out.
  EXPECT_EQ(sheet.ShowModal(), wxID_CANCEL);
  ASSERT_TRUE(ran);
  const auto writes = Writes(h);
  ASSERT_EQ(writes.size(), 1u);
  // The second bit from the top stands for the second connection, row 1, which is the only one
  // edited.
  EXPECT_EQ(fw::GetBE32(writes[0].data()), 0x40000000u);
  // The connection records start at byte 24 and are 12 bytes long, with the tick count in their
  // second byte. For row 1 that is byte 37.
  EXPECT_EQ(writes[0][24 + 12 + 1], 25);
}

TEST(Kq32EthernetIpPanel, AMasterOpensNoEditor) {
  qrv::test::EnsureWxApp();
  kq32test::Kq32Harness h;
  // The protocol is EtherNet/IP as in the test above, so the master role alone is what locks the
  // grid.
  OpenGateway(h, 0x0101, 2);  // serial master
  auto pages = EthernetIpPage(h);
  auto* page = static_cast<CEthernetIPDlg*>(pages[0].page.get());
  fw::ui::PropertySheet sheet(nullptr, "KQ32-1", std::move(pages), h.ui);
  bool ran = false;
  sheet.CallAfter([&] {
    qrv::test::Pump(100);
    auto* params = dynamic_cast<wxGrid*>(sheet.FindWindow(kq32::MyCug4::kStaticId));
    ASSERT_NE(params, nullptr);
    // The same kind of click that opened an editor for the slave. Here it must open none, leave
    // Apply disabled and send nothing.
    page->Parameters().LeftClick(kq32::MyCug4::kDestIp, 0, true);
    qrv::test::Pump(30);
    EXPECT_FALSE(params->IsCellEditControlShown());
    EXPECT_FALSE(sheet.FindWindow(wxID_APPLY)->IsEnabled());
    ran = true;
    sheet.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(sheet.ShowModal(), wxID_CANCEL);
  ASSERT_TRUE(ran);
  EXPECT_TRUE(Writes(h).empty());
}

}  // namespace

// The Slave Mode and User Define page windows in a sheet over a scripted
// KQ-30: the relay grid shows block 9 and writes a typed row, the user-define
// page shows block 13 with its controls enabled by the serial word, and a
// refused listen port writes nothing; keys past a number edit's characters
// do not go in. Keeps a screenshot of each page.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <functional>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/ui/property_sheet.h"
#include "modules/gateway/ui/relay_panel.h"
#include "modules/gateway/ui/user_define_panel.h"
#include "modules/gateway/core/tests/support/gateway_harness.h"
#include "support/wx_test_app.h"

namespace {

using gwtest::Bytes;

template <class Page, class Panel>
std::vector<fw::ui::SheetPage> OnePage(gwtest::Harness& h, const char* caption) {
  std::vector<fw::ui::SheetPage> pages(1);
  pages[0].caption = caption;
  pages[0].page = std::make_unique<Page>();
  pages[0].page->SetDocument(h.doc.get());
  pages[0].makePanel = [](wxWindow* parent, fw::SettingsPage& p, fw::ui::PropertySheet& sheet) {
    return new Panel(parent, static_cast<Page&>(p), sheet);
  };
  return pages;
}

void OpenGateway(gwtest::Harness& h, std::uint16_t serialWord, Bytes block9, Bytes block13) {
  auto d = gwtest::Gateway(1, 0x0155);
  fw::PutBE16(d.blocks[11].data() + 12, serialWord);
  d.blocks[9] = std::move(block9);
  d.blocks[13] = std::move(block13);
  h.link.devices = {d};
  h.FindAndChoose(0);
  ASSERT_TRUE(h.doc->OpenNode(0));
  h.link.sentRequests.clear();
}

// The User Define page in a sheet over the opened gateway, the body run
// inside the sheet's modal loop; the sheet is left with Cancel.
void InUserDefineSheet(gwtest::Harness& h, const std::function<void(fw::ui::PropertySheet&)>& body) {
  auto pages = OnePage<gw::CUserDefDlg, gw::ui::CUserDefPanel>(h, "User Define");
  fw::ui::PropertySheet sheet(nullptr, "KQ-30", std::move(pages), h.ui);
  EXPECT_TRUE(qrv::test::InModalLoop(sheet, [&] { body(sheet); }));
}

std::vector<Bytes> Writes(const gwtest::Harness& h) {
  std::vector<Bytes> writes;
  for (const Bytes& r : h.link.sentRequests) {
    if (fw::RequestHeader::FromBytes(r.data()).CommandOrStatus() == fw::kCmdWrite)
      writes.emplace_back(r.begin() + fw::RequestHeader::kSize, r.end());
  }
  return writes;
}

TEST(GatewayTablePanels, RelayGridShowsAndWritesTheTable) {
  qrv::test::EnsureWxApp();
  gwtest::Harness h;
  Bytes b9(504, 0);
  b9[4] = 7;
  b9[104] = 5, b9[105] = 1, b9[106] = 168, b9[107] = 192;
  OpenGateway(h, 0x0400, b9, Bytes(84, 0));
  auto pages = OnePage<gw::CRelayDlg, gw::ui::CRelayPanel>(h, "Slave Mode");
  auto* page = static_cast<gw::CRelayDlg*>(pages[0].page.get());
  fw::ui::PropertySheet sheet(nullptr, "KQ-30", std::move(pages), h.ui);
  bool ran = false;
  sheet.CallAfter([&] {
    qrv::test::Pump(100);
    auto* grid = dynamic_cast<wxGrid*>(sheet.FindWindow(gw::CRelayDlg::IDC_GRID));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetNumberRows(), 100);
    EXPECT_EQ(grid->GetColLabelValue(1), "Relay IP Address");
    EXPECT_EQ(grid->GetCellValue(0, 0), "7");
    EXPECT_EQ(grid->GetCellValue(0, 1), "192.168.1.5");
    page->Grid().GotoCell(0, 1);
    page->Grid().StartEdit(0, 1);
    page->Grid().FinishEdit("9");
    page->Grid().StartEdit(1, 1);
    page->Grid().FinishEdit("10.1.2.3");
    qrv::test::Pump(30);
    EXPECT_TRUE(sheet.FindWindow(wxID_APPLY)->IsEnabled());
    qrv::test::SaveScreenshot(&sheet, "gateway_relay_page");
    sheet.Apply();
    ran = true;
    sheet.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(sheet.ShowModal(), wxID_CANCEL);
  ASSERT_TRUE(ran);
  const auto writes = Writes(h);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0][5], 9);
  EXPECT_EQ(Bytes(writes[0].begin() + 108, writes[0].begin() + 112), (Bytes{3, 2, 1, 10}));
}

TEST(GatewayTablePanels, UserDefinePageEnablesByTheSerialWordAndRefusesABadPort) {
  qrv::test::EnsureWxApp();
  gwtest::Harness h;
  Bytes b13(84, 0);
  for (int p = 0; p < 2; ++p) {
    std::uint8_t* q = b13.data() + 4 + 40 * p;
    fw::PutBE32(q, 0x7F000001);
    fw::PutBE16(q + 4, 4001 + p);
    fw::PutBE16(q + 6, 4001 + p);
    fw::PutBE16(q + 8, 16);
    q[12] = 1, q[13] = 0x02, q[20] = 1, q[21] = 0x03, q[36] = 0x01;
  }
  OpenGateway(h, 0x0C00, Bytes(504, 0), b13);  // COM1 user-define, serial slave
  InUserDefineSheet(h, [](fw::ui::PropertySheet& sheet) {
    auto text = [&](int id) { return dynamic_cast<wxTextCtrl*>(sheet.FindWindow(id)); };
    ASSERT_NE(text(1601), nullptr);
    EXPECT_EQ(text(1601)->GetValue(), "4001");
    EXPECT_EQ(text(1619)->GetValue(), "16");
    EXPECT_EQ(text(1607)->GetValue(), "02");
    EXPECT_TRUE(text(1601)->IsEnabled());
    EXPECT_FALSE(text(1602)->IsEnabled());
    EXPECT_TRUE(text(1604)->IsEnabled());   // fixed length on
    EXPECT_FALSE(text(1607)->IsEnabled());  // start characters off
    EXPECT_FALSE(text(1617)->IsEnabled());  // COM2 is not user-define
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(sheet.FindWindow(1603))->GetValue());
    sheet.Refresh();
    qrv::test::Pump(300);
    qrv::test::SaveScreenshot(&sheet, "gateway_user_define_page");
    // The slave's destination port is the one the user edits; the greyed
    // listen port is not checked.
    text(1601)->SetValue("899");
    EXPECT_TRUE(sheet.FindWindow(wxID_APPLY)->IsEnabled());
    sheet.Apply();
  });
  EXPECT_TRUE(Writes(h).empty());
  ASSERT_EQ(h.ui.boxes.size(), 1u);
  EXPECT_EQ(h.ui.boxes[0].text, "Destination Port range in [900-65535]");
}

// Real keys over a number edit's whole text: the destination port takes
// five characters, the fixed length three; the keys past them do not go in.
// The edits' own change handler ate the change event, so their limit never
// ran and all seven digits stood.
TEST(GatewayTablePanels, KeysPastAUserDefineNumbersCharactersDoNotGoIn) {
  qrv::test::EnsureWxApp();
  gwtest::Harness h;
  Bytes b13(84, 0);
  b13[4 + 36] = 0x01;  // COM1 fixed length on
  OpenGateway(h, 0x0C00, Bytes(504, 0), b13);  // COM1 user-define, serial slave
  InUserDefineSheet(h, [](fw::ui::PropertySheet& sheet) {
    struct Case {
      int id;
      const char* shown;
    };
    for (const Case& c : {Case{1601, "12345"}, Case{1604, "123"}}) {
      auto* edit = dynamic_cast<wxTextCtrl*>(sheet.FindWindow(c.id));
      ASSERT_NE(edit, nullptr) << c.id;
      ASSERT_TRUE(edit->IsEnabled()) << c.id;
      qrv::test::TypeKeysOver(*edit, "1234567");
      EXPECT_EQ(edit->GetValue(), c.shown) << c.id;
    }
  });
}

}  // namespace

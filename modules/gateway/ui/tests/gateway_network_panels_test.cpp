// The gateway's Overview, Basic, IP Filter and Security windows in a real
// sheet over a scripted KQ-30 (firmware 1.55): the rows and combos they
// show, the protocol rule on screen, a refused timer and the write after
// it, and the hexadecimal-digit edit's keys. Keeps a screenshot of the Basic page.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <string>

#include "modules/gateway/core/basic_page.h"
#include "modules/gateway/core/overview_page.h"
#include "modules/gateway/ui/gateway_pages.h"
#include "modules/gateway/ui/hex_edit_ctrl.h"
#include "modules/gateway/core/tests/support/gateway_harness.h"
#include "support/sheet_fixture.h"
#include "support/wx_test_app.h"

namespace {

using Basic = gw::CBasicDlg;
using gwtest::Bytes;
using fwuitest::Choose;
using fwuitest::Steps;

wxTextCtrl* Edit(wxWindow& sheet, int id) { return dynamic_cast<wxTextCtrl*>(sheet.FindWindow(id)); }

std::vector<std::uint16_t> WrittenBlocks(const fwtest::FakeLink& link) {
  std::vector<std::uint16_t> ids;
  for (const Bytes& r : link.sentRequests) {
    const auto h = fw::RequestHeader::FromBytes(r.data());
    if (h.CommandOrStatus() == fw::kCmdWrite) ids.push_back(h.BlockId());
  }
  return ids;
}

TEST(GatewayNetworkPanels, ShowTheGatewayAndWriteTheSerialBlock) {
  qrv::test::EnsureWxApp();
  gwtest::Harness h;
  auto device = gwtest::Gateway(1, 0x0155);
  Bytes& b11 = device.blocks[11];
  fw::PutBE16(b11.data() + 12, 0x0101);  // master, Modbus RTU on COM2
  fw::PutBE16(b11.data() + 14, 0x0909);
  fw::PutBE16(b11.data() + 16, 1);
  b11[18] = 8;
  b11[19] = 6;
  fw::PutBE16(b11.data() + 26, 1000);
  fw::PutBE16(b11.data() + 28, 0);
  fw::PutBE16(b11.data() + 30, 60);
  fw::PutBE16(device.blocks[0].data() + 58, 0);
  h.link.devices = {device};
  h.link.tamper = [](Bytes& reply, int) {
    if (fw::RequestHeader::FromBytes(reply.data()).BlockId() == 11 && reply.size() < 168)
      reply.resize(168);
  };
  h.FindAndChoose(0);
  ASSERT_TRUE(h.doc->OpenNode(0));
  h.link.sentRequests.clear();

  std::vector<fw::ui::SheetPage> pages;
  for (const fw::PageEntry& pageEntry : {fw::PageEntry{gw::IDD_OVERVIEW, "Overview"},
                                   fw::PageEntry{gw::IDD_BASIC, "Basic", false},
                                   fw::PageEntry{gw::IDD_IP_FILTER, "IP Filter", false},
                                   fw::PageEntry{gw::IDD_SECURITY, "Security"}}) {
    pages.push_back(gw::ui::Catalogue().MakeSheetPage(pageEntry));
    pages.back().page->SetDocument(h.doc.get());
  }
  fw::ui::PropertySheet sheet(nullptr, "KQ-30", std::move(pages), h.ui);
  Steps steps;
  steps.Add([&] {
    EXPECT_EQ(Edit(sheet, gw::COverViewDlg::IDC_MODULE)->GetValue(), "KQ-30");
    EXPECT_EQ(Edit(sheet, gw::COverViewDlg::IDC_IP)->GetValue(), "127.0.0.1");
    EXPECT_EQ(Edit(sheet, gw::COverViewDlg::IDC_DIO)->GetValue(), "8 / 6");
  });
  steps.Add([&] { sheet.Notebook()->SetSelection(1); });
  steps.Add([&] {
    EXPECT_EQ(sheet.Notebook()->GetSelection(), 1);
    auto* master = dynamic_cast<wxChoice*>(sheet.FindWindow(Basic::IDC_MASTER_CONFIG));
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->GetCount(), 3u);
    EXPECT_TRUE(sheet.FindWindow(Basic::IDC_IPV6)->IsShown());
    EXPECT_FALSE(sheet.FindWindow(Basic::IDC_DATA_LENGTH)->IsThisEnabled());  // RTU Modbus
    Choose(sheet, Basic::IDC_COM_PROTOCOL, fw::kProtocolUserDefineCom2);
    EXPECT_FALSE(sheet.FindWindow(Basic::IDC_MODE)->IsThisEnabled());
    EXPECT_TRUE(sheet.FindWindow(Basic::IDC_DATA_LENGTH)->IsThisEnabled());
    Edit(sheet, Basic::IDC_KEEP_ALIVE)->SetValue("4");
  });
  steps.Add([&] { qrv::test::SaveScreenshot(&sheet, "gateway_basic_page"); });
  steps.Add([&] {
    EXPECT_FALSE(sheet.Apply());
    EXPECT_TRUE(WrittenBlocks(h.link).empty());
    ASSERT_FALSE(h.ui.boxes.empty());
    EXPECT_EQ(h.ui.boxes.back().text, "Out of range");
    EXPECT_EQ(Edit(sheet, Basic::IDC_KEEP_ALIVE)->GetValue(), "60");
    Edit(sheet, Basic::IDC_KEEP_ALIVE)->SetValue("90");
    sheet.Apply();
    EXPECT_EQ(WrittenBlocks(h.link), std::vector<std::uint16_t>{11});
    sheet.Notebook()->SetSelection(2);
  });
  steps.Add([&] {
    EXPECT_EQ(sheet.Notebook()->GetSelection(), 2);
    sheet.Notebook()->SetSelection(3);
  });
  steps.Add([&] {
    EXPECT_EQ(sheet.Notebook()->GetSelection(), 3);
    sheet.EndModal(wxID_CANCEL);
  });
  steps.Start();
  EXPECT_EQ(sheet.ShowModal(), wxID_CANCEL);
  EXPECT_TRUE(steps.Done());
  const auto& held = h.link.devices[0].blocks[11];
  EXPECT_EQ(fw::GetBE16(held.data() + 12), 0x8101);  // User Define COM2, RTU, 8 bits kept
  EXPECT_EQ(fw::GetBE16(held.data() + 30), 90);
}

TEST(GatewayHexEdit, PassesOnlyHexadecimalDigitsAndBackspace) {
  qrv::test::EnsureWxApp();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "hex");
  auto* edit = new gw::ui::CHexEditCtrl(frame, wxID_ANY);
  auto passed = [edit](int ch) {
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = ch;
    key.m_uniChar = ch;
    key.SetEventObject(edit);
    edit->ProcessWindowEvent(key);
    return key.GetSkipped();
  };
  for (int ch : {'F', 'f', '7', '\b'}) EXPECT_TRUE(passed(ch)) << ch;
  for (int ch : {'g', ' ', '-'}) EXPECT_FALSE(passed(ch)) << ch;
  frame->Destroy();
}

// Keys and pastes over a selected part of the edit's text, as a user types
// them: a dropped key or a paste holding any character the edit drops
// leaves the text and the selection as they were (GTK had taken the
// selection away before the key was dropped); a taken one replaces the
// selection (a paste of hex digits had been lost).
TEST(GatewayHexEdit, DroppedKeysAndPastesLeaveTheSelectedText) {
  qrv::test::EnsureWxApp();
  const struct {
    const char* keys;    // typed, or nullptr
    const char* pasted;  // pasted with Ctrl+V, or nullptr
    const char* after;   // from 1A2B with A2 selected
  } cases[] = {
      {"g", nullptr, "1A2B"},
      {" -", nullptr, "1A2B"},
      {"f", nullptr, "1fB"},
      {nullptr, "x9", "1A2B"},
      {nullptr, "0x", "1A2B"},
      {nullptr, "9F", "19FB"},
  };
  auto* frame = new wxFrame(nullptr, wxID_ANY, "hex", wxPoint(30, 30), wxSize(200, 80));
  auto* edit = new gw::ui::CHexEditCtrl(frame, wxID_ANY, wxString(), wxPoint(10, 10), wxSize(100, -1));
  frame->Show();
  qrv::test::Pump(100);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys ? c.keys : c.pasted);
    edit->ChangeValue("1A2B");
    if (c.keys)
      qrv::test::TypeKeysOver(*edit, c.keys, 1, 3);
    else
      qrv::test::PasteOver(*edit, c.pasted, 1, 3);
    EXPECT_EQ(edit->GetValue().utf8_string(), c.after);
    if (std::string(c.after) == "1A2B") {
      long from = 0, to = 0;
      edit->GetSelection(&from, &to);
      EXPECT_EQ(from, 1);
      EXPECT_EQ(to, 3);
    }
  }
  frame->Destroy();
  qrv::test::Pump();
}

}  // namespace

// The "Basic" page window in a real sheet over a scripted firmware 2.09
// device: the groups it shows, DHCP disabling the addresses, a station
// number out of range refused with the standard message, and the write of
// the edited fields. Keeps a screenshot of the page.
#include <gtest/gtest.h>
#include <wx/choice.h>

#include <algorithm>

#include "modules/kq40/core/basic_page.h"
#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/kq40/ui/basic_panel.h"
#include "modules/framework/ui/property_sheet.h"
#include "support/harness.h"
#include "support/sheet_fixture.h"
#include "support/wx_test_app.h"

namespace {

using Dlg = kq40::CBasicDlg;
using fwtest::Bytes;

using fwuitest::Choose;
using fwuitest::Shown;
using fwuitest::Steps;
using fwuitest::Type;
using fwuitest::Writes;

TEST(BasicPanel, ShowsTheProtocolChoiceRefusesABadStationAndWritesTheEdits) {
  qrv::test::EnsureWxApp();
  fwtest::Harness h;
  auto device = fwtest::Kq40Device(1, 0xC0A80164, 0x0209);
  Bytes b0(64, 0);
  std::copy_n("node-1", 6, b0.begin() + 4);
  fw::PutBE32(b0.data() + 36, 0xC0A80164);
  fw::PutBE32(b0.data() + 40, 0xFFFFFF00);
  fw::PutBE32(b0.data() + 44, 0xC0A801FE);
  fw::PutBE16(b0.data() + 62, 0x0101);
  device.blocks[0] = b0;
  device.blocks[45] = Bytes(368, 0);
  fw::PutBE16(device.blocks[45].data() + 6, 5000);
  ASSERT_TRUE(fwuitest::OpenDevice(h, device));

  auto pages = fwuitest::OnePage<Dlg, kq40::CBasicPanel>("Basic", h.doc.get());
  fw::ui::PropertySheet sheet(nullptr, "KQ40", std::move(pages), h.ui);
  Steps steps;
  steps.Add([&] {
    EXPECT_TRUE(Shown(sheet, Dlg::IDC_PROTOCOL));
    EXPECT_FALSE(Shown(sheet, Dlg::IDC_ENABLE_MODBUS));
    EXPECT_TRUE(Shown(sheet, Dlg::IDC_STATION));
    EXPECT_FALSE(sheet.FindWindow(Dlg::IDC_MODE)->IsThisEnabled());
    EXPECT_EQ(dynamic_cast<wxChoice*>(sheet.FindWindow(Dlg::IDC_TIME_ZONE))->GetCount(), 74u);
    Choose(sheet, Dlg::IDC_IP_CONFIG, 1);
    EXPECT_FALSE(sheet.FindWindow(Dlg::IDC_IP)->IsThisEnabled());
    EXPECT_FALSE(sheet.FindWindow(Dlg::IDC_GATEWAY)->IsThisEnabled());
    Choose(sheet, Dlg::IDC_IP_CONFIG, 0);
    EXPECT_TRUE(sheet.FindWindow(Dlg::IDC_IP)->IsThisEnabled());
    Type(sheet, Dlg::IDC_NAME, "line-3");
    Type(sheet, Dlg::IDC_STATION, "65");
  });
  steps.Add([&] {
    qrv::test::SaveScreenshot(&sheet, "basic_page");
    EXPECT_TRUE(sheet.FindWindow(wxID_APPLY)->IsEnabled());
    sheet.Apply();
    EXPECT_TRUE(Writes(h.link).empty());
    ASSERT_FALSE(h.ui.boxes.empty());
    EXPECT_EQ(h.ui.boxes.back().text, "Please enter an integer between 1 and 64.");
    Type(sheet, Dlg::IDC_STATION, "7");
    sheet.Apply();
  });
  steps.Add([&] {
    Choose(sheet, Dlg::IDC_PROTOCOL, Dlg::kModbusTcp);
    EXPECT_FALSE(Shown(sheet, Dlg::IDC_STATION));
    EXPECT_FALSE(Shown(sheet, Dlg::IDC_LISTEN_PORT));
    sheet.EndModal(wxID_CANCEL);
  });
  steps.Start();
  EXPECT_EQ(sheet.ShowModal(), wxID_CANCEL);
  EXPECT_TRUE(steps.Done());
  const auto writes = Writes(h.link);
  ASSERT_EQ(writes.size(), 1u);
  const std::uint8_t* block0 = writes[0].data() + fw::RequestHeader::kSize;
  EXPECT_EQ(fw::RequestHeader::FromBytes(writes[0].data()).BlockId(), 0);
  // The refused Apply reloaded the page, so the name typed before it is
  // gone; the station typed after it is the only change.
  EXPECT_EQ(fw::GetBE32(block0), Dlg::kNetworkStationBit);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block0 + 4)), "node-1");
  EXPECT_EQ(block0[63], 7);
}

}  // namespace

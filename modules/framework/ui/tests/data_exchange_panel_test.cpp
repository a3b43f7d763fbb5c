// The older "Data Exchange" page window in a sheet over a scripted firmware
// 1.90 device: the block shown in its controls, a typed host address and
// the check box reaching the page's mask, the check box switching the
// host controls, and Apply writing block 3. Keeps a screenshot.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/ui/ip_address_ctrl.h"
#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/ui/data_exchange_panel.h"
#include "modules/framework/ui/property_sheet.h"
#include "support/harness.h"
#include "support/sheet_fixture.h"
#include "support/wx_test_app.h"

namespace {

using fw::CDataExchDlg;
using fwtest::Bytes;
using fwuitest::Enabled;

// A 32-byte block in big-endian order: a word of 1 at offset 4, which the page shows as the ticked
// box, four address words from offset 8 and four 32-bit host addresses from offset 16.
Bytes DeviceBlock3() {
  Bytes b(32, 0);
  fw::PutBE16(b.data() + 4, 1);
  for (int k = 0; k < 4; ++k) {
    // For k = 2 this puts address 3 at offset 12 and a host ending in 3 at offset 24.
    fw::PutBE16(b.data() + 8 + 2 * k, static_cast<std::uint16_t>(1 + k));
    fw::PutBE32(b.data() + 16 + 4 * k, 0x0A000001u + k);
  }
  return b;
}

// Types into the last box of an IP address control, as a user does.
void TypeLastOctet(wxWindow& sheet, int id, const char* text) {
  wxWindow* ip = sheet.FindWindow(id);
  ASSERT_NE(ip, nullptr);
  wxTextCtrl* last = nullptr;
  // Keeps overwriting the pointer, so the text box created last wins, which is the one for the
  // final octet.
  for (wxWindow* child : ip->GetChildren())
    if (auto* box = dynamic_cast<wxTextCtrl*>(child)) last = box;
  ASSERT_NE(last, nullptr);
  // SetValue sends wxEVT_TEXT as typing does; ChangeValue would leave the page unaware of the
  // edit.
  last->SetValue(text);
  qrv::test::Pump(30);
}

void ClickCheck(wxWindow& sheet, int id, bool check) {
  auto* box = dynamic_cast<wxCheckBox*>(sheet.FindWindow(id));
  ASSERT_NE(box, nullptr);
  // Setting a check box from code sends no event, so the click is reported separately on the next
  // line.
  box->SetValue(check);
  fwuitest::Notify(box, wxEVT_CHECKBOX, check);
  qrv::test::Pump(30);
}

TEST(DataExchangePanel, ShowsBlock3AndAppliesTheTypedHostWithTheBoxCleared) {
  qrv::test::EnsureWxApp();
  fwtest::Harness h;
  auto device = fwtest::Kq40Device(1, 0x7F000002, 0x0190);
  // The block has to be in place before the device is handed to OpenDevice, as the page shows its
  // contents.
  device.blocks[3] = DeviceBlock3();
  ASSERT_TRUE(fwuitest::OpenDevice(h, device));

  auto pages = fwuitest::OnePage<CDataExchDlg, fw::ui::CDataExchPanel>("Data Exchange", h.doc.get());
  fw::ui::PropertySheet sheet(nullptr, "KQ40", std::move(pages), h.ui);
  bool ran = false;
  // ShowModal blocks until EndModal, so the steps are queued beforehand and run inside the modal
  // loop.
  sheet.CallAfter([&] {
    qrv::test::Pump(100);
    auto* address = dynamic_cast<wxStaticText*>(sheet.FindWindow(CDataExchDlg::IDC_COMM_ADDRESS1 + 3));
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->GetLabel(), "4");
    auto* host3 = dynamic_cast<qrv::IPAddressCtrl*>(sheet.FindWindow(CDataExchDlg::IDC_HOST_IP1 + 2));
    ASSERT_NE(host3, nullptr);
    EXPECT_EQ(host3->GetText(), "10.0.0.3");
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(sheet.FindWindow(CDataExchDlg::IDC_ENABLE))->GetValue());
    // Filling the controls from the device must not count as a change.
    EXPECT_FALSE(sheet.FindWindow(wxID_APPLY)->IsEnabled());

    TypeLastOctet(sheet, CDataExchDlg::IDC_HOST_IP1 + 2, "77");
    EXPECT_TRUE(sheet.FindWindow(wxID_APPLY)->IsEnabled());
    ClickCheck(sheet, CDataExchDlg::IDC_ENABLE, false);
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(Enabled(sheet, CDataExchDlg::IDC_HOST_IP1 + k)) << k;
    qrv::test::SaveScreenshot(&sheet, "data_exchange_page");
    // Ticking the box again must bring the host edits back; clearing it once more leaves the state
    // that Apply is to write.
    ClickCheck(sheet, CDataExchDlg::IDC_ENABLE, true);
    EXPECT_TRUE(Enabled(sheet, CDataExchDlg::IDC_HOST_IP1 + 2));
    ClickCheck(sheet, CDataExchDlg::IDC_ENABLE, false);

    sheet.Apply();
    // The typed host is written although its edit was disabled when Apply ran.
    EXPECT_EQ(host3->GetText(), "10.0.0.77");  // as read back
    EXPECT_FALSE(Enabled(sheet, CDataExchDlg::IDC_HOST_IP1 + 2));
    EXPECT_FALSE(sheet.FindWindow(wxID_APPLY)->IsEnabled());
    ran = true;
    sheet.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(sheet.ShowModal(), wxID_CANCEL);
  ASSERT_TRUE(ran);
  ASSERT_EQ(h.link.sentRequests.size(), 2u);  // the write and its read-back
  const Bytes& write = h.link.sentRequests[0];
  ASSERT_EQ(fw::RequestHeader::FromBytes(write.data()).CommandOrStatus(), fw::kCmdWrite);
  Bytes expected = DeviceBlock3();
  // These four bytes are zero in the device's block; in the write they carry the page's mask, here
  // with bits 31 and 28 set after changes to the box and the third host.
  fw::PutBE32(expected.data(), 0x90000000);
  fw::PutBE16(expected.data() + 4, 0);
  // Offset 24 is 16 + 4 * 2, the third host, and its last byte 0x4D is the typed 77. The other
  // hosts go out as they were read.
  fw::PutBE32(expected.data() + 24, 0x0A00004D);
  EXPECT_EQ(Bytes(write.begin() + fw::RequestHeader::kSize, write.end()), expected);
  EXPECT_TRUE(h.ui.boxes.empty());
}

}  // namespace

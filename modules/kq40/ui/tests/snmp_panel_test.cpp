// The "SNMP" page window in a sheet over a scripted firmware 2.09 device:
// two rows shown and two hidden, the check box switching the rows, a typed
// community and an access choice reaching the page, an emptied edit
// getting the device's community back on leaving it, device bytes shown and
// written one a character, and Apply writing block 43. Keeps a screenshot.
// Real keys through the display server: a community typed past its 30
// characters keeps the first 30, and a text the page cannot take is told
// once, at Apply, not again at every field the user moves on to.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstring>
#include <functional>

#include "comm/wire/byte_order.h"
#include "common/core/text/device_text.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/ui/property_sheet.h"
#include "modules/kq40/ui/snmp_panel.h"
#include "support/harness.h"
#include "support/sheet_fixture.h"
#include "support/wx_test_app.h"

namespace {

using fwtest::Bytes;
using kq40::CSNMPDlg;

Bytes DeviceBlock43() {
  Bytes b(272, 0);
  fw::PutBE16(b.data() + 4, 1);
  fw::PutBE16(b.data() + 6, 0x0001);
  std::memcpy(b.data() + 8, "public", 6);
  std::memcpy(b.data() + 72, "caf\xE9", 4);  // a byte of the device's single-byte texts
  return b;
}

template <typename T>
T* Control(wxWindow& sheet, int id) {
  auto* control = dynamic_cast<T*>(sheet.FindWindow(id));
  EXPECT_NE(control, nullptr) << id;
  return control;
}

void Notify(wxWindow* control, wxEventType type, int value) {
  fwuitest::Notify(control, type, value);
  qrv::test::Pump(30);
}

// The sheet over the device of DeviceBlock43, the body run inside its modal
// loop; the sheet is left with Cancel, as its button does.
void InSheet(fwtest::Harness& h, const std::function<void(fw::ui::PropertySheet&)>& body) {
  auto device = fwtest::Kq40Device(1, 0x7F000002, 0x0209);
  device.blocks[43] = DeviceBlock43();
  ASSERT_TRUE(fwuitest::OpenDevice(h, device));
  auto pages = fwuitest::OnePage<CSNMPDlg, kq40::CSNMPPanel>("SNMP", h.doc.get());
  fw::ui::PropertySheet sheet(nullptr, "KQ40", std::move(pages), h.ui);
  EXPECT_TRUE(qrv::test::InModalLoop(sheet, [&] { body(sheet); }));
}

TEST(SnmpPanel, EditsTwoCommunitiesAndWritesBlock43) {
  qrv::test::EnsureWxApp();
  fwtest::Harness h;
  InSheet(h, [&](fw::ui::PropertySheet& sheet) {
    auto* first = Control<wxTextCtrl>(sheet, CSNMPDlg::IDC_COMMUNITY1);
    auto* second = Control<wxTextCtrl>(sheet, CSNMPDlg::IDC_COMMUNITY1 + 1);
    auto* access2 = Control<wxChoice>(sheet, CSNMPDlg::IDC_ACCESS1 + 1);
    ASSERT_TRUE(first && second && access2);
    EXPECT_EQ(first->GetValue(), "public");
    EXPECT_EQ(second->GetValue(), wxString::FromUTF8("caf\u00e9"));
    EXPECT_FALSE(first->HasFlag(wxTE_PASSWORD));
    EXPECT_EQ(Control<wxChoice>(sheet, CSNMPDlg::IDC_ACCESS1)->GetStringSelection(), "GET / SET");
    EXPECT_EQ(access2->GetStringSelection(), "GET");
    for (int id : {1603, 1604, 1607, 1608}) EXPECT_FALSE(sheet.FindWindow(id)->IsShown()) << id;
    EXPECT_FALSE(sheet.FindWindow(wxID_APPLY)->IsEnabled());

    auto* enable = Control<wxCheckBox>(sheet, CSNMPDlg::IDC_ENABLE);
    enable->SetValue(false);
    Notify(enable, wxEVT_CHECKBOX, 0);
    EXPECT_FALSE(first->IsThisEnabled());
    EXPECT_FALSE(access2->IsThisEnabled());
    EXPECT_TRUE(sheet.FindWindow(wxID_APPLY)->IsEnabled());
    enable->SetValue(true);
    Notify(enable, wxEVT_CHECKBOX, 1);
    EXPECT_TRUE(first->IsThisEnabled());

    // An emptied edit gets the device's community back when left.
    second->SetValue("");
    wxFocusEvent leave(wxEVT_KILL_FOCUS, second->GetId());
    second->GetEventHandler()->ProcessEvent(leave);
    qrv::test::Pump(50);
    ASSERT_EQ(h.ui.boxes.size(), 1u);
    EXPECT_EQ(h.ui.boxes[0].id, 990);
    EXPECT_EQ(h.ui.boxes[0].text, "Community string can't be empty");
    EXPECT_EQ(second->GetValue(), wxString::FromUTF8("caf\u00e9"));

    first->SetValue(wxString::FromUTF8(" lab\u00e9 "));
    access2->SetSelection(1);
    Notify(access2, wxEVT_CHOICE, 1);
    qrv::test::SaveScreenshot(&sheet, "snmp_page");
    sheet.Apply();
    EXPECT_EQ(first->GetValue(), wxString::FromUTF8("lab\u00e9"));  // as read back
    EXPECT_FALSE(sheet.FindWindow(wxID_APPLY)->IsEnabled());
  });
  ASSERT_EQ(h.link.sentRequests.size(), 2u);  // the write and its read-back
  const Bytes& write = h.link.sentRequests[0];
  Bytes expected(272, 0);
  fw::PutBE32(expected.data(), 0x80000000);
  fw::PutBE16(expected.data() + 4, 1);
  fw::PutBE16(expected.data() + 6, 0x0003);
  std::memcpy(expected.data() + 8, "lab\xE9", 4);
  std::memcpy(expected.data() + 72, "caf\xE9", 4);
  EXPECT_EQ(Bytes(write.begin() + fw::RequestHeader::kSize, write.end()), expected);
}

void PressKey(int key) {
  wxUIActionSimulator().Char(key);
  qrv::test::Pump(150);
}

// The edit holds at most 30 characters: the keys past them do not go in,
// leaving the field says nothing, and Apply writes the 30. The edit's own
// change handler ate the change event, so the limit never saw it: the
// field showed all 36 and every focus change refused it as too long.
TEST(SnmpPanel, KeysPastThirtyCharactersDoNotGoIn) {
  qrv::test::EnsureWxApp();
  fwtest::Harness h;
  InSheet(h, [&](fw::ui::PropertySheet& sheet) {
    auto* first = Control<wxTextCtrl>(sheet, CSNMPDlg::IDC_COMMUNITY1);
    ASSERT_NE(first, nullptr);
    qrv::test::TypeKeysOver(*first, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    EXPECT_EQ(first->GetValue(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    PressKey(WXK_TAB);
    EXPECT_TRUE(h.ui.boxes.empty()) << h.ui.boxes[0].text;
    sheet.Apply();
    EXPECT_TRUE(h.ui.boxes.empty()) << h.ui.boxes[0].text;
  });
  const auto writes = fwuitest::Writes(h.link);
  ASSERT_EQ(writes.size(), 1u);
  const std::uint8_t* community = writes[0].data() + fw::RequestHeader::kSize + 8;
  EXPECT_EQ(Bytes(community, community + 32),
            (Bytes{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P',
                   'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '0', '1', '2', '3', 0, 0}));
}

// A community the language's code page cannot hold is refused once, by
// Apply, with the caret back in it. Moving on from it (Tab, a click into the
// other community, closing the sheet) brings no box again: it came back at every focus
// change, so the user could leave the field only by retyping it.
TEST(SnmpPanel, ARefusedCommunityIsToldOnceNotAtEveryFocusChange) {
  qrv::test::EnsureWxApp();
  qrv::SetDeviceCodePage(1252);
  fwtest::Harness h;
  InSheet(h, [&](fw::ui::PropertySheet& sheet) {
    auto* first = Control<wxTextCtrl>(sheet, CSNMPDlg::IDC_COMMUNITY1);
    auto* second = Control<wxTextCtrl>(sheet, CSNMPDlg::IDC_COMMUNITY1 + 1);
    ASSERT_TRUE(first && second);
    first->SetFocus();
    qrv::test::Pump(50);
    first->SetValue(wxString::FromUTF8("a\ud55c"));  // as pasted: no key types it
    PressKey(WXK_TAB);  // on to the first access list
    EXPECT_TRUE(h.ui.boxes.empty()) << h.ui.boxes[0].text;
    sheet.Apply();
    ASSERT_EQ(h.ui.boxes.size(), 1u);
    EXPECT_EQ(h.ui.boxes[0].text,
              "\"Community String 1\" holds a character that the language's code page cannot "
              "store. Nothing was written.");
    qrv::test::Pump(100);
    EXPECT_EQ(wxWindow::FindFocus(), first);
    EXPECT_EQ(first->GetValue(), wxString::FromUTF8("a\ud55c"));  // kept for the user to mend
    PressKey(WXK_TAB);
    second->SetFocus();
    qrv::test::Pump(100);
    first->SetFocus();
    qrv::test::Pump(100);
    EXPECT_EQ(h.ui.boxes.size(), 1u) << h.ui.boxes.back().text;
  });
  EXPECT_EQ(h.ui.boxes.size(), 1u);  // closing the sheet checks nothing
  EXPECT_TRUE(fwuitest::Writes(h.link).empty());
}

}  // namespace

// The Security and IP Filter page windows in a real sheet over a scripted
// locked device: masked and hidden controls, the login lifting the sheet's
// lock, the filter switch, a password change closing the sheet. Keeps a
// screenshot of each page.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/pages/overview_page.h"
#include "modules/framework/ui/ip_filter_panel.h"
#include "modules/framework/ui/overview_panel.h"
#include "modules/framework/ui/property_sheet.h"
#include "modules/framework/ui/security_panel.h"
#include "support/harness.h"
#include "support/sheet_fixture.h"
#include "support/wx_test_app.h"

namespace {

using fw::CIPFilterDlg;
using fw::CSecurityDlg;
using fwtest::Bytes;
using fwuitest::Enabled;
using fwuitest::Steps;
using fwuitest::Type;
using fwuitest::Writes;

// The order here fixes the tab numbers that the steps below select: 0 Overview, 1 IP Filter, 2
// Security. Each makePanel casts its page with static_cast, which checks nothing, so the page type
// and the panel type of an entry must be changed together.
std::vector<fw::ui::SheetPage> Pages() {
  std::vector<fw::ui::SheetPage> pages(3);
  pages[0].caption = "Overview";
  pages[0].page = std::make_unique<fw::COverViewDlg>("KQ-40", 0x0405);
  pages[0].makePanel = [](wxWindow* parent, fw::SettingsPage& page, fw::ui::PropertySheet& sheet) {
    return new fw::ui::COverViewPanel(parent, static_cast<fw::COverViewDlg&>(page), sheet);
  };
  pages[1].caption = "IP Filter";
  pages[1].page = std::make_unique<CIPFilterDlg>();
  pages[1].makePanel = [](wxWindow* parent, fw::SettingsPage& page, fw::ui::PropertySheet& sheet) {
    return new fw::ui::CIPFilterPanel(parent, static_cast<CIPFilterDlg&>(page), sheet);
  };
  pages[2].caption = "Security";
  pages[2].page = std::make_unique<CSecurityDlg>();
  pages[2].makePanel = [](wxWindow* parent, fw::SettingsPage& page, fw::ui::PropertySheet& sheet) {
    return new fw::ui::CSecurityPanel(parent, static_cast<CSecurityDlg&>(page), sheet);
  };
  return pages;
}

// What a click does: the control's state, then its notification.
void Click(wxWindow& sheet, int id, bool check = true) {
  wxWindow* control = sheet.FindWindow(id);
  // A fatal assertion returns from Click alone; the step that called it carries on with its next
  // line.
  ASSERT_NE(control, nullptr) << id;
  wxCommandEvent event(wxEVT_BUTTON, id);
  // SetValue on a wxCheckBox sends no event, so the box is set first and the event then carries
  // the same value, as it would after a real click. Any other control gets the plain button event,
  // and check is ignored.
  if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
    box->SetValue(check);
    event.SetEventType(wxEVT_CHECKBOX);
    event.SetInt(check);
  }
  event.SetEventObject(control);
  control->ProcessWindowEvent(event);
  qrv::test::Pump(30);
}

// The steps only queue up here; they run from timer ticks inside ShowModal at the end, so their
// captures by reference stay valid. Each step relies on the state the one before it left, such as
// the selected tab or the typed password.
TEST(SecurityPanels, LoginUnlocksTheSheetTheFilterWritesAndAPasswordChangeClosesIt) {
  qrv::test::EnsureWxApp();
  fwtest::Harness h;
  auto device = fwtest::Kq40Device(1, 0x7F000002);
  device.password = "abcd";
  device.loginState = fw::kLoginRequired;
  ASSERT_TRUE(fwuitest::OpenDevice(h, device));
  ASSERT_TRUE(h.doc->LoginRequired());

  auto pages = Pages();
  // The document is set before the pages are moved into the sheet on the next line. The pages hold
  // it by plain pointer, and h is declared first so that it outlives them.
  for (auto& p : pages) p.page->SetDocument(h.doc.get());
  fw::ui::PropertySheet sheet(nullptr, "KQ40", std::move(pages), h.ui);
  wxNotebook& book = *sheet.Notebook();
  Steps steps;
  steps.Add([&] {
    book.SetSelection(1);  // refused while the device asks for a login
  });
  steps.Add([&] {
    EXPECT_EQ(book.GetSelection(), 0);
    // The Security tab must open even while the device is locked, since the login itself is there.
    book.SetSelection(2);
  });
  steps.Add([&] {
    ASSERT_EQ(book.GetSelection(), 2);
    for (int id : {CSecurityDlg::IDC_LOGIN_PASSWORD, CSecurityDlg::IDC_PASSWORD,
                   CSecurityDlg::IDC_CONFIRM_PASSWORD}) {
      EXPECT_TRUE(sheet.FindWindow(id)->HasFlag(wxTE_PASSWORD)) << id;
    }
    for (int id : {CSecurityDlg::IDC_IMPORT, CSecurityDlg::IDC_EXPORT,
                   CSecurityDlg::IDC_IMPORT_EXPORT_GROUP}) {
      // Presence is asserted apart from visibility: a control that was never created must fail the
      // test, not pass as hidden.
      ASSERT_NE(sheet.FindWindow(id), nullptr) << id;
      EXPECT_FALSE(sheet.FindWindow(id)->IsShown()) << id;
    }
    EXPECT_TRUE(Enabled(sheet, CSecurityDlg::IDC_LOGIN_PASSWORD));
    EXPECT_FALSE(Enabled(sheet, CSecurityDlg::IDC_MODIFY));
    EXPECT_FALSE(Enabled(sheet, CSecurityDlg::IDC_FACTORY_SETTING));  // Ethernet
    // A wrong password first. It is typed one step ahead of the click, so the screenshot in
    // between shows it masked.
    Type(sheet, CSecurityDlg::IDC_LOGIN_PASSWORD, "zzzz");
  });
  steps.Add([&] {
    qrv::test::SaveScreenshot(&sheet, "security_page_locked");
    Click(sheet, CSecurityDlg::IDC_LOGIN);
    ASSERT_FALSE(h.ui.boxes.empty());
    EXPECT_EQ(h.ui.boxes.back().id, 911);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(sheet.FindWindow(CSecurityDlg::IDC_LOGIN_PASSWORD))->GetValue(), "");
    // The failed login must not have lifted the lock; the next step expects the selection to be
    // still on tab 2.
    book.SetSelection(1);
  });
  steps.Add([&] {
    EXPECT_EQ(book.GetSelection(), 2);
    Type(sheet, CSecurityDlg::IDC_LOGIN_PASSWORD, "abcd");
    Click(sheet, CSecurityDlg::IDC_LOGIN);
    EXPECT_FALSE(h.doc->LoginRequired());
    EXPECT_FALSE(Enabled(sheet, CSecurityDlg::IDC_LOGIN_PASSWORD));
    EXPECT_TRUE(Enabled(sheet, CSecurityDlg::IDC_MODIFY));
    // Logging in opens only the Modify button; the two new-password edits wait until that is
    // clicked.
    EXPECT_FALSE(Enabled(sheet, CSecurityDlg::IDC_PASSWORD));
    Click(sheet, CSecurityDlg::IDC_MODIFY);
    EXPECT_TRUE(Enabled(sheet, CSecurityDlg::IDC_PASSWORD));
    // Four characters are the device's four bytes, one a character.
    for (int id : {CSecurityDlg::IDC_PASSWORD, CSecurityDlg::IDC_CONFIRM_PASSWORD}) {
      // The last character takes two bytes in UTF-8 but must reach the device as the single byte
      // 0xE9, so a plain copy of the UTF-8 text would fail the checks at the end. FromUTF8 also
      // keeps the test independent of the locale, which a char string given to SetValue is not.
      dynamic_cast<wxTextCtrl*>(sheet.FindWindow(id))->SetValue(wxString::FromUTF8("wxy\u00e9"));
    }
  });
  steps.Add([&] {
    qrv::test::SaveScreenshot(&sheet, "security_page");
    book.SetSelection(1);
  });
  steps.Add([&] {
    ASSERT_EQ(book.GetSelection(), 1);
    EXPECT_FALSE(Enabled(sheet, CIPFilterDlg::AddressControl(1)));
    Click(sheet, CIPFilterDlg::IDC_ENABLE_FILTER);
    EXPECT_TRUE(Enabled(sheet, CIPFilterDlg::NetmaskControl(8)));
    // An enabled Apply shows that the click was recorded as a change, not just reflected in the
    // rows.
    EXPECT_TRUE(sheet.FindWindow(wxID_APPLY)->IsEnabled());
  });
  steps.Add([&] {
    qrv::test::SaveScreenshot(&sheet, "ip_filter_page");
    // Apply: the filter's block 6 with its switch bit, then the new
    // password's block 0 write, which closes the sheet.
    h.link.sentRequests.clear();
    Click(sheet, wxID_APPLY);
  });
  // Start comes before ShowModal, which blocks while its event loop serves the ticks. The last
  // step has to close the sheet for the call to return.
  steps.Start();
  EXPECT_EQ(sheet.ShowModal(), wxID_CANCEL);
  EXPECT_TRUE(steps.Done());
  const auto writes = Writes(h.link);
  // Fatal, because the lines below index both writes.
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(fw::RequestHeader::FromBytes(writes[0].data()).BlockId(), 6);
  EXPECT_EQ(fw::GetBE32(writes[0].data() + fw::RequestHeader::kSize), 0x80000000u);
  EXPECT_EQ(fw::RequestHeader::FromBytes(writes[1].data()).BlockId(), 0);
  EXPECT_EQ(fw::GetBE32(writes[1].data() + fw::RequestHeader::kSize), 0x08000000u);
  // The 48 bytes are counted from the end of the header, so they include the four of the mask word
  // checked above.
  const std::size_t password = fw::RequestHeader::kSize + 48;
  EXPECT_EQ(Bytes(writes[1].begin() + password, writes[1].begin() + password + 4),
            (Bytes{'w', 'x', 'y', 0xE9}));
  EXPECT_EQ(h.ui.boxes.back().id, 918);
  EXPECT_EQ(h.protocol().loginPassword, "wxy\xE9");
}

}  // namespace

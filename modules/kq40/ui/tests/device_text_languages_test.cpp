// Typed device texts in each of the program's languages (English 1252,
// Traditional Chinese 950, Simplified Chinese 936): the Security page's
// new password, a subject cell of the Mail page's grid and the Basic
// page's module name, each with a Latin-1, a 1252-only, a Chinese and an
// unheld character. What the code page holds reaches the device as its
// bytes; what it cannot hold refuses the Apply (or the cell) with a message
// that names the field, and nothing is sent. Keeps a screenshot of a
// refused password.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>

#include "comm/wire/byte_order.h"
#include "common/core/text/device_text.h"
#include "modules/framework/core/document/block_text.h"
#include "modules/kq40/core/basic_page.h"
#include "modules/framework/core/pages/mail_page.h"
#include "modules/framework/core/pages/security_page.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/kq40/ui/basic_panel.h"
#include "modules/framework/ui/mail_panel.h"
#include "modules/framework/ui/property_sheet.h"
#include "modules/framework/ui/security_panel.h"
#include "support/harness.h"
#include "support/sheet_fixture.h"
#include "support/wx_test_app.h"

namespace {

using fwtest::Bytes;

// What an Apply of the typed text comes to.
enum class Outcome { Sent, Refused, PasswordError };

struct Expected {
  Outcome outcome;
  Bytes bytes;  // Sent: the field's bytes as the device gets them
};

struct Case {
  unsigned language;
  const char* typed;  // UTF-8
  Expected expected;
};

const Expected kRefused{Outcome::Refused, {}};

std::string Trace(const Case& c) { return std::to_string(c.language) + " " + c.typed; }

// The program runs in the case's language while the case runs.
class InLanguage {
 public:
  explicit InLanguage(unsigned language) {
    qrv::SetDeviceCodePage(qrv::AnsiCodePageOf(language));
  }
  ~InLanguage() { qrv::SetDeviceCodePage(1252); }
};

std::string RefusalText(const std::string& field) {
  return "\"" + field + "\" holds a character that the language's code page cannot store. "
         "Nothing was written.";
}

// One page in a sheet over the device; body runs while the sheet is shown.
template <typename Dlg, typename Panel>
void RunSheet(fwtest::Harness& h, const char* caption,
              const std::function<void(fw::ui::PropertySheet&, Dlg&)>& body) {
  auto pages = fwuitest::OnePage<Dlg, Panel>(caption, h.doc.get());
  Dlg* page = fwuitest::PageOf<Dlg>(pages);
  fw::ui::PropertySheet sheet(nullptr, "KQ40", std::move(pages), h.ui);
  bool ran = false;
  sheet.CallAfter([&] {
    qrv::test::Pump(60);
    body(sheet, *page);
    ran = true;
    if (sheet.IsModal()) sheet.EndModal(wxID_CANCEL);
  });
  sheet.ShowModal();
  EXPECT_TRUE(ran);
}

void TypeUtf8(wxWindow& sheet, int id, const char* text) {
  auto* edit = dynamic_cast<wxTextCtrl*>(sheet.FindWindow(id));
  ASSERT_NE(edit, nullptr) << id;
  edit->SetValue(wxString::FromUTF8(text));
}

TEST(DeviceTextLanguages, SecurityPasswordIsItsFourBytesOrRefused) {
  qrv::test::EnsureWxApp();
  using Dlg = fw::CSecurityDlg;
  const Case cases[] = {
      // "abcé": 936 gives é two bytes, so the edit keeps "abc", too short.
      {1033, "abc\u00e9", {Outcome::Sent, {0x61, 0x62, 0x63, 0xE9}}},
      {1028, "abc\u00e9", kRefused},
      {2052, "abc\u00e9", {Outcome::PasswordError, {}}},
      // "ab€€": 950 gives € two bytes, so the edit keeps "ab€".
      {1033, "ab\u20ac\u20ac", {Outcome::Sent, {0x61, 0x62, 0x80, 0x80}}},
      {1028, "ab\u20ac\u20ac", {Outcome::Sent, {0x61, 0x62, 0xA3, 0xE1}}},
      {2052, "ab\u20ac\u20ac", {Outcome::Sent, {0x61, 0x62, 0x80, 0x80}}},
      // "警報": two characters, four bytes in either Chinese page.
      {1033, "\u8b66\u5831", kRefused},
      {1028, "\u8b66\u5831", {Outcome::Sent, {0xC4, 0xB5, 0xB3, 0xF8}}},
      {2052, "\u8b66\u5831", {Outcome::Sent, {0xBE, 0xAF, 0x88, 0xF3}}},
      // Hangul, which none of the three pages holds.
      {1033, "\ud55c\ud55c\ud55c\ud55c", kRefused},
      {1028, "\ud55c\ud55c\ud55c\ud55c", kRefused},
      {2052, "\ud55c\ud55c\ud55c\ud55c", kRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Trace(c));
    InLanguage language(c.language);
    fwtest::Harness h;
    ASSERT_TRUE(fwuitest::OpenDevice(h, fwtest::Kq40Device(1, 0x7F000002)));
    RunSheet<Dlg, fw::ui::CSecurityPanel>(h, "Security", [&](fw::ui::PropertySheet& sheet, Dlg&) {
      auto* modify = dynamic_cast<wxCheckBox*>(sheet.FindWindow(Dlg::IDC_MODIFY));
      ASSERT_NE(modify, nullptr);
      modify->SetValue(true);
      fwuitest::Notify(modify, wxEVT_CHECKBOX, 1);
      TypeUtf8(sheet, Dlg::IDC_PASSWORD, c.typed);
      TypeUtf8(sheet, Dlg::IDC_CONFIRM_PASSWORD, c.typed);
      qrv::test::Pump(30);
      if (c.language == 1028 && std::string(c.typed) == "\u8b66\u5831") {
        qrv::test::SaveScreenshot(&sheet, "security_page_traditional_chinese");
      }
      sheet.Apply();
      if (c.expected.outcome == Outcome::Refused) {
        // The typed password stays for the user to mend.
        auto* edit = dynamic_cast<wxTextCtrl*>(sheet.FindWindow(Dlg::IDC_PASSWORD));
        EXPECT_EQ(edit->GetValue(), wxString::FromUTF8(c.typed));
        EXPECT_TRUE(sheet.FindWindow(wxID_APPLY)->IsEnabled());
      }
    });
    const auto writes = fwuitest::Writes(h.link);
    switch (c.expected.outcome) {
      case Outcome::Sent: {
        ASSERT_EQ(writes.size(), 1u);
        const std::uint8_t* block = writes[0].data() + fw::RequestHeader::kSize;
        EXPECT_EQ(fw::GetBE32(block), 0x08000000u);
        EXPECT_EQ(Bytes(block + 48, block + 52), c.expected.bytes);
        ASSERT_FALSE(h.ui.boxes.empty());
        EXPECT_EQ(h.ui.boxes.back().text, "Configuration is successful");
        break;
      }
      case Outcome::Refused:
        EXPECT_TRUE(writes.empty());
        ASSERT_EQ(h.ui.boxes.size(), 1u);
        EXPECT_EQ(h.ui.boxes[0].text, RefusalText("Password"));
        break;
      case Outcome::PasswordError:
        EXPECT_TRUE(writes.empty());
        ASSERT_EQ(h.ui.boxes.size(), 1u);
        EXPECT_EQ(h.ui.boxes[0].id, 910);
        EXPECT_EQ(h.ui.boxes[0].text, "Password input error");
        break;
    }
  }
}

// The texts of the mail subject and of the module name.
const Case kTextCases[] = {
    {1033, "Caf\u00e9", {Outcome::Sent, {0x43, 0x61, 0x66, 0xE9}}},
    {1028, "Caf\u00e9", kRefused},
    {2052, "Caf\u00e9", {Outcome::Sent, {0x43, 0x61, 0x66, 0xA8, 0xA6}}},
    {1033, "\u20ac1", {Outcome::Sent, {0x80, 0x31}}},
    {1028, "\u20ac1", {Outcome::Sent, {0xA3, 0xE1, 0x31}}},
    {2052, "\u20ac1", {Outcome::Sent, {0x80, 0x31}}},
    {1033, "\u8b66\u5831", kRefused},
    {1028, "\u8b66\u5831", {Outcome::Sent, {0xC4, 0xB5, 0xB3, 0xF8}}},
    {2052, "\u8b66\u5831", {Outcome::Sent, {0xBE, 0xAF, 0x88, 0xF3}}},
    {1033, "A\ud55c", kRefused},
    {1028, "A\ud55c", kRefused},
    {2052, "A\ud55c", kRefused},
};

// A KQ-40 whose Basic page applies as it loads: network and station 1, a
// listen port, and the name's bytes as given.
fwtest::FakeDevice NamedDevice(const Bytes& name) {
  auto device = fwtest::Kq40Device(1, 0x7F000002, 0x0209);
  Bytes b0(64, 0);
  std::copy(name.begin(), name.end(), b0.begin() + 4);
  fw::PutBE32(b0.data() + 36, 0x7F000002);
  fw::PutBE32(b0.data() + 40, 0xFF000000);
  fw::PutBE32(b0.data() + 44, 0x7F000001);
  fw::PutBE16(b0.data() + 62, 0x0101);
  device.blocks[0] = b0;
  device.blocks[45] = Bytes(368, 0);
  fw::PutBE16(device.blocks[45].data() + 6, 5000);
  return device;
}

// The field's bytes in the written block, and a zero after them.
void ExpectField(const std::uint8_t* field, const Bytes& expected) {
  EXPECT_EQ(Bytes(field, field + expected.size()), expected);
  EXPECT_EQ(field[expected.size()], 0);
}

TEST(DeviceTextLanguages, MailSubjectCellIsItsBytesOrRefused) {
  qrv::test::EnsureWxApp();
  using Dlg = fw::CMailDlg;
  for (const Case& c : kTextCases) {
    SCOPED_TRACE(Trace(c));
    InLanguage language(c.language);
    fwtest::Harness h;
    auto device = fwtest::Kq40Device(1, 0x7F000002, 0x0209);
    Bytes b1(368, 0);
    fw::PutBlockText(b1.data() + 72, 64, "Boiler alarm");
    Bytes b46(140, 0);
    fw::PutBE16(b46.data() + 4, 25);  // a valid port, so the page applies
    device.blocks = {{1, b1}, {2, Bytes(260, 0)}, {46, b46}};
    ASSERT_TRUE(fwuitest::OpenDevice(h, device));
    RunSheet<Dlg, fw::ui::CMailPanel>(h, "Mail", [&](fw::ui::PropertySheet& sheet, Dlg& page) {
      auto* subjects = dynamic_cast<wxGrid*>(sheet.FindWindow(Dlg::IDC_SUBJECT_GRID));
      ASSERT_NE(subjects, nullptr);
      ASSERT_TRUE(page.Subjects().StartEdit(0, 0));
      qrv::test::Pump(30);
      // The text typed into the cell's editor, committed as Enter does.
      wxGridCellEditor* editor = subjects->GetCellEditor(0, 0);
      auto* control = dynamic_cast<wxTextCtrl*>(editor->GetControl());
      editor->DecRef();
      ASSERT_NE(control, nullptr);
      control->SetValue(wxString::FromUTF8(c.typed));
      subjects->DisableCellEditControl();
      qrv::test::Pump(30);
      const bool refused = c.expected.outcome == Outcome::Refused;
      // A refused cell shows its old text again (its editor reopens on it;
      // on this display without a window manager the editor then loses the
      // focus, which cancels the edit).
      if (refused) page.Subjects().CancelEdit();
      qrv::test::Pump(30);
      EXPECT_EQ(subjects->GetCellValue(0, 0),
                refused ? wxString("Boiler alarm") : wxString::FromUTF8(c.typed));
      sheet.Apply();
    });
    const auto writes = fwuitest::Writes(h.link);
    // A cancelled edit still marks its subject, so block 1 goes out either way.
    ASSERT_EQ(writes.size(), 1u);
    const std::uint8_t* block = writes[0].data() + fw::RequestHeader::kSize;
    EXPECT_EQ(fw::GetBE32(block), 0x20000000u);  // subject 1
    if (c.expected.outcome == Outcome::Refused) {
      ASSERT_EQ(h.ui.boxes.size(), 1u);
      EXPECT_EQ(h.ui.boxes[0].text, RefusalText("Subject of Event"));
      ExpectField(block + 72, Bytes{'B', 'o', 'i', 'l', 'e', 'r', ' ', 'a', 'l', 'a', 'r', 'm'});
      continue;
    }
    EXPECT_TRUE(h.ui.boxes.empty()) << (h.ui.boxes.empty() ? "" : h.ui.boxes[0].text);
    ExpectField(block + 72, c.expected.bytes);
  }
}

TEST(DeviceTextLanguages, ModuleNameIsItsBytesOrRefused) {
  qrv::test::EnsureWxApp();
  using Dlg = kq40::CBasicDlg;
  for (const Case& c : kTextCases) {
    SCOPED_TRACE(Trace(c));
    InLanguage language(c.language);
    fwtest::Harness h;
    ASSERT_TRUE(fwuitest::OpenDevice(h, NamedDevice({'p', 'l', 'c'})));
    RunSheet<Dlg, kq40::CBasicPanel>(h, "Basic", [&](fw::ui::PropertySheet& sheet, Dlg&) {
      TypeUtf8(sheet, Dlg::IDC_NAME, c.typed);
      qrv::test::Pump(30);
      sheet.Apply();
      if (c.expected.outcome == Outcome::Refused) {
        auto* edit = dynamic_cast<wxTextCtrl*>(sheet.FindWindow(Dlg::IDC_NAME));
        EXPECT_EQ(edit->GetValue(), wxString::FromUTF8(c.typed));  // kept to be mended
      }
    });
    const auto writes = fwuitest::Writes(h.link);
    if (c.expected.outcome == Outcome::Refused) {
      EXPECT_TRUE(writes.empty());
      ASSERT_EQ(h.ui.boxes.size(), 1u);
      EXPECT_EQ(h.ui.boxes[0].text, RefusalText("Module Name"));
      continue;
    }
    EXPECT_TRUE(h.ui.boxes.empty()) << (h.ui.boxes.empty() ? "" : h.ui.boxes[0].text);
    ASSERT_EQ(writes.size(), 1u);
    const std::uint8_t* block = writes[0].data() + fw::RequestHeader::kSize;
    EXPECT_EQ(fw::GetBE32(block), 0x80000000u);
    ExpectField(block + 4, c.expected.bytes);
  }
}

// The name's limit counts bytes: 31 of them, so sixteen Chinese characters
// (32 bytes in 950) do not all go in, while 31 letters do.
TEST(DeviceTextLanguages, TheNamesLimitCountsTheEncodedBytes) {
  qrv::test::EnsureWxApp();
  using Dlg = kq40::CBasicDlg;
  InLanguage language(1028);
  fwtest::Harness h;
  ASSERT_TRUE(fwuitest::OpenDevice(h, NamedDevice({'p', 'l', 'c'})));
  RunSheet<Dlg, kq40::CBasicPanel>(h, "Basic", [&](fw::ui::PropertySheet& sheet, Dlg&) {
    auto* edit = dynamic_cast<wxTextCtrl*>(sheet.FindWindow(Dlg::IDC_NAME));
    ASSERT_NE(edit, nullptr);
    std::string sixteen;
    for (int i = 0; i < 16; ++i) sixteen += "\u8b66";
    edit->SetValue(wxString::FromUTF8(sixteen));
    EXPECT_EQ(edit->GetValue().length(), 15u);
    edit->SetValue(wxString(31, 'n'));
    EXPECT_EQ(edit->GetValue(), wxString(31, 'n'));
  });
}

// A name the device holds in bytes no page decodes, and one filled beyond
// what may be typed, go back byte for byte when another field changes.
TEST(DeviceTextLanguages, AnUntouchedNameGoesBackByteForByte) {
  qrv::test::EnsureWxApp();
  using Dlg = kq40::CBasicDlg;
  for (unsigned languageId : {1033u, 1028u, 2052u}) {
    SCOPED_TRACE(languageId);
    InLanguage language(languageId);
    fwtest::Harness h;
    const Bytes name = {0x81, 'P', 'L', 'C', 0xA4, 0xFF};  // 0xA4 a lone lead byte in 950
    ASSERT_TRUE(fwuitest::OpenDevice(h, NamedDevice(name)));
    RunSheet<Dlg, kq40::CBasicPanel>(h, "Basic", [&](fw::ui::PropertySheet& sheet, Dlg&) {
      fwuitest::Choose(sheet, Dlg::IDC_LANGUAGE, 2);
      sheet.Apply();
    });
    EXPECT_TRUE(h.ui.boxes.empty()) << (h.ui.boxes.empty() ? "" : h.ui.boxes[0].text);
    const auto writes = fwuitest::Writes(h.link);
    ASSERT_EQ(writes.size(), 1u);
    const std::uint8_t* block = writes[0].data() + fw::RequestHeader::kSize;
    ExpectField(block + 4, name);
  }
}

}  // namespace

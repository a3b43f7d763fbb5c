// A typed community on the "SNMP" page in each of the program's languages
// (English 1252, Traditional Chinese 950, Simplified Chinese 936), with a
// Latin-1, a 1252-only, a Chinese and an unheld character: what the code
// page holds reaches block 43 as its bytes; what it cannot hold refuses the
// Apply with a message that names the field, and nothing is sent.
#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <cstring>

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

TEST(SnmpLanguages, ACommunityIsItsBytesOrRefused) {
  qrv::test::EnsureWxApp();
  struct Case {
    unsigned language;
    const char* typed;
    std::optional<Bytes> bytes;  // nullopt: refused
  };
  const Case cases[] = {
      {1033, "caf\u00e9", Bytes{0x63, 0x61, 0x66, 0xE9}},
      {1028, "caf\u00e9", std::nullopt},
      {2052, "caf\u00e9", Bytes{0x63, 0x61, 0x66, 0xA8, 0xA6}},
      {1033, "\u20ac1", Bytes{0x80, 0x31}},
      {1028, "\u20ac1", Bytes{0xA3, 0xE1, 0x31}},
      {2052, "\u20ac1", Bytes{0x80, 0x31}},
      {1033, "\u8b66\u5831", std::nullopt},
      {1028, "\u8b66\u5831", Bytes{0xC4, 0xB5, 0xB3, 0xF8}},
      {2052, "\u8b66\u5831", Bytes{0xBE, 0xAF, 0x88, 0xF3}},
      {1033, "a\ud55c", std::nullopt},
      {1028, "a\ud55c", std::nullopt},
      {2052, "a\ud55c", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.language) + " " + c.typed);
    qrv::SetDeviceCodePage(qrv::AnsiCodePageOf(c.language));
    fwtest::Harness h;
    auto device = fwtest::Kq40Device(1, 0x7F000002, 0x0209);
    Bytes b43(272, 0);
    fw::PutBE16(b43.data() + 4, 1);
    std::memcpy(b43.data() + 8, "public", 6);
    std::memcpy(b43.data() + 72, "private", 7);
    device.blocks[43] = b43;
    ASSERT_TRUE(fwuitest::OpenDevice(h, device));
    auto pages = fwuitest::OnePage<CSNMPDlg, kq40::CSNMPPanel>("SNMP", h.doc.get());
    fw::ui::PropertySheet sheet(nullptr, "KQ40", std::move(pages), h.ui);
    bool ran = false;
    sheet.CallAfter([&] {
      qrv::test::Pump(60);
      auto* first = dynamic_cast<wxTextCtrl*>(sheet.FindWindow(CSNMPDlg::IDC_COMMUNITY1));
      ASSERT_NE(first, nullptr);
      first->SetValue(wxString::FromUTF8(c.typed));
      qrv::test::Pump(30);
      sheet.Apply();
      if (!c.bytes) {  // kept
        EXPECT_EQ(first->GetValue(), wxString::FromUTF8(c.typed));
      }
      ran = true;
      sheet.EndModal(wxID_CANCEL);
    });
    sheet.ShowModal();
    ASSERT_TRUE(ran);
    const auto writes = fwuitest::Writes(h.link);
    if (!c.bytes) {
      EXPECT_TRUE(writes.empty());
      // Told once, by Apply: closing the sheet checks nothing.
      ASSERT_EQ(h.ui.boxes.size(), 1u);
      EXPECT_EQ(h.ui.boxes[0].text,
                "\"Community String 1\" holds a character that the language's code page "
                "cannot store. Nothing was written.");
      continue;
    }
    EXPECT_TRUE(h.ui.boxes.empty()) << (h.ui.boxes.empty() ? "" : h.ui.boxes[0].text);
    ASSERT_EQ(writes.size(), 1u);
    const std::uint8_t* block = writes[0].data() + fw::RequestHeader::kSize;
    EXPECT_EQ(fw::GetBE32(block), 0x80000000u);
    EXPECT_EQ(Bytes(block + 8, block + 8 + c.bytes->size()), *c.bytes);
    EXPECT_EQ(block[8 + c.bytes->size()], 0);
    EXPECT_EQ(Bytes(block + 72, block + 80), (Bytes{'p', 'r', 'i', 'v', 'a', 't', 'e', 0}));
  }
  qrv::SetDeviceCodePage(1252);
}

}  // namespace

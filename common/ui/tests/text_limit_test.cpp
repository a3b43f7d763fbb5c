// A limited field and a paste longer than its room, through the display's
// clipboard and Ctrl+V as a user pastes: the part that fits goes in where
// the caret was (over a selection too) and the field is never emptied. The
// toolkit's own maximum length refused such a paste whole: an empty field
// took nothing and a selected name was left empty. Bytes are counted in the
// code page of the program's language, characters where that is the limit.
#include "common/ui/text_limit.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>

#include "common/core/text/device_text.h"
#include "common/ui/byte_text.h"
#include "support/wx_test_app.h"

namespace qrv {
namespace {

// Ctrl+V into the focused field, at its caret or over its selection.
void Paste(const wxString& text) {
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->SetData(new wxTextDataObject(text));
  wxTheClipboard->Close();
  wxUIActionSimulator().Char('v', wxMOD_CONTROL);
  test::Pump(300);
}

TEST(TextLimit, APasteTooLongKeepsWhatFitsAndNeverEmptiesTheField) {
  test::EnsureWxApp();
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  struct Case {
    const char* what;
    std::function<void(wxTextCtrl*, std::size_t)> limit;
    std::size_t room;
    const char* before;
    long from, to;  // the selection pasted over (from == to: the caret)
    std::string pasted, after;
  } cases[] = {
      {"module name, empty, 32 pasted", &LimitDeviceBytes, 31, "", 0, 0, letters.substr(0, 32),
       letters.substr(0, 31)},
      {"module name, empty, 52 pasted", &LimitDeviceBytes, 31, "", 0, 0, letters, letters.substr(0, 31)},
      {"packet name selected, 40 pasted over it", &LimitDeviceBytes, 16, "Packet1", 0, 7,
       letters.substr(0, 40), letters.substr(0, 16)},
      {"a name, caret in the middle", &LimitDeviceBytes, 10, "abcdef", 3, 3, "XYZUVW", "abcXYZUdef"},
      {"a number of five digits", &LimitTextChars, 5, "12", 2, 2, "34567", "12345"},
      {"fits whole", &LimitTextChars, 5, "12", 0, 2, "345", "345"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Limited field", wxPoint(40, 40));
    auto* field = new wxTextCtrl(dialog, wxID_ANY, "", wxDefaultPosition, wxSize(320, -1));
    c.limit(field, c.room);
    field->ChangeValue(c.before);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(field, 0, wxALL, 20);
    dialog->SetSizerAndFit(sizer);
    dialog->Show();
    test::Pump(100);
    field->SetFocus();
    test::Pump(50);
    field->SetSelection(c.from, c.to);  // after the focus, which selects all
    Paste(c.pasted);
    EXPECT_EQ(field->GetValue().utf8_string(), c.after);
    dialog->Destroy();
    test::Pump();
  }
}

// The byte limit of a code page of two bytes a character: a paste keeps the
// whole characters that fit.
TEST(TextLimit, APasteKeepsTheWholeCharactersThatFitTheBytes) {
  test::EnsureWxApp();
  const unsigned was = DeviceCodePage();
  SetDeviceCodePage(950);
  auto* dialog = new wxDialog(nullptr, wxID_ANY, "Limited field", wxPoint(40, 40));
  auto* field = new wxTextCtrl(dialog, wxID_ANY, "", wxDefaultPosition, wxSize(320, -1));
  LimitDeviceBytes(field, 31);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(field, 0, wxALL, 20);
  dialog->SetSizerAndFit(sizer);
  dialog->Show();
  test::Pump(100);
  std::string sixteen;
  for (int i = 0; i < 16; ++i) sixteen += "\u8b66";
  field->SetFocus();
  test::Pump(50);
  Paste(wxString::FromUTF8(sixteen));
  EXPECT_EQ(field->GetValue().length(), 15u);  // 30 bytes; a 16th would make 32
  dialog->Destroy();
  test::Pump();
  SetDeviceCodePage(was);
}

}  // namespace
}  // namespace qrv

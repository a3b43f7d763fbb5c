// A field whose validator refuses some characters keeps its selected text
// when such a character is typed over it: GTK took the selection away
// before the validator refused the character, and the field was left
// empty. A settings page's fields are covered once its controls are made,
// wherever they lie in the page's boxes. Real keys through the display of
// the test's own. A paste holding a refused character is refused whole.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <string>

#include "common/ui/typed_key_refusal.h"
#include "support/wx_test_app.h"

namespace {

namespace test = qrv::test;

struct Case {
  const char* field;  // "digits" or "signed" (digits, '-' and '.')
  const char* before;
  const char* keys;
  const char* after;
};

class ValidatedFields : public ::testing::TestWithParam<Case> {};

TEST_P(ValidatedFields, KeysTheValidatorRefusesLeaveTheSelectedText) {
  const Case& c = GetParam();
  test::EnsureWxApp();
  auto* dialog = new wxDialog(nullptr, wxID_ANY, "Validated fields", wxPoint(40, 40), wxDefaultSize);
  // Nested as a page's group boxes hold them.
  auto* page = new wxPanel(dialog);
  auto* group = new wxPanel(page);
  auto* digits = new wxTextCtrl(group, wxID_ANY, "", wxDefaultPosition, wxSize(80, -1), 0,
                                wxTextValidator(wxFILTER_DIGITS));
  wxTextValidator signedChars(wxFILTER_INCLUDE_CHAR_LIST);
  signedChars.SetCharIncludes("0123456789-.");
  auto* signedField = new wxTextCtrl(group, wxID_ANY, "", wxDefaultPosition, wxSize(80, -1), 0, signedChars);
  auto* plain = new wxTextCtrl(group, wxID_ANY);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  for (wxWindow* w : {static_cast<wxWindow*>(digits), static_cast<wxWindow*>(signedField),
                      static_cast<wxWindow*>(plain)})
    sizer->Add(w, 0, wxALL, 4);
  group->SetSizer(sizer);
  auto* pageSizer = new wxBoxSizer(wxVERTICAL);
  pageSizer->Add(group);
  page->SetSizer(pageSizer);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(page);
  dialog->SetSizerAndFit(top);
  qrv::RefuseKeysTheValidatorsRefuse(*page);
  dialog->Show();
  test::Pump(300);

  wxTextCtrl* field = std::string(c.field) == "digits" ? digits : signedField;
  field->ChangeValue(c.before);
  test::TypeKeysOver(*field, c.keys);
  EXPECT_EQ(field->GetValue().ToStdString(), c.after);
  // A field without a validator takes every key.
  plain->ChangeValue("x");
  test::TypeKeysOver(*plain, "a b");
  EXPECT_EQ(plain->GetValue().ToStdString(), "a b");
  dialog->Destroy();
  test::Pump(100);
}

INSTANTIATE_TEST_SUITE_P(Keys, ValidatedFields,
                         ::testing::Values(Case{"digits", "1", "a b", "1"},
                                           Case{"digits", "733", "x", "733"},
                                           Case{"digits", "733", "0", "0"},
                                           Case{"digits", "4", "a7", "7"},
                                           Case{"signed", "12", "z", "12"},
                                           Case{"signed", "12", "-3.5", "-3.5"}));

// A paste over a selected part of a validated field: one holding a
// character the validator refuses leaves the text and the selection as they
// were (GTK had pasted it as it was); one of characters it takes replaces
// the selection.
TEST(ValidatedFieldPastes, APasteHoldingARefusedCharacterLeavesTheText) {
  test::EnsureWxApp();
  const struct {
    const char* pasted;
    const char* after;  // from 733 with its middle 3 selected
  } cases[] = {
      {"1x", "733"},
      {" 5", "733"},
      {"-", "733"},
      {"19", "7193"},
  };
  auto* dialog = new wxDialog(nullptr, wxID_ANY, "Validated field", wxPoint(40, 40), wxDefaultSize);
  auto* digits = new wxTextCtrl(dialog, wxID_ANY, "", wxDefaultPosition, wxSize(80, -1), 0,
                                wxTextValidator(wxFILTER_DIGITS));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(digits, 0, wxALL, 4);
  dialog->SetSizerAndFit(sizer);
  qrv::RefuseKeysTheValidatorsRefuse(*dialog);
  dialog->Show();
  test::Pump(300);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pasted);
    digits->ChangeValue("733");
    test::PasteOver(*digits, c.pasted, 1, 2);
    EXPECT_EQ(digits->GetValue().ToStdString(), c.after);
    if (std::string(c.after) == "733") {
      long from = 0, to = 0;
      digits->GetSelection(&from, &to);
      EXPECT_EQ(from, 1);
      EXPECT_EQ(to, 2);
    }
  }
  dialog->Destroy();
  test::Pump(100);
}

}  // namespace

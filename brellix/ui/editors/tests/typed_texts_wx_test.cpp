// Typed texts of Brellix's dialogs in each of the program's languages
// (English 1252, Traditional Chinese 950, Simplified Chinese 936): a
// module's name in "Edit" and an editor form's field, with a Latin-1, a
// 1252-only, a Chinese and an unheld character. What the code page holds
// reaches the project as its bytes; what it cannot hold refuses OK with a
// message that names the field, and the project keeps what it had.
#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <optional>
#include <string>
#include <vector>

#include "brellix/core/editors/editor_picks.h"
#include "brellix/core/editors/editor_form.h"
#include "brellix/ui/editors/form_dialog.h"
#include "brellix/ui/editors/mod_param_dlg.h"
#include "brellix/ui/text_refusal.h"
#include "common/core/text/device_text.h"
#include "support/doc_fixture.h"
#include "support/wx_test_app.h"

namespace blxtest {
namespace {

using namespace blx;

struct Case {
  unsigned language;
  const char* typed;                 // UTF-8
  std::optional<std::string> bytes;  // nullopt: refused
};

const Case kCases[] = {
    {1033, "Caf\u00e9", std::string("Caf\xE9")},
    {1028, "Caf\u00e9", std::nullopt},
    {2052, "Caf\u00e9", std::string("Caf\xA8\xA6")},
    {1033, "\u20ac1", std::string("\x80" "1")},
    {1028, "\u20ac1", std::string("\xA3\xE1" "1")},
    {2052, "\u20ac1", std::string("\x80" "1")},
    {1033, "\u8b66\u5831", std::nullopt},
    {1028, "\u8b66\u5831", std::string("\xC4\xB5\xB3\xF8")},
    {2052, "\u8b66\u5831", std::string("\xBE\xAF\x88\xF3")},
    {1033, "A\ud55c", std::nullopt},
    {1028, "A\ud55c", std::nullopt},
    {2052, "A\ud55c", std::nullopt},
};

// The program's language for the case, and the refusals it tells.
class InLanguage {
 public:
  explicit InLanguage(unsigned language) : page(qrv::AnsiCodePageOf(language)) {
    qrv::SetDeviceCodePage(page);
    blxui::TextRefusalObserver() = [this](const std::string& text) { refusals.push_back(text); };
  }
  ~InLanguage() {
    blxui::TextRefusalObserver() = nullptr;
    qrv::SetDeviceCodePage(1252);
  }
  unsigned page;
  std::vector<std::string> refusals;
};

std::string RefusalText(const std::string& field) {
  return "\"" + field + "\" holds a character that the language's code page cannot store. "
         "Nothing was written.";
}

class TypedTexts : public DocFixture {};

TEST_F(TypedTexts, AModulesNameInEdit) {
  qrv::test::EnsureWxApp();
  auto project = NewProject(kKesto);
  ASSERT_TRUE(project->Parts().edits.AddSequence());
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.language) + " " + c.typed);
    InLanguage language(c.language);
    CModParamDlg presenter(PartsFor<CModParamDlg>(project->Parts()));
    presenter.m_nMode = 1;
    presenter.m_nSequenceIndex = 0;
    presenter.m_strName = "Line 1";
    auto* dlg = new blxui::ModParamWindow(nullptr, presenter);
    auto* name = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(CModParamDlg::kName));
    ASSERT_NE(name, nullptr);
    name->SetValue(wxString::FromUTF8(c.typed));
    EXPECT_EQ(dlg->PressOk(), c.bytes.has_value());
    if (c.bytes) {
      EXPECT_EQ(presenter.m_strName, *c.bytes);
      EXPECT_TRUE(language.refusals.empty());
    } else {
      EXPECT_EQ(presenter.m_strName, "Line 1");
      EXPECT_EQ(name->GetValue(), wxString::FromUTF8(c.typed));  // kept to be mended
      EXPECT_EQ(language.refusals, std::vector<std::string>{RefusalText(presenter.m_strNameLabel)});
    }
    dlg->Destroy();
    qrv::test::Pump();
  }
}

constexpr int kField = 1001;

// An editor's form with one text field of at most 8 bytes.
struct OneField {
  explicit OneField(unsigned page, const std::string& text) {
    form.SetLimit(kField, 8, false);
    form.SetText(kField, text);
    dialog = new blxui::FormDialog(nullptr, "Form", form, page);
    dialog->AddText(kField, "Comment");
    dialog->Finish();
    dialog->onOK = [this] { return ++oks, true; };
  }
  ~OneField() { dialog->Destroy(); }
  wxTextCtrl* Edit() const { return dynamic_cast<wxTextCtrl*>(dialog->FindWindow(kField)); }
  editors::EditorForm form;
  blxui::FormDialog* dialog;
  int oks = 0;
};

TEST_F(TypedTexts, AnEditorFormsField) {
  qrv::test::EnsureWxApp();
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.language) + " " + c.typed);
    InLanguage language(c.language);
    OneField f(language.page, "old");
    ASSERT_NE(f.Edit(), nullptr);
    f.Edit()->ChangeValue(wxString::FromUTF8(c.typed));
    f.dialog->PressOk();
    if (c.bytes) {
      EXPECT_EQ(f.oks, 1);
      EXPECT_EQ(f.form.Text(kField), *c.bytes);
      EXPECT_TRUE(language.refusals.empty());
    } else {
      EXPECT_EQ(f.oks, 0);
      EXPECT_EQ(f.form.Text(kField), "old");
      EXPECT_EQ(f.Edit()->GetValue(), wxString::FromUTF8(c.typed));
      EXPECT_EQ(language.refusals, std::vector<std::string>{RefusalText("Comment")});
    }
  }
  qrv::test::Pump();
}

TEST_F(TypedTexts, AFormFieldsLimitCountsBytesAndAnUntouchedTextStaysAsItCame) {
  qrv::test::EnsureWxApp();
  {
    InLanguage language(1028);
    OneField f(language.page, "");
    f.Edit()->ChangeValue(wxString::FromUTF8("\u8b66\u5831\u8b66\u5831\u8b66"));  // ten bytes
    f.dialog->PressOk();
    EXPECT_EQ(f.oks, 0);
    EXPECT_EQ(language.refusals,
              std::vector<std::string>{"\"Comment\" is too long: it may take at most 8 bytes. "
                                       "Nothing was written."});
    f.Edit()->ChangeValue(wxString::FromUTF8("\u8b66\u5831\u8b66\u5831"));  // eight
    f.dialog->PressOk();
    EXPECT_EQ(f.oks, 1);
    EXPECT_EQ(f.form.Text(kField), "\xC4\xB5\xB3\xF8\xC4\xB5\xB3\xF8");
  }
  for (unsigned languageId : {1033u, 1028u, 2052u}) {
    InLanguage language(languageId);
    // A byte no page decodes, beyond the field's limit as well.
    const std::string held = "x\x81y\xFFz\xA4\x81\x7F\xFF";
    OneField f(language.page, held);
    f.dialog->PressOk();
    EXPECT_EQ(f.oks, 1) << languageId;
    EXPECT_EQ(f.form.Text(kField), held) << languageId;
  }
  qrv::test::Pump();
}

}  // namespace
}  // namespace blxtest

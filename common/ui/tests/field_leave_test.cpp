// A field's check on leaving it (a station number out of its range gets a
// box) runs when the user moves on within its dialog, by Tab or a click on
// another field, and not when the dialog is left: Escape, a click on Cancel
// or the close button end the dialog without a word on the field. Checked
// there, the box came from the hidden dialog. Real keys and clicks.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "common/ui/field_leave.h"
#include "support/wx_test_app.h"

namespace qrv {
namespace {

enum class Leave { Tab, ClickOtherField, Escape, ClickCancel, CloseButton };

struct LeaveCase {
  const char* name;
  Leave leave;
  bool checked;     // the field's check ran
  bool dialogEnds;  // the dialog's loop ended, with Cancel
};

class FieldLeaveDialog : public wxDialog {
 public:
  explicit FieldLeaveDialog(wxWindow* owner) : wxDialog(owner, wxID_ANY, "Station") {
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_field = new wxTextCtrl(this, 100, "0");
    m_other = new wxTextCtrl(this, 101, "8");
    column->Add(m_field, 0, wxALL, 6);
    column->Add(m_other, 0, wxALL, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 6);
    m_cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    buttons->Add(m_cancel, 0, wxALL, 6);
    column->Add(buttons);
    SetSizerAndFit(column);
    BindLeaveCheck(*m_field, [this] { ++m_checks; });
  }
  wxTextCtrl* m_field;
  wxTextCtrl* m_other;
  wxButton* m_cancel;
  int m_checks = 0;
};

void ClickOn(wxWindow& window) {
  wxUIActionSimulator sim;
  sim.MouseMove(window.GetScreenRect().GetPosition() + window.GetSize() / 2);
  test::Pump();
  sim.MouseClick();
}

TEST(FieldLeave, TheCheckRunsWhenTheUserMovesOnAndNotWhenTheDialogIsLeft) {
  test::EnsureWxApp();
  auto* main = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(50, 50), wxSize(500, 300));
  main->Show();
  test::Pump();
  const LeaveCase cases[] = {
      {"Tab", Leave::Tab, true, false},
      {"a click on the other field", Leave::ClickOtherField, true, false},
      {"Escape", Leave::Escape, false, true},
      {"a click on Cancel", Leave::ClickCancel, false, true},
      {"the close button", Leave::CloseButton, false, true},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* dialog = new FieldLeaveDialog(main);
    bool upAfterLeave = false;
    int checksWhileUp = -1;
    dialog->CallAfter([&] {
      test::Pump(200);
      dialog->m_field->SetFocus();
      test::Pump(200);
      switch (c.leave) {
        case Leave::Tab: wxUIActionSimulator().Char(WXK_TAB); break;
        case Leave::ClickOtherField: ClickOn(*dialog->m_other); break;
        case Leave::Escape: wxUIActionSimulator().Char(WXK_ESCAPE); break;
        case Leave::ClickCancel: ClickOn(*dialog->m_cancel); break;
        case Leave::CloseButton: dialog->Close(); break;  // as the title bar's button asks
      }
      test::Pump(300);
      upAfterLeave = dialog->IsModal();
      checksWhileUp = dialog->m_checks;
      if (upAfterLeave) dialog->EndModal(wxID_OK);
    });
    const int answer = dialog->ShowModal();
    test::Pump(300);  // the focus leaves the hidden dialog meanwhile

    EXPECT_EQ(upAfterLeave, !c.dialogEnds);
    if (c.dialogEnds) {
      EXPECT_EQ(answer, wxID_CANCEL);
    }
    EXPECT_EQ(checksWhileUp > 0, c.checked);
    if (!c.checked) {
      EXPECT_EQ(dialog->m_checks, 0) << "the field was checked as its dialog closed";
    }
    dialog->Destroy();
    test::Pump();
  }
  main->Destroy();
  test::Pump();
}

}  // namespace
}  // namespace qrv

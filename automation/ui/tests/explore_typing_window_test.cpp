// A step that types by events types into the window that has the keyboard,
// as a user does: a window in front without it is given it first, and the
// step goes on once the display has told the program. In a window without
// the keyboard the toolkit tells no control of the focus: a field left into
// a list there never reached the list's own handling, and the list chose
// its first row unasked over the text just typed.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <string>

#include "automation/ui/explore_actions.h"
#include "automation/ui/explore_input_taken.h"  // the marks sent behind the input
#include "automation/ui/explore_targets.h"
#include "automation/ui/explore_x_input.h"
#include "common/ui/list_box_focus.h"
#include "common/ui/tests/support/input_taken_wait.h"
#include "common/ui/tests/support/wx_test_app.h"

namespace {

namespace test = qrv::test;
namespace explore = qrv::explore;
using explore::Action;

// An address field above the addresses listed, as the IP Setup dialog has
// them: a row chosen goes into the field.
struct AddressDialog {
  AddressDialog() {
    dialog = new wxDialog(nullptr, wxID_ANY, "Addresses", wxPoint(40, 40), wxDefaultSize);
    edit = new wxTextCtrl(dialog, wxID_ANY, "33");
    list = new wxListBox(dialog, wxID_ANY, wxDefaultPosition, wxSize(180, 100));
    list->Append("10.0.33.23");
    qrv::ChooseNothingOnFocus(*list);
    dialog->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) { edit->ChangeValue(list->GetString(event.GetSelection())); });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(edit, 0, wxEXPAND | wxALL, 8);
    sizer->Add(list, 1, wxEXPAND | wxALL, 8);
    dialog->SetSizerAndFit(sizer);
    dialog->Show();
    test::Pump(300);
  }
  ~AddressDialog() {
    dialog->Destroy();
    test::Pump(50);
  }
  wxDialog* dialog = nullptr;
  wxTextCtrl* edit = nullptr;
  wxListBox* list = nullptr;
};

using test::WaitForInputTaken;

TEST(ExploreTypingWindow, ATypingByEventsGoesIntoTheWindowThatHasTheKeyboard) {
  test::EnsureWxApp();
  ASSERT_TRUE(explore::RealInputAvailable());
  struct Case {
    const char* name;
    bool keyboardElsewhere;  // another window has the keyboard at the step
    int variant;             // 33: the step's text typed by events, left by Tab; 11: by keys
    bool given;              // the step waits for the keyboard given to its window
  };
  const Case cases[] = {
      {"by events, the keyboard in another window", true, 33, true},
      {"by events, the keyboard in the window", false, 33, false},
      {"by keys, which give the window the keyboard themselves", true, 11, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddressDialog d;
    wxFrame* other = new wxFrame(nullptr, wxID_ANY, "Elsewhere", wxPoint(500, 40), wxSize(200, 100));
    other->Show();
    explore::FocusForKeys(c.keyboardElsewhere ? static_cast<wxWindow&>(*other) : *d.edit);
    explore::SendInputMark();
    WaitForInputTaken();
    ASSERT_EQ(d.dialog->IsActive(), !c.keyboardElsewhere);

    qrv::ScriptHook::Commands commands;
    explore::StepLog log{0};
    explore::Actions actions(commands, log, {});
    explore::Scene scene;
    scene.front = d.dialog;
    explore::CollectTargets(d.dialog, {}, scene.targets);
    ASSERT_EQ(scene.targets.edits.size(), 1u);
    explore::Step step;
    step.action = Action::Edit;
    step.variant = c.variant;
    step.text = "255";
    const bool given = actions.GiveKeyboardFirst(step, *d.dialog);
    EXPECT_EQ(given, c.given);
    if (given) {
      WaitForInputTaken();
      EXPECT_TRUE(d.dialog->IsActive());
      // Given once for the step: it goes on then, whatever came of it.
      EXPECT_FALSE(actions.GiveKeyboardFirst(step, *d.dialog));
    }
    if (c.variant != 33) {
      other->Destroy();
      continue;
    }
    actions.Perform(step, scene);
    WaitForInputTaken();
    EXPECT_EQ(d.edit->GetValue(), "255");
    EXPECT_EQ(d.list->GetSelection(), wxNOT_FOUND);
    other->Destroy();
  }
}

}  // namespace

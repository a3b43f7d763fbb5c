// The input contract's cases for the controls a user picks in, ticks or
// steps, run with real keys and clicks on a small dialog: a drop-down's
// entry picked by Alt+Down, an arrow and Return, by an arrow on the closed
// list and by a click on the open list's entry; a check box clicked and
// ticked with Space; an up-down button stepped beside the number typed into
// its field and at the ends of its range; a time picker's hour stepped and
// typed, a date picker's day typed; a radio button chosen with a click and
// with the arrows, and the pickers its choice enables driven after it. Each
// planted fault (a pick put back, a button that steps from its own position
// rather than the typed number, a tick put back, a stepped hour put back, a
// radio choice put back) fails the contract.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dateevt.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/generic/msgdlgg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "automation/ui/explore_x_input.h"
#include "automation/ui/input_contract.h"
#include "common/ui/spin_buddy.h"
#include "common/ui/typed_key_refusal.h"
#include "support/contract_run.h"
#include "support/wx_test_app.h"

namespace qrv::contract {
namespace {

enum class Fault { None, PickPutBack, ButtonOwnPosition, TickPutBack, HourPutBack };

struct PickDialog {
  explicit PickDialog(Fault fault) {
    dialog = new wxDialog(nullptr, wxID_ANY, "Picks", wxPoint(300, 300), wxDefaultSize);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    choice = new wxChoice(dialog, wxID_ANY);
    for (const char* entry : {"Alpha", "Beta", "Gamma"}) choice->Append(entry);
    choice->SetSelection(0);
    tick = new wxCheckBox(dialog, wxID_ANY, "Enable");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    station = new wxTextCtrl(dialog, wxID_ANY, "5", wxDefaultPosition, wxSize(60, -1));
    RefuseCharacters(*station, [](wxUniChar c) { return c >= '0' && c <= '9'; });
    // A number past the range is refused with a box when the field is
    // left, and the number before it put back.
    station->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
      e.Skip();
      long value = 0;
      if (!station->GetValue().ToLong(&value) || (value >= 1 && value <= 247)) {
        taken = station->GetValue();
        return;
      }
      station->CallAfter([this] {
        wxGenericMessageDialog box(dialog, "Station range in [1-247]", "Picks", wxOK);
        box.ShowModal();
        station->ChangeValue(taken);
      });
    });
    button = new wxSpinButton(dialog, wxID_ANY);
    button->SetRange(1, 247);
    button->SetValue(5);
    row->Add(station);
    row->Add(button);
    time = new wxTimePickerCtrl(dialog, wxID_ANY, wxDateTime(14, wxDateTime::Mar, 2026, 10, 20, 30));
    date = new wxDatePickerCtrl(dialog, wxID_ANY, wxDateTime(14, wxDateTime::Mar, 2026));
    // The controls away from the screen's top, where a list opened over its
    // control shows whole (the display has no window manager to place the dialog).
    sizer->AddSpacer(160);
    for (wxWindow* control : std::vector<wxWindow*>{choice, tick}) sizer->Add(control, 0, wxALL, 6);
    sizer->Add(row, 0, wxALL, 6);
    sizer->Add(time, 0, wxALL, 6);
    sizer->Add(date, 0, wxALL, 6);
    sizer->Add(new wxButton(dialog, wxID_OK, "OK"), 0, wxALL, 6);
    dialog->SetSizerAndFit(sizer);
    if (fault == Fault::ButtonOwnPosition) {
      // The button's own position put into the field, whatever was typed there.
      button->Bind(wxEVT_SPIN, [this](wxSpinEvent& e) { station->SetValue(wxString::Format("%d", e.GetPosition())); });
    } else {
      PairSpinWithEdit(*button, *station);
    }
    if (fault == Fault::PickPutBack)
      choice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { choice->CallAfter([this] { choice->SetSelection(0); }); });
    if (fault == Fault::TickPutBack)
      tick->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { tick->CallAfter([this] { tick->SetValue(false); }); });
    if (fault == Fault::HourPutBack)
      time->Bind(wxEVT_TIME_CHANGED, [this](wxDateEvent&) {
        time->CallAfter([this] { time->SetValue(wxDateTime(14, wxDateTime::Mar, 2026, 10, 20, 30)); });
      });
    dialog->Show();
    test::Pump(300);
  }
  ~PickDialog() {
    dialog->Destroy();
    test::Pump(50);
  }
  wxDialog* dialog;
  wxChoice* choice;
  wxCheckBox* tick;
  wxTextCtrl* station;
  wxSpinButton* button;
  wxTimePickerCtrl* time;
  wxDatePickerCtrl* date;
  wxString taken = "5";
};

// A clock's source chosen by a radio button: its date and time pickers
// stay greyed until "Custom" is chosen.
struct RadioDialog {
  explicit RadioDialog(bool putBack) {
    dialog = new wxDialog(nullptr, wxID_ANY, "Radios", wxPoint(300, 300), wxDefaultSize);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    pc = new wxRadioButton(dialog, wxID_ANY, "PC", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    custom = new wxRadioButton(dialog, wxID_ANY, "Custom");
    time = new wxTimePickerCtrl(dialog, wxID_ANY, wxDateTime(14, wxDateTime::Mar, 2026, 10, 20, 30));
    date = new wxDatePickerCtrl(dialog, wxID_ANY, wxDateTime(14, wxDateTime::Mar, 2026));
    for (wxWindow* control : std::vector<wxWindow*>{pc, custom, time, date}) sizer->Add(control, 0, wxALL, 6);
    sizer->Add(new wxButton(dialog, wxID_OK, "OK"), 0, wxALL, 6);
    dialog->SetSizerAndFit(sizer);
    auto follow = [this] {
      time->Enable(custom->GetValue());
      date->Enable(custom->GetValue());
    };
    follow();
    dialog->Bind(wxEVT_RADIOBUTTON, [this, follow, putBack](wxCommandEvent&) {
      follow();
      if (putBack && custom->GetValue()) dialog->CallAfter([this, follow] { pc->SetValue(true); follow(); });
    });
    dialog->Show();
    test::Pump(300);
  }
  ~RadioDialog() {
    dialog->Destroy();
    test::Pump(50);
  }
  wxDialog* dialog;
  wxRadioButton* pc;
  wxRadioButton* custom;
  wxTimePickerCtrl* time;
  wxDatePickerCtrl* date;
};

TEST(InputContractPicks, EachPickTickAndStepLandsAsTheUserMadeIt) {
  test::EnsureWxApp();
  ASSERT_TRUE(explore::RealInputAvailable());
  PickDialog d(Fault::None);
  test::SaveScreenshot(d.dialog, "input_contract_picks");
  const std::vector<std::string> lines = RunContract(*d.dialog, "picks", "none");
  // Alpha shown: the keys reach Beta, the arrow on the closed list Gamma,
  // and the click from the last entry the one before it.
  for (const char* line :
       {"Alt+Down, an arrow, Return, Tab: expected \"Beta\" shown \"Beta\" ok",
        "an arrow on the closed list, a click elsewhere: expected \"Gamma\" shown \"Gamma\" ok",
        "a click on the entry in the open list, Tab: expected \"Beta\" shown \"Beta\" ok",
        "a click, Tab: expected \"1\" shown \"1\" ok", "Space: expected \"0\" shown \"0\" ok",
        "Space again, Tab: expected \"1\" shown \"1\" ok",
        "a number in the range typed beside it, Tab: expected \"124\" shown \"124\" ok",
        "Up on the button, Tab: expected \"125\" shown \"125\" ok",
        "Down on the button, Tab: expected \"124\" shown \"124\" ok",
        "its highest typed, Tab: expected \"247\" shown \"247\" ok",
        "Up at its highest, Tab: expected \"247\" shown \"247\" ok",
        "Down at its lowest, Tab: expected \"1\" shown \"1\" ok",
        "the hour stepped with Up, Tab: expected \"11:20:30\" shown \"11:20:30\" ok",
        "the hour typed, Tab: expected \"16:20:30\" shown \"16:20:30\" ok",
        "the next day typed over, Tab: expected \"2026-03-15\" shown \"2026-03-15\" ok"})
    EXPECT_TRUE(Has(lines, line)) << line;
  for (const std::string& line : Failed(lines)) ADD_FAILURE() << line;
  if (HasFailure())
    for (const std::string& line : lines) std::printf("report: %s\n", line.c_str());
}

TEST(InputContractPicks, APickTickOrStepThatDoesNotLandFailsTheContract) {
  test::EnsureWxApp();
  ASSERT_TRUE(explore::RealInputAvailable());
  struct Case {
    const char* name;
    Fault fault;
    const char* failing;  // a case that must fail
  };
  const Case cases[] = {
      {"a pick put back", Fault::PickPutBack, "Alt+Down, an arrow, Return, Tab: expected \"Beta\" shown \"Alpha\" FAIL"},
      {"the button steps from its own position", Fault::ButtonOwnPosition,
       "Up on the button, Tab: expected \"125\" shown \"6\" FAIL"},
      {"a tick put back", Fault::TickPutBack, "a click, Tab: expected \"1\" shown \"0\" FAIL"},
      {"a stepped hour put back", Fault::HourPutBack, "the hour stepped with Up, Tab: expected \"11:20:30\" shown \"10:20:30\" FAIL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PickDialog d(c.fault);
    const std::vector<std::string> lines = RunContract(*d.dialog, "picks", std::to_string(static_cast<int>(c.fault)));
    EXPECT_TRUE(Has(lines, c.failing)) << c.failing;
    if (HasFailure())
      for (const std::string& line : lines) std::printf("report: %s\n", line.c_str());
  }
}

// "PC" shown first: each button is clicked, the arrows go to the other and
// back, and "Custom" left chosen enables the pickers, which are driven then;
// OK, and the dialog shown again holds the choice and the pickers' values.
TEST(InputContractPicks, ARadioChoiceLandsAndTheControlsItEnablesAreDriven) {
  test::EnsureWxApp();
  ASSERT_TRUE(explore::RealInputAvailable());
  RadioDialog d(false);
  test::SaveScreenshot(d.dialog, "input_contract_radios");
  const std::vector<std::string> lines = RunContract(*d.dialog, "picks", "radios", true);
  for (const char* line :
       {"instance radio-button picks|-/0 PC", "instance radio-button picks|-/1 PC",
        "case radio-button picks|-/0 a click on it, Tab: expected \"PC\" shown \"PC\" ok",
        "case radio-button picks|-/0 Down to \"Custom\", Tab: expected \"Custom\" shown \"Custom\" ok",
        "case radio-button picks|-/0 Up back to it, Tab: expected \"PC\" shown \"PC\" ok",
        "case radio-button picks|-/1 a click on it, Tab: expected \"Custom\" shown \"Custom\" ok",
        "case radio-button picks|-/1 Up to \"PC\", Tab: expected \"PC\" shown \"PC\" ok",
        "case radio-button picks|-/1 Down back to it, Tab: expected \"Custom\" shown \"Custom\" ok",
        "note time-picker picks|-/2 enabled by choosing \"Custom\": driven",
        "note date-picker picks|-/3 enabled by choosing \"Custom\": driven",
        "case time-picker picks|-/2 the hour stepped with Up, Tab: expected \"11:20:30\" shown \"11:20:30\" ok",
        "case time-picker picks|-/2 the hour typed, Tab: expected \"16:20:30\" shown \"16:20:30\" ok",
        "case date-picker picks|-/3 the next day typed over, Tab: expected \"2026-03-15\" shown \"2026-03-15\" ok",
        // Through OK to the dialog shown again: the choice, and the pickers it enabled.
        "landed radio-button picks|-/0: expected \"Custom\" shown \"Custom\" ok",
        "landed radio-button picks|-/1: expected \"Custom\" shown \"Custom\" ok",
        "landed time-picker picks|-/2: expected \"16:20:30\" shown \"16:20:30\" ok",
        "landed date-picker picks|-/3: expected \"2026-03-15\" shown \"2026-03-15\" ok"})
    EXPECT_TRUE(Has(lines, line)) << line;
  for (const std::string& line : Failed(lines)) ADD_FAILURE() << line;
  // Left as the contract left them for OK.
  EXPECT_TRUE(d.custom->GetValue());
  EXPECT_EQ(d.time->GetValue().FormatISOTime(), "16:20:30");
  if (HasFailure())
    for (const std::string& line : lines) std::printf("report: %s\n", line.c_str());
}

TEST(InputContractPicks, ARadioChoicePutBackFailsTheContract) {
  test::EnsureWxApp();
  ASSERT_TRUE(explore::RealInputAvailable());
  RadioDialog d(true);
  const std::vector<std::string> lines = RunContract(*d.dialog, "picks", "radio-put-back");
  for (const char* line :
       {"case radio-button picks|-/1 a click on it, Tab: expected \"Custom\" shown \"PC\" FAIL",
        "case radio-button picks|-/0 Down to \"Custom\", Tab: expected \"Custom\" shown \"PC\" FAIL"})
    EXPECT_TRUE(Has(lines, line)) << line;
  // Never enabled, the pickers are not driven.
  EXPECT_FALSE(Has(lines, "case time-picker"));
  if (HasFailure())
    for (const std::string& line : lines) std::printf("report: %s\n", line.c_str());
}

}  // namespace
}  // namespace qrv::contract

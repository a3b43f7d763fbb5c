// The input contract's kinds of edit, told by what each edit does with a
// typed letter: one that refuses letters and takes digits is a digits
// field whatever makes it refuse them (a validator, a refusal bound to its
// keys, as Brellix's forms bind theirs); one that takes hex letters only a
// hex field; one that refuses nothing, a read-only one and a multi-line one
// are text fields or none.
#include "automation/ui/input_contract_controls.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "common/core/grid/grid_model.h"
#include "common/ui/grid_adapter.h"
#include "common/ui/typed_key_refusal.h"
#include "common/ui/tests/support/wx_test_app.h"

namespace qrv::contract {
namespace {

struct EditCase {
  const char* name;
  std::function<wxTextCtrl*(wxWindow*)> make;
  const char* kind;  // "" when the edit is no instance
};

TEST(InputContractControls, AnEditsKindIsWhatItTakesAsTyped) {
  test::EnsureWxApp();
  const EditCase cases[] = {
      {"plain", [](wxWindow* p) { return new wxTextCtrl(p, wxID_ANY, "abc"); }, "text-field"},
      {"digits validator",
       [](wxWindow* p) {
         return new wxTextCtrl(p, wxID_ANY, "12", wxDefaultPosition, wxDefaultSize, 0,
                               wxTextValidator(wxFILTER_DIGITS));
       },
       "digits-field"},
      {"digits refusal",
       [](wxWindow* p) {
         auto* edit = new wxTextCtrl(p, wxID_ANY, "12");
         RefuseCharacters(*edit, [](wxUniChar c) { return c >= '0' && c <= '9'; });
         return edit;
       },
       "digits-field"},
      {"hex refusal",
       [](wxWindow* p) {
         auto* edit = new wxTextCtrl(p, wxID_ANY, "0A");
         RefuseCharacters(*edit, [](wxUniChar c) {
           return c.IsAscii() && std::isxdigit(static_cast<int>(c.GetValue()));
         });
         return edit;
       },
       "hex-field"},
      {"refuses every key",
       [](wxWindow* p) {
         auto* edit = new wxTextCtrl(p, wxID_ANY, "x");
         RefuseCharacters(*edit, [](wxUniChar) { return false; });
         return edit;
       },
       "text-field"},
      {"multi-line digits",
       [](wxWindow* p) {
         auto* edit = new wxTextCtrl(p, wxID_ANY, "1", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
         RefuseCharacters(*edit, [](wxUniChar c) { return c >= '0' && c <= '9'; });
         return edit;
       },
       "text-field"},
      {"read-only",
       [](wxWindow* p) {
         return new wxTextCtrl(p, wxID_ANY, "1", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
       },
       ""},
  };
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Kinds", wxPoint(40, 40), wxSize(300, 200));
  frame->Show();
  for (const EditCase& c : cases) {
    auto* page = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
    wxTextCtrl* edit = c.make(page);
    test::Pump();
    const std::vector<Instance> found = FindInstances(*page, "p", false);
    const std::string kind = found.empty() ? "" : KindName(found.front().kind);
    EXPECT_EQ(kind, c.kind) << c.name;
    // Asking typed nothing into it.
    if (!found.empty()) {
      EXPECT_EQ(Shown(found.front()), edit->GetValue().utf8_string()) << c.name;
    }
    if (&c == &cases[1]) test::SaveScreenshot(frame, "input_contract_digits_field");
    page->Destroy();
    test::Pump();
  }
  frame->Destroy();
  test::Pump();
}

// An up-down button that only reports steps beside the read-only field it
// steps (its own position stays where it began): what the instance shows
// is the field's number, as a user reads it, not the button's position.
TEST(InputContractControls, AnUpDownButtonShowsTheNumberOfTheFieldBesideIt) {
  test::EnsureWxApp();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "up-down button");
  auto* page = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
  new wxTextCtrl(page, wxID_ANY, "3", wxPoint(10, 10), wxSize(60, -1), wxTE_READONLY);
  auto* button = new wxSpinButton(page, wxID_ANY, wxPoint(72, 10), wxDefaultSize, wxSP_VERTICAL);
  button->SetRange(-1000, 1000);
  button->SetValue(0);
  frame->Show();
  test::Pump();
  std::vector<Instance> spins;
  for (const Instance& found : FindInstances(*page, "p", true))
    if (found.kind == Kind::Spin) spins.push_back(found);
  ASSERT_EQ(spins.size(), 1u);
  EXPECT_EQ(Shown(spins.front()), "3");
  test::SaveScreenshot(frame, "input_contract_up_down_button");
  frame->Destroy();
  test::Pump();
}

// A grid whose cells a setting sent with it locked (drawn grey, as a
// gateway's monitor lists are once a port uses "User Define"): its greyed
// cells are no instances to type into, but the window opened again finds
// each where it was typed into, greyed, so that what it shows is told.
class StationGrid : public grid::GridModel {
 public:
  StationGrid() {
    SetGridSize(1, 3);
    SetHeading(0, {"Station Address"});
    SetColumnWidth(0, 120);
    for (int row = 0; row < 3; ++row) {
      Cell(0, row).kind = grid::CellKind::Edit;
      Cell(0, row).mask = "999";
      Cell(0, row).text = std::to_string(row + 1);
    }
  }
};

std::vector<std::string> Places(const std::vector<Instance>& found) {
  std::vector<std::string> places;
  for (const Instance& instance : found) places.push_back(instance.where + (Greyed(instance) ? " greyed" : ""));
  return places;
}

TEST(InputContractControls, AGreyedGridCellIsFoundWhereItWasOnlyAmongTheGreyedToo) {
  test::EnsureWxApp();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "locked grid", wxPoint(40, 40), wxSize(300, 200));
  auto* page = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
  StationGrid model;
  auto* grid = new grid::GridAdapter(page, 1356, model, [](int, const std::string&) {});
  grid->Redraw();
  grid->SetSize(wxSize(280, 180));
  frame->Show();
  test::Pump();
  const std::string cell = "p/0/grid1356.0.";  // the page's first control, column 0, the row
  EXPECT_EQ(Places(FindInstances(*page, "p", true)), (std::vector<std::string>{cell + "0", cell + "1", cell + "2"}));
  model.Cell(0, 0).textColour = grid::kRgbGreyText;
  model.Cell(0, 2).textColour = grid::kRgbGreyText;
  EXPECT_EQ(Places(FindInstances(*page, "p", true)), (std::vector<std::string>{cell + "1"}));
  EXPECT_EQ(Places(FindInstances(*page, "p", true, true)),
            (std::vector<std::string>{cell + "0 greyed", cell + "1", cell + "2 greyed"}));
  // One cell of the column's kind driven: the first a user can type into,
  // found again among the greyed ones.
  EXPECT_EQ(Places(FindInstances(*page, "p", false)), (std::vector<std::string>{cell + "1"}));
  const std::vector<std::string> again = Places(FindInstances(*page, "p", false, true));
  EXPECT_NE(std::find(again.begin(), again.end(), cell + "1"), again.end());
  frame->Destroy();
  test::Pump();
}

}  // namespace
}  // namespace qrv::contract

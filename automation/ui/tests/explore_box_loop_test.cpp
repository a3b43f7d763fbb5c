// The explorer's box-loop oracle in a program: a box counts once each time
// it is shown (the toolkit's generic box enters the modal hook twice), the
// keys typed into a field that refuses at its keys are the user's changes
// (a refused text typed again and again is no loop), and a box that comes
// back at every answer with nothing typed between still is one. The
// explorer leaves a field as a user does: a field that refuses when it loses
// the focus shows its box once.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "automation/ui/explore_input.h"
#include "automation/ui/explore_oracles.h"
#include "automation/ui/explore_shown_dialogs.h"
#include "automation/ui/explore_x_input.h"
#include "common/ui/box_owner.h"
#include "common/ui/ip_address_ctrl.h"
#include "common/ui/tests/support/error_output.h"
#include "common/ui/tests/support/grid_refusal_window.h"
#include "common/ui/tests/support/modal_box_catcher.h"
#include "common/ui/tests/support/wx_test_app.h"

namespace {

namespace test = qrv::test;
namespace explore = qrv::explore;

using test::ErrorOutput;

struct FieldsWindow {
  FieldsWindow() {
    frame = new wxFrame(nullptr, wxID_ANY, "Communication Setting", wxPoint(40, 40), wxSize(420, 160));
    auto* panel = new wxPanel(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    ip = new qrv::IPAddressCtrl(panel, wxID_ANY);
    ip->SetText("192.168.1.10");
    station = new wxTextCtrl(panel, wxID_ANY, "1");
    other = new wxTextCtrl(panel, wxID_ANY, "");
    for (wxWindow* control : {static_cast<wxWindow*>(ip), static_cast<wxWindow*>(station), static_cast<wxWindow*>(other)})
      sizer->Add(control, 0, wxALL, 6);
    panel->SetSizer(sizer);
    frame->Show();
    frame->Raise();
    test::Pump(300);
  }
  ~FieldsWindow() {
    frame->Destroy();
    test::Pump(50);
  }
  wxTextCtrl* FirstOctet() const {
    for (wxWindow* child : ip->GetChildren())
      if (auto* box = dynamic_cast<wxTextCtrl*>(child)) return box;
    return nullptr;
  }
  wxFrame* frame;
  qrv::IPAddressCtrl* ip;
  wxTextCtrl* station;
  wxTextCtrl* other;
};

void ShowBox(wxWindow* owner) {
  qrv::ShowMessageBox("Station range in [1-247]", "KQ-10", wxOK | wxICON_EXCLAMATION, owner);
}

TEST(ExploreBoxLoop, EachShowingOfABoxIsToldOnce) {
  test::EnsureWxApp();
  FieldsWindow w;
  test::ModalBoxCatcher catcher("explore_box_told_once");
  std::vector<std::string> told;
  explore::ShownDialogs shown([&told](wxDialog& box) { told.push_back(explore::BoxIdentity(box)); });
  ShowBox(w.frame);
  test::Pump(100);
  ShowBox(w.frame);
  test::Pump(100);
  EXPECT_EQ(catcher.boxes.size(), 2u);
  EXPECT_EQ(told, (std::vector<std::string>(2, "KQ-10: Station range in [1-247]")));
}

// Texts typed into an IP address's first box one after another, each
// refused at a key with its box. The four boxes share one refusal: a text
// that fills the first box runs on into the second and is refused there,
// and the same box from the first one then answers the keys typed there.
// The explorer's other typing puts a whole text in at once, as a paste: a
// refused one is the user's change of that box as well.
TEST(ExploreBoxLoop, KeysTypedIntoAFieldThatRefusesAtItsKeysAreTheUsersChanges) {
  struct Typing {
    const char* text;
    bool pasted;
  };
  struct Case {
    const char* name;
    std::vector<Typing> typings;
  };
  const Case cases[] = {
      {"the same refused octet typed three times", {{"999", false}, {"999", false}, {"999", false}}},
      // "250" fills the first box, "79" goes on into the second, "798" is refused there.
      {"refused in the second box, then twice in the first", {{"250798", false}, {"263", false}, {"294", false}}},
      {"refused in the second box, then pasted twice into the first", {{"250798", false}, {"999", true}, {"300", true}}},
  };
  test::EnsureWxApp();
  ASSERT_TRUE(explore::RealInputAvailable());
  for (const Case& c : cases) {
    FieldsWindow w;
    wxTextCtrl* octet = w.FirstOctet();
    ASSERT_NE(octet, nullptr);
    test::ModalBoxCatcher catcher;
    ErrorOutput errors;
    {
      explore::StepLog log(0);
      explore::Oracles oracles(log, nullptr, 30);
      for (const Typing& typing : c.typings) {
        if (typing.pasted) {
          octet->SetFocus();
          oracles.Changing(*octet);
          explore::TypeIntoEdit(*octet, typing.text, 1);  // 1: the field is not left
        } else {
          explore::TypeIntoEditByKeys(*octet, typing.text, explore::Commit::None);
        }
        test::Pump(500);
      }
    }
    const std::string output = errors.Text();
    EXPECT_EQ(catcher.boxes.size(), 3u) << c.name;
    for (const auto& box : catcher.boxes) EXPECT_EQ(box.text, "Please enter an integer between 0 and 255.") << c.name;
    EXPECT_EQ(output.find("box loop"), std::string::npos) << c.name << ": " << output;
  }
}

// A grid whose tick cells refuse a space on a row without an address, as
// a mail page's recipients do (and, with clicksRefused, a click as well).
class MarksGrid : public qrv::grid::GridModel {
 public:
  explicit MarksGrid(bool clicksRefused = false) : m_clicksRefused(clicksRefused) { SetGridSize(2, 3); }

 protected:
  void OnLClicked(int /*column*/, int /*row*/, bool down) override {
    if (down && m_clicksRefused) ShowMessage(0, "Mail address cannot be empty");
  }
  void OnKeyDown(int& key) override {
    if (key != qrv::grid::kKeySpace) return;
    ShowMessage(0, "Mail address cannot be empty");
    key = 0;
  }

 private:
  bool m_clicksRefused;
};

// Each click on another tick cell refused with its box: each box
// answers a click of the user's, no loop.
TEST(ExploreBoxLoop, ClicksOnTickCellsEachRefusedAreTheUsersChanges) {
  test::EnsureWxApp();
  ASSERT_TRUE(explore::RealInputAvailable());
  MarksGrid model(true);
  test::GridRefusalWindow w(model);
  test::Pump(200);
  ErrorOutput errors;
  {
    explore::StepLog log(0);
    explore::Oracles oracles(log, nullptr, 30);
    for (auto [row, column] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}}) {
      explore::ClickCell(*w.grid, row, column, 1);
      test::Pump(800);
    }
  }
  const std::string output = errors.Text();
  EXPECT_EQ(w.messages, std::vector<std::string>(3, "Mail address cannot be empty"));
  EXPECT_EQ(output.find("box loop"), std::string::npos) << output;
}

TEST(ExploreBoxLoop, KeysTypedIntoAGridCellAreTheUsersChangesOfThatCell) {
  test::EnsureWxApp();
  ASSERT_TRUE(explore::RealInputAvailable());
  MarksGrid model;
  test::GridRefusalWindow w(model);
  test::Pump(200);
  ErrorOutput errors;
  std::string output;
  {
    explore::StepLog log(0);
    explore::Oracles oracles(log, nullptr, 30);
    // A space in the typed text, three times: each refused with its box
    // (which the window's user ends with Return). The cell is clicked
    // once; then only keys come.
    explore::TypeIntoCellByKeys(*w.grid, 1, 0, "a b", explore::Commit::None);
    test::Pump(800);
    for (int i = 0; i < 2; ++i) {
      explore::TypeText("a b");
      test::Pump(800);
    }
  }
  output = errors.Text();
  EXPECT_EQ(w.messages, std::vector<std::string>(3, "Mail address cannot be empty"));
  EXPECT_EQ(output.find("box loop"), std::string::npos) << output;
}

TEST(ExploreBoxLoop, ABoxBackAtEveryAnswerWithNothingTypedBetweenIsALoop) {
  test::EnsureWxApp();
  FieldsWindow w;
  test::ModalBoxCatcher catcher;
  ErrorOutput errors;
  std::string output;
  {
    explore::StepLog log(0);
    explore::Oracles oracles(log, nullptr, 30);
    explore::TypeIntoEditByKeys(*w.station, "300", explore::Commit::None);
    test::Pump(300);
    for (int i = 0; i < 3; ++i) {
      ShowBox(w.frame);
      test::Pump(100);
    }
  }
  output = errors.Text();
  EXPECT_EQ(catcher.boxes.size(), 3u);
  EXPECT_NE(output.find("explore finding: box loop: the box 'KQ-10: Station range in [1-247]' came back twice"),
            std::string::npos)
      << output;
}

// A field checked when it loses the focus, its box shown from there: the
// explorer's typing sent as events leaves it by moving the focus, and the
// box comes once.
TEST(ExploreBoxLoop, AFieldLeftByTheExplorerIsCheckedOnce) {
  test::EnsureWxApp();
  FieldsWindow w;
  test::ModalBoxCatcher catcher;
  w.station->Bind(wxEVT_KILL_FOCUS, [&w](wxFocusEvent& event) {
    event.Skip();
    if (w.station->GetValue() != "1") ShowBox(w.frame);
  });
  // Variant 0 leaves the field.
  explore::TypeIntoEdit(*w.station, "300", 0);
  test::Pump(500);
  EXPECT_EQ(catcher.boxes.size(), 1u);
}

}  // namespace

// The masked hex and MAC address edits as a user types and pastes over a
// selected part of their text: a key the mask refuses leaves the text and
// the selection as they were, a key it takes lands on the selection's
// first place. (GTK took the selected text away before the character
// reached the mask: "g" over the CD of AB:CD:EF left AB::EF, and "7" over
// its C gave AB:7:EF.) Real keys through the display of the test's own.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <ostream>
#include <string>

#include "common/ui/hex_edit.h"
#include "common/ui/mac_addr_edit_ctrl.h"
#include "support/wx_test_app.h"

namespace qrv {
namespace {

struct Case {
  const char* edit;    // see MakeEdit
  const char* before;
  long from, to;       // the selection typed or pasted over
  const char* keys;    // typed, or nullptr
  const char* pasted;  // pasted with Ctrl+V, or nullptr
  const char* after;
  long selFrom, selTo;  // the selection afterwards (equal: the caret)
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.edit << " " << c.before << " [" << c.from << "," << c.to << ") "
      << (c.keys ? "keys " : "paste ") << (c.keys ? c.keys : c.pasted);
}

// "hex": the hex byte edit as made (mask ##:##:##:##:##:##, hex digits);
// "hex locked": the same with input disabled; "hex free": four places
// without the mask; "mac": the MAC address edit as made.
wxTextCtrl* MakeEdit(const std::string& kind, wxWindow* parent) {
  if (kind == "mac") return new CMACAddrEdit(parent, wxID_ANY, wxPoint(10, 10), wxSize(200, -1));
  auto* edit = new CHexEdit(parent, wxID_ANY, wxPoint(10, 10), wxSize(200, -1));
  if (kind == "hex locked") edit->EnableInput(false);
  if (kind == "hex free") {
    edit->SetMaskLength(4);
    edit->EnableMask(false);
  }
  return edit;
}

class MaskedEditKeys : public ::testing::TestWithParam<Case> {};

TEST_P(MaskedEditKeys, OverASelectedPartOfTheText) {
  const Case& c = GetParam();
  test::EnsureWxApp();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Masked edit", wxPoint(30, 30), wxSize(300, 80));
  wxTextCtrl* edit = MakeEdit(c.edit, frame);
  frame->Show();
  test::Pump(100);
  edit->ChangeValue(c.before);
  if (c.keys)
    test::TypeKeysOver(*edit, c.keys, c.from, c.to);
  else
    test::PasteOver(*edit, c.pasted, c.from, c.to);
  EXPECT_EQ(edit->GetValue().utf8_string(), c.after);
  long from = 0, to = 0;
  edit->GetSelection(&from, &to);
  EXPECT_EQ(from, c.selFrom);
  EXPECT_EQ(to, c.selTo);
  frame->Destroy();
  test::Pump();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MaskedEditKeys,
    ::testing::Values(
        // Keys the mask refuses: the text and the selection stay.
        Case{"hex", "AB:CD:EF", 3, 5, "g", nullptr, "AB:CD:EF", 3, 5},
        Case{"hex", "AB:CD:EF", 3, 5, " ", nullptr, "AB:CD:EF", 3, 5},
        Case{"hex", "AB:CD:EF", 2, 5, "-", nullptr, "AB:CD:EF", 2, 5},
        Case{"hex locked", "AB:CD", 0, 2, "1", nullptr, "AB:CD", 0, 2},
        Case{"hex free", "ABCD", 1, 3, "x", nullptr, "ABCD", 1, 3},  // no room left
        Case{"mac", "01:AB:CD", 3, 5, "g", nullptr, "01:AB:CD", 3, 5},
        Case{"mac", "01:AB:CD", 3, 5, "-", nullptr, "01:AB:CD", 3, 5},
        // Keys the mask takes: the selection cleared, then the key typed.
        Case{"hex", "AB:CD:EF", 3, 4, "7", nullptr, "AB:7D:EF", 4, 4},
        Case{"hex", "AB:CD:EF", 3, 5, "e", nullptr, "AB:E0:EF", 4, 4},
        Case{"hex", "AB:CD:EF", 2, 4, ":", nullptr, "AB:0D:EF", 3, 3},
        Case{"hex free", "AB", 0, 1, "x", nullptr, "xB", 1, 1},
        Case{"mac", "01:AB:CD", 2, 3, ":", nullptr, "01:AB:CD", 3, 3},
        // Pastes: each digit place takes the clipboard's character, "0"
        // for one the mask refuses; the separators stay.
        Case{"hex", "AB:CD:EF", 3, 5, nullptr, "1z", "AB:10:EF", 3, 5},
        Case{"mac", "01:AB:CD", 3, 5, nullptr, "zz", "01:00:CD", 3, 5},
        Case{"mac", "01:AB:CD", 3, 5, nullptr, "9f", "01:9F:CD", 3, 5}));

}  // namespace
}  // namespace qrv

// The IPv4 address field as a user types into it: an octet above 255 is
// refused with the number fields' range message in a box the field's dialog
// owns, and the octet keeps what it had (it had become 255 without a word,
// and 999.0.0.1 was saved as 255.0.0.1). Values within an octet's own
// range stay; a narrower range still takes its top and bottom as before. A
// paste of more digits than an octet holds keeps the first three; one with
// other characters is dropped.
#include "common/ui/ip_address_ctrl.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support/modal_box_catcher.h"
#include "support/wx_test_app.h"

namespace qrv {
namespace {

// The four octet boxes, left to right.
std::vector<wxTextCtrl*> Octets(IPAddressCtrl& ip) {
  std::vector<wxTextCtrl*> boxes;
  for (wxWindow* child : ip.GetChildren())
    if (auto* box = dynamic_cast<wxTextCtrl*>(child)) boxes.push_back(box);
  return boxes;
}

// A dialog of the title holding one address field, shown.
struct FieldDialog {
  explicit FieldDialog(const char* title) {
    dialog = new wxDialog(nullptr, wxID_ANY, title, wxPoint(40, 40));
    ip = new IPAddressCtrl(dialog, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(ip, 0, wxALL, 20);
    dialog->SetSizerAndFit(sizer);
    dialog->Show();
    test::Pump(100);
  }
  ~FieldDialog() {
    dialog->Destroy();
    test::Pump();
  }
  wxDialog* dialog;
  IPAddressCtrl* ip;
};

TEST(IpAddressField, AnOctetAbove255IsRefusedWithAMessageAndKeepsItsText) {
  test::EnsureWxApp();
  struct Case {
    const char* typed;   // into the first octet, key by key
    int low, high;       // the octet's range
    const char* shown;   // the octet afterwards
    bool refused;
    const char* told = "Please enter an integer between 0 and 255.";
  } cases[] = {
      {"999", 0, 255, "99", true},
      {"256", 0, 255, "25", true},
      {"300", 0, 255, "30", true},
      {"255", 0, 255, "255", false},
      {"0", 0, 255, "0", false},
      // A narrower range (an address's first octet) takes its top and
      // says so: the typed number never changes without a word.
      {"250", 1, 223, "223", true, "Please enter an integer between 1 and 223."},
      {"999", 1, 223, "99", true},
  };
  bool pictured = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " in " + std::to_string(c.low) + "-" + std::to_string(c.high));
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Communication Setting", wxPoint(40, 40));
    auto* ip = new IPAddressCtrl(dialog, wxID_ANY);
    ip->SetFieldRange(0, c.low, c.high);
    ip->SetText("0.0.0.1");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(ip, 0, wxALL, 20);
    dialog->SetSizerAndFit(sizer);
    dialog->Show();
    test::Pump(100);
    test::ModalBoxCatcher catcher(pictured ? "" : "ip_octet_refused_box");
    wxTextCtrl* first = Octets(*ip).at(0);
    first->SetFocus();
    first->SelectAll();
    test::Pump(50);
    wxUIActionSimulator().Text(c.typed);
    test::Pump(400);
    EXPECT_EQ(first->GetValue(), c.shown);
    if (c.refused) {
      ASSERT_EQ(catcher.boxes.size(), 1u);
      EXPECT_EQ(catcher.boxes[0].text, c.told);
      EXPECT_EQ(catcher.boxes[0].owner, dialog);
      pictured = true;
    } else {
      EXPECT_TRUE(catcher.boxes.empty());
    }
    EXPECT_EQ(ip->GetAddress(), std::stoul(c.shown) << 24 | 1u);
    dialog->Destroy();
    test::Pump();
  }
}

// An octet below its field's range, left by Tab, takes the range's bottom
// and the user is told the range once.
TEST(IpAddressField, AnOctetBelowItsRangeLeftByTabTakesTheBottomAndSaysSo) {
  test::EnsureWxApp();
  auto* dialog = new wxDialog(nullptr, wxID_ANY, "Communication Setting", wxPoint(40, 40));
  auto* ip = new IPAddressCtrl(dialog, wxID_ANY);
  ip->SetFieldRange(0, 1, 223);
  ip->SetText("10.0.0.1");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(ip, 0, wxALL, 20);
  dialog->SetSizerAndFit(sizer);
  dialog->Show();
  test::Pump(100);
  test::ModalBoxCatcher catcher;
  wxTextCtrl* first = Octets(*ip).at(0);
  first->SetFocus();
  first->SelectAll();
  test::Pump(50);
  wxUIActionSimulator keys;
  keys.Text("0");
  test::Pump(100);
  EXPECT_TRUE(catcher.boxes.empty());
  keys.Char(WXK_TAB);
  test::Pump(600);
  EXPECT_EQ(first->GetValue(), "1");
  ASSERT_EQ(catcher.boxes.size(), 1u);
  EXPECT_EQ(catcher.boxes[0].text, "Please enter an integer between 1 and 223.");
  dialog->Destroy();
  test::Pump();
}

// A paste of digits that do not fit one octet is refused with the range
// message and the octet keeps its text (the first three digits had been
// kept without a word: "1924" became 192).
TEST(IpAddressField, APasteOfDigitsThatDoNotFitIsRefusedWithABox) {
  test::EnsureWxApp();
  FieldDialog d("IP Setup");
  d.ip->SetText("10.1.2.3");
  test::ModalBoxCatcher catcher;
  wxTextCtrl* first = Octets(*d.ip).at(0);
  test::PasteOver(*first, "1924");
  EXPECT_EQ(first->GetValue(), "10");
  EXPECT_EQ(d.ip->GetText(), "10.1.2.3");
  ASSERT_EQ(catcher.boxes.size(), 1u);
  EXPECT_EQ(catcher.boxes[0].text, "Please enter an integer between 0 and 255.");
}

// A paste that is neither an address nor digits is refused with a box that
// names it, and the field keeps its text. "12:61" had left "12:" in the box
// (read as 0), "-058" had been refused as above 255, and later each was
// dropped without a word.
TEST(IpAddressField, APasteOfNeitherAnAddressNorDigitsIsRefusedWithABox) {
  test::EnsureWxApp();
  FieldDialog d("Communication Setting");
  for (const char* pasted : {"12:61", "-058", "-2082011473", "1a", "10.1.2", "300.1.2.3", "10.1.2.3.4",
                             "10..2.3", "1 2"}) {
    SCOPED_TRACE(pasted);
    d.ip->SetText("10.1.2.3");
    test::ModalBoxCatcher catcher;
    wxTextCtrl* second = Octets(*d.ip).at(1);
    test::PasteOver(*second, pasted);
    EXPECT_EQ(second->GetValue(), "1");
    EXPECT_EQ(d.ip->GetText(), "10.1.2.3");
    ASSERT_EQ(catcher.boxes.size(), 1u);
    EXPECT_EQ(catcher.boxes[0].text, std::string("\"") + pasted +
                                         "\" is not an IP address. Paste an address such as 192.168.1.5, or a "
                                         "number from 0 to 255 into one of its parts.");
    EXPECT_EQ(catcher.boxes[0].owner, d.dialog);
  }
}

// A dotted address pasted into any octet fills the four, blanks round it
// left out (it was dropped without a sign); digits that fit go into the
// octet pasted into. An address outside the field's ranges is refused whole
// with the range's message.
TEST(IpAddressField, APastedAddressFillsTheFourOctets) {
  test::EnsureWxApp();
  const struct {
    const char* shown;
    int octet;         // pasted into, its text selected
    const char* pasted;
    const char* address;
    const char* told;  // "": no box
  } cases[] = {
      {"0.0.0.0", 0, "10.1.2.3", "10.1.2.3", ""},
      {"192.168.1.20", 0, "10.1.2.3", "10.1.2.3", ""},
      {"0.0.0.0", 2, "192.168.1.5", "192.168.1.5", ""},
      {"0.0.0.0", 3, " 192.168.1.5 \n", "192.168.1.5", ""},
      {"0.0.0.0", 1, "\t172.16.0.1  ", "172.16.0.1", ""},
      {"", 0, "223.255.255.0", "223.255.255.0", ""},
      {"10.1.2.3", 1, "7", "10.7.2.3", ""},
      {"10.1.2.3", 1, " 7", "10.7.2.3", ""},
      {"10.1.2.3", 3, "254", "10.1.2.254", ""},
      // The first octet takes 1-223 here, as an address field's does.
      {"10.1.2.3", 1, "0.1.2.3", "10.1.2.3", "Please enter an integer between 1 and 223."},
      {"10.1.2.3", 2, "224.0.0.1", "10.1.2.3", "Please enter an integer between 1 and 223."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pasted) + " into octet " + std::to_string(c.octet) + " of " + c.shown);
    FieldDialog d("IP Setup");
    d.ip->SetFieldRange(0, 1, 223);
    d.ip->SetText(c.shown);
    test::ModalBoxCatcher catcher;
    test::PasteOver(*Octets(*d.ip).at(static_cast<std::size_t>(c.octet)), c.pasted);
    EXPECT_EQ(d.ip->GetText(), c.address);
    if (*c.told) {
      ASSERT_EQ(catcher.boxes.size(), 1u);
      EXPECT_EQ(catcher.boxes[0].text, c.told);
    } else {
      EXPECT_TRUE(catcher.boxes.empty());
    }
  }
}

// A row of an address page: an edit, the address, a second address (a
// netmask) and an edit, shown.
struct RowDialog {
  RowDialog() {
    dialog = new wxDialog(nullptr, wxID_ANY, "IP Filter", wxPoint(40, 40));
    before = new wxTextCtrl(dialog, wxID_ANY, "before");
    ip = new IPAddressCtrl(dialog, wxID_ANY);
    netmask = new IPAddressCtrl(dialog, wxID_ANY);
    after = new wxTextCtrl(dialog, wxID_ANY, "after");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* w : std::initializer_list<wxWindow*>{before, ip, netmask, after}) sizer->Add(w, 0, wxALL, 10);
    dialog->SetSizerAndFit(sizer);
    dialog->Show();
    test::Pump(100);
  }
  ~RowDialog() {
    dialog->Destroy();
    test::Pump();
  }
  // Where the keyboard is: "0" to "3" (the address's octets), "netmask"
  // (its first octet), "before", "after" or "?".
  std::string Focus() {
    wxWindow* focus = wxWindow::FindFocus();
    const std::vector<wxTextCtrl*> boxes = Octets(*ip);
    for (std::size_t i = 0; i < boxes.size(); ++i)
      if (focus == boxes[i]) return std::to_string(i);
    if (focus == Octets(*netmask).at(0)) return "netmask";
    return focus == before ? "before" : focus == after ? "after" : "?";
  }
  wxDialog* dialog;
  wxTextCtrl* before;
  IPAddressCtrl* ip;
  IPAddressCtrl* netmask;
  wxTextCtrl* after;
};

// A left click through the display server in the middle of the window.
void ClickInto(wxWindow& window) {
  wxUIActionSimulator sim;
  sim.MouseMove(window.GetScreenRect().GetPosition() + window.GetSize() / 2);
  test::Pump(50);
  sim.MouseClick();
  test::Pump(100);
}

// Keys through the display server, as fast as they come: characters, and
// {tab}, {backtab} (Shift+Tab) and {bs} (Backspace).
void TypeKeys(const std::string& keys) {
  wxUIActionSimulator sim;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == '{') {
      const std::size_t end = keys.find('}', i);
      const std::string name = keys.substr(i + 1, end - i - 1);
      if (name == "tab") sim.Char(WXK_TAB);
      if (name == "backtab") sim.Char(WXK_TAB, wxMOD_SHIFT);
      if (name == "bs") sim.Char(WXK_BACK);
      i = end;
    } else {
      sim.Char(static_cast<unsigned char>(keys[i]));
    }
  }
  test::Pump(400);
}

// Whole addresses typed with real keys as users type them land as typed:
// whatever the octets' lengths, with '.', blanks or Tab between the octets,
// over a value selected or after a click into an octet showing "0", with
// Backspace corrections. (A full octet moved on and the '.' or Tab after it
// moved on again: 192.168.1.5 became 192.0.168.15, and 192 Tab 168 Tab 1
// Tab 20 put "1" and "20" into the next field; a click into "0" and "10"
// typed gave 010.)
TEST(IpAddressField, WholeAddressesTypedWithRealKeysLandAsTyped) {
  test::EnsureWxApp();
  enum Start { kFocus, kSelectFirst, kClick0, kClick1, kClick2, kClick3 };
  const struct {
    const char* shown;  // the address before ("" blank)
    Start start;        // kFocus: Tab into the field from the edit before it
    const char* keys;
    const char* address;
    const char* focus;  // where the keyboard is afterwards
  } cases[] = {
      // From empty.
      {"", kFocus, "192.168.1.5", "192.168.1.5", "3"},
      {"", kFocus, "10.1.2.3", "10.1.2.3", "3"},
      {"", kFocus, "1.22.133.4", "1.22.133.4", "3"},
      {"", kFocus, "192.168.100.25", "192.168.100.25", "3"},
      {"", kFocus, "255.255.255.0{tab}", "255.255.255.0", "netmask"},
      {"", kFocus, "1 2 3 4", "1.2.3.4", "3"},
      {"", kFocus, "192 168 1 5", "192.168.1.5", "3"},
      {"", kFocus, "192.168..1.5", "192.168.1.5", "3"},
      // Over the value shown, its first octet selected (a double click).
      {"192.0.0.0", kSelectFirst, "192.168.1.5", "192.168.1.5", "3"},
      {"192.168.0.254", kSelectFirst, "192.168.0.1", "192.168.0.1", "3"},
      {"10.20.30.40", kSelectFirst, "172.16.0.1", "172.16.0.1", "3"},
      {"192.168.1.20", kSelectFirst, "192.168.100.25{tab}", "192.168.100.25", "netmask"},
      {"127.0.0.1", kSelectFirst, "127.0.0.5", "127.0.0.5", "3"},
      // After a click into an octet showing "0".
      {"0.0.0.0", kClick0, "10.1.2.3", "10.1.2.3", "3"},
      {"0.0.0.0", kClick0, "255.255.255.0", "255.255.255.0", "3"},
      {"0.0.0.0", kClick0, "192.168.1.20", "192.168.1.20", "3"},
      {"0.0.0.0", kClick2, "7", "0.0.7.0", "2"},
      {"10.1.0.3", kClick2, "0", "10.1.0.3", "2"},
      // Tab and Shift+Tab between the octets.
      {"0.0.0.0", kClick0, "192{tab}168{tab}1{tab}20", "192.168.1.20", "3"},
      {"0.0.0.0", kClick0, "10{tab}1{tab}2{tab}3{tab}", "10.1.2.3", "netmask"},
      {"0.0.0.0", kClick0, "172.16{tab}0{tab}1", "172.16.0.1", "3"},
      {"1.2.3.4", kClick0, "9{tab}{backtab}8", "8.2.3.4", "0"},
      {"1.2.3.4", kClick0, "{backtab}", "1.2.3.4", "before"},
      {"1.2.3.4", kClick3, "{tab}", "1.2.3.4", "netmask"},
      // Backspace corrections: in an empty octet, or at the start of one,
      // back to the end of the one before.
      {"", kFocus, "192.168.1.55{bs}", "192.168.1.5", "3"},
      {"", kFocus, "192.168.2{bs}1.5", "192.168.1.5", "3"},
      {"", kFocus, "192.168.{bs}{bs}9.1.5", "192.169.1.5", "3"},
      {"", kFocus, "10.1.{bs}{bs}{bs}2.3.4", "102.3.4.0", "2"},
  };
  bool pictured = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + " over \"" + c.shown + "\" start " + std::to_string(c.start));
    RowDialog d;
    d.ip->SetText(c.shown);
    d.netmask->SetText("255.255.255.0");
    test::ModalBoxCatcher catcher;
    const std::vector<wxTextCtrl*> boxes = Octets(*d.ip);
    switch (c.start) {
      case kFocus:
        d.before->SetFocus();
        test::Pump(50);
        TypeKeys("{tab}");
        break;
      case kSelectFirst:
        boxes[0]->SetFocus();
        test::Pump(50);
        boxes[0]->SelectAll();
        break;
      default:
        ClickInto(*boxes[static_cast<std::size_t>(c.start - kClick0)]);
        break;
    }
    TypeKeys(c.keys);
    EXPECT_EQ(d.ip->GetText(), c.address);
    EXPECT_EQ(d.netmask->GetText(), "255.255.255.0");
    EXPECT_EQ(d.Focus(), c.focus);
    EXPECT_TRUE(catcher.boxes.empty());
    if (!pictured) pictured = test::SaveScreenshot(d.dialog, "ip_address_typed");
  }
}

// Keys typed over the selected second octet of 192.168.1.20: a letter is
// refused and the octet keeps its text; a dot moves on to the third box and
// leaves the octet as it was. (GTK took the selected text away before the
// key was refused: the octet was left empty, and the address read
// 192.0.1.20 without a word.)
TEST(IpAddressField, KeysRefusedOverASelectedOctetLeaveIt) {
  test::EnsureWxApp();
  const struct {
    const char* keys;
    const char* octet;
    const char* address;
    int focused;  // the box with the focus afterwards
  } cases[] = {
      {"a", "168", "192.168.1.20", 1},
      {".", "168", "192.168.1.20", 2},
      {"x5", "5", "192.5.1.20", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    FieldDialog f("Address");
    f.ip->SetText("192.168.1.20");
    const std::vector<wxTextCtrl*> boxes = Octets(*f.ip);
    ASSERT_EQ(boxes.size(), 4u);
    test::TypeKeysOver(*boxes[1], c.keys);
    EXPECT_EQ(boxes[1]->GetValue(), c.octet);
    EXPECT_EQ(f.ip->GetText(), c.address);
    EXPECT_EQ(wxWindow::FindFocus(), boxes[static_cast<std::size_t>(c.focused)]);
  }
}

}  // namespace
}  // namespace qrv

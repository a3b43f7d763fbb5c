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

// A paste into an octet keeps the digits that fit (three) and is judged as
// typing is: the toolkit's own limit had taken nothing of a longer paste.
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

TEST(IpAddressField, APasteKeepsTheDigitsThatFit) {
  test::EnsureWxApp();
  FieldDialog d("IP Setup");
  test::ModalBoxCatcher catcher;
  wxTextCtrl* first = Octets(*d.ip).at(0);
  test::PasteOver(*first, "1924");
  EXPECT_EQ(first->GetValue(), "192");
  EXPECT_TRUE(catcher.boxes.empty());
}

// A paste with anything but digits in it is dropped as such keys are: the
// octet keeps its text, with no box. "12:61" had left "12:" in the box
// (read as 0), and "-058" had been refused as above 255.
TEST(IpAddressField, APasteWithOtherThanDigitsIsDroppedAndTheOctetKeepsItsText) {
  test::EnsureWxApp();
  FieldDialog d("Communication Setting");
  for (const char* pasted : {"12:61", "-058", "-2082011473", "1a", " 7"}) {
    SCOPED_TRACE(pasted);
    d.ip->SetText("10.1.2.3");
    test::ModalBoxCatcher catcher;
    wxTextCtrl* second = Octets(*d.ip).at(1);
    test::PasteOver(*second, pasted);
    EXPECT_EQ(second->GetValue(), "1");
    EXPECT_EQ(d.ip->GetText(), "10.1.2.3");
    EXPECT_TRUE(catcher.boxes.empty());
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

// The control binder's table: each kind of value into its control and back,
// a control the window lacks, a selection outside the list, and a list with
// nothing selected.
#include "common/ui/control_binder.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "common/ui/ip_address_ctrl.h"
#include "support/wx_test_app.h"

namespace qrv {
namespace {

// Ids the rows use to find their controls. SetUp makes controls for the first four only: kPort is
// created by the one test that needs it, and no control ever gets kAbsent, so a row with that id
// has nothing to bind to.
enum : int { kText = 10, kList = 11, kCheck = 12, kAddress = 13, kPort = 14, kAbsent = 99 };

// Each test gets a new frame with its own controls, so no text, selection or address carries over
// from one test to the next. The frame is the parent of the controls and deletes them with itself;
// the raw pointers here own nothing.
class ControlBinderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureWxApp();
    m_frame = new wxFrame(nullptr, wxID_ANY, "Binder", wxPoint(40, 40), wxSize(360, 200));
    m_text = new wxTextCtrl(m_frame, kText);
    m_list = new wxChoice(m_frame, kList);
    for (const char* item : {"Static", "DHCP", "BOOTP"}) m_list->Append(item);
    m_check = new wxCheckBox(m_frame, kCheck, "On");
    m_address = new IPAddressCtrl(m_frame, kAddress);
  }
  void TearDown() override {
    // Destroy() on a top-level window only queues the deletion, so events are pumped for the frame
    // to go before the next test builds its own.
    m_frame->Destroy();
    test::Pump();
  }

  // The defaults matter: a test that fills only the first four members still has "kept" in absent,
  // and a value that a Take left alone can be told by its old content.
  struct Values {
    std::string text;
    int index = 0;
    bool on = false;
    std::uint32_t address = 0;
    std::string absent = "kept";
  };
  // The rows hold pointers into v, so v must outlive the table. The same table serves both
  // directions: Put reads through the pointers and Take writes through them.
  static std::vector<BoundValue> Table(Values& v) {
    return {{kText, &v.text}, {kList, &v.index}, {kCheck, &v.on}, {kAddress, &v.address}, {kAbsent, &v.absent}};
  }

  wxFrame* m_frame = nullptr;
  wxTextCtrl* m_text = nullptr;
  wxChoice* m_list = nullptr;
  wxCheckBox* m_check = nullptr;
  IPAddressCtrl* m_address = nullptr;
};

TEST_F(ControlBinderTest, PutsEveryValueIntoItsControlAndTakesItBack) {
  const ControlBinder binder(*m_frame);
  Values in{"Gate\xE9 1", 2, true, 0xC0A80101};
  binder.Put(Table(in));
  EXPECT_EQ(m_text->GetValue(), wxString::FromUTF8("Gate\xC3\xA9 1"));  // one character a byte
  EXPECT_EQ(m_list->GetSelection(), 2);
  EXPECT_TRUE(m_check->GetValue());
  EXPECT_EQ(m_address->GetAddress(), 0xC0A80101u);

  // The text, list, check box and address all get something other than what Put wrote, so Take has
  // to read the controls as they are now.
  m_text->ChangeValue("Node 7");
  m_list->SetSelection(1);
  m_check->SetValue(false);
  m_address->SetAddress(0x0A000002);
  Values out;
  binder.Take(Table(out));
  EXPECT_EQ(out.text, "Node 7");
  EXPECT_EQ(out.index, 1);
  EXPECT_FALSE(out.on);
  EXPECT_EQ(out.address, 0x0A000002u);
  EXPECT_EQ(out.absent, "kept");  // no control of that id: the value stays
  // The way back: the two UTF-8 bytes make one character, which must arrive in the string as the
  // single byte E9.
  m_text->ChangeValue(wxString::FromUTF8("\xC3\xA9"));
  binder.Take(Table(out));
  EXPECT_EQ(out.text, "\xE9");
}

TEST_F(ControlBinderTest, AnIndexOutsideTheListSelectsNothingAndNothingSelectedKeepsTheIndex) {
  const ControlBinder binder(*m_frame);
  // The list has three items, so valid indices are 0 to 2: -1 lies just below them, 3 just above
  // and 70 far above.
  for (int index : {-1, 3, 70}) {
    SCOPED_TRACE(index);
    // Starting from a selected item shows that Put clears the selection, not that it was never
    // set.
    m_list->SetSelection(0);
    Values in;
    in.index = index;
    binder.Put(Table(in));
    EXPECT_EQ(m_list->GetSelection(), wxNOT_FOUND);
    Values out;
    // 5 is neither the member's default nor an index of this list, so finding it afterwards means
    // Take did not write.
    out.index = 5;
    binder.Take(Table(out));
    EXPECT_EQ(out.index, 5);
  }
}

TEST_F(ControlBinderTest, TakeIsFalseForARefusedTextAndStillTakesTheOtherRows) {
  const ControlBinder binder(*m_frame);
  m_text->ChangeValue(wxString::FromUTF8("Node \xE4\xB8\xAD"));  // a character the code page lacks
  m_list->SetSelection(2);
  m_address->SetAddress(0x0A000002);
  Values out;
  out.text = "old";
  // The refused text is the first row of the table, so the index and address checked below come
  // from rows after the refusal.
  EXPECT_FALSE(binder.Take(Table(out)));
  EXPECT_EQ(out.text, "old");
  EXPECT_EQ(out.index, 2);
  EXPECT_EQ(out.address, 0x0A000002u);
  const auto fault = binder.TakeFault();
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->id, kText);
  EXPECT_EQ(fault->fault, TextFault::NotInCodePage);

  m_text->ChangeValue("Node");
  EXPECT_TRUE(binder.Take(Table(out)));
  EXPECT_EQ(out.text, "Node");
  EXPECT_FALSE(binder.TakeFault());
}

TEST_F(ControlBinderTest, TakeUntilRefusedStopsAtTheFirstRefusedTextAndLeavesTheRowsAfterIt) {
  const ControlBinder binder(*m_frame);
  auto* port = new wxTextCtrl(m_frame, kPort);
  m_list->SetSelection(2);
  m_text->ChangeValue(wxString::FromUTF8("Node \xE4\xB8\xAD"));  // a character the code page lacks
  port->ChangeValue("502");
  m_check->SetValue(true);
  Values out;
  out.text = "old";
  // Differs from the "502" in the control, so a Take of this row would show.
  std::string portText = "1";
  const std::vector<BoundValue> rows{
      {kList, &out.index}, {kText, &out.text}, {kPort, &portText}, {kCheck, &out.on}};
  // The list before the refused text is taken; the edit and box after it are not.
  EXPECT_FALSE(binder.TakeUntilRefused(rows));
  EXPECT_EQ(out.index, 2);
  EXPECT_EQ(out.text, "old");
  EXPECT_EQ(portText, "1");
  EXPECT_FALSE(out.on);
  const auto fault = binder.TakeFault();
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->id, kText);

  m_text->ChangeValue("Node");
  EXPECT_TRUE(binder.TakeUntilRefused(rows));
  EXPECT_EQ(out.text, "Node");
  EXPECT_EQ(portText, "502");
  EXPECT_TRUE(out.on);
}

TEST_F(ControlBinderTest, RowsOfKeepsTheRowsOfTheNamedKindsInTheTablesOrder) {
  Values v;
  const std::vector<BoundValue> table = Table(v);
  auto ids = [](const std::vector<BoundValue>& rows) {
    std::vector<int> out;
    for (const BoundValue& row : rows) out.push_back(row.id);
    return out;
  };
  EXPECT_EQ(ids(RowsOf<std::string*>(table)), (std::vector<int>{kText, kAbsent}));
  // The kinds are named bool first, yet the list's row comes out first, as it stands in the table.
  EXPECT_EQ(ids(RowsOf<bool*, int*>(table)), (std::vector<int>{kList, kCheck}));
  EXPECT_EQ(ids(RowsOf<std::uint32_t*>(table)), (std::vector<int>{kAddress}));
}

TEST_F(ControlBinderTest, ReplaceAddressPutsOnlyADifferentAddress) {
  const ControlBinder binder(*m_frame);
  binder.ReplaceAddress(kAddress, 0xC0A80001);
  EXPECT_EQ(m_address->GetAddress(), 0xC0A80001u);
  binder.ReplaceAddress(kAddress, 0x7F000001);
  EXPECT_EQ(m_address->GetAddress(), 0x7F000001u);
  binder.ReplaceAddress(kAbsent, 0x01020304);  // no such control: nothing happens
}

TEST_F(ControlBinderTest, ReplacePutsTheTableAndAnAddressOnlyWhenItDiffers) {
  const ControlBinder binder(*m_frame);
  m_address->SetText("192.168.1.");  // typed so far
  Values in{"Gate 2", 1, true, 0xC0A80100};
  binder.Replace(Table(in));
  EXPECT_EQ(m_text->GetValue(), "Gate 2");
  EXPECT_EQ(m_list->GetSelection(), 1);
  EXPECT_TRUE(m_check->GetValue());
  EXPECT_EQ(m_address->GetText(), "192.168.1.0");
  // GetText() gives 0 for a blank box, so it can't tell a blank from a typed 0. Only the child
  // boxes show that the last one was left untouched.
  std::vector<wxString> boxes;
  for (wxWindow* child : m_address->GetChildren())
    if (auto* box = dynamic_cast<wxTextCtrl*>(child)) boxes.push_back(box->GetValue());
  EXPECT_EQ(boxes, (std::vector<wxString>{"192", "168", "1", ""}));
  in.address = 0x0A000002;
  binder.Replace(Table(in));
  EXPECT_EQ(m_address->GetText(), "10.0.0.2");
}

TEST_F(ControlBinderTest, ReplaceAddressShowsAZeroAddressInBlankBoxesAndKeepsAHalfTypedOne) {
  const ControlBinder binder(*m_frame);
  // Blank boxes read as 0, but a device's 0.0.0.0 is a value to show.
  binder.ReplaceAddress(kAddress, 0);
  EXPECT_EQ(m_address->GetText(), "0.0.0.0");
  // "192.168.1." typed so far stands for the same address: it stays.
  m_address->SetText("192.168.1.");
  binder.ReplaceAddress(kAddress, 0xC0A80100);
  std::vector<wxString> boxes;
  for (wxWindow* child : m_address->GetChildren())
    if (auto* box = dynamic_cast<wxTextCtrl*>(child)) boxes.push_back(box->GetValue());
  EXPECT_EQ(boxes, (std::vector<wxString>{"192", "168", "1", ""}));
}

}  // namespace
}  // namespace qrv

// A list box reached by Tab or a click chooses only what the user chose:
// taking the focus chooses no row (GTK chose the first one, and a dialog's
// handler acted on it), a click chooses the row clicked and no other on the
// way, and the keys choose rows as before. Real keys and clicks through the
// display of the test's own.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <vector>

#include "automation/ui/explore_x_input.h"
#include "common/ui/list_box_focus.h"
#include "support/wx_test_app.h"

namespace {

namespace test = qrv::test;
namespace xkey = qrv::explore::xkey;

// An edit above a list of three addresses, as the IP Setup dialog has them;
// the dialog notes every row chosen that reaches it.
struct ListDialog {
  ListDialog() {
    dialog = new wxDialog(nullptr, wxID_ANY, "List focus", wxPoint(40, 40), wxDefaultSize);
    edit = new wxTextCtrl(dialog, wxID_ANY);
    list = new wxListBox(dialog, 11201, wxDefaultPosition, wxSize(180, 140));
    for (const char* entry : {"172.16.0.9", "192.168.1.3", "192.168.1.20"}) list->Append(entry);
    qrv::ChooseNothingOnFocus(*list);
    dialog->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) { chosen.push_back(event.GetSelection()); });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(edit, 0, wxEXPAND | wxALL, 8);
    sizer->Add(list, 1, wxEXPAND | wxALL, 8);
    dialog->SetSizerAndFit(sizer);
    dialog->Show();
    test::Pump(300);
  }
  ~ListDialog() { dialog->Destroy(); }

  // The middle of a row, found as the list places its rows.
  wxPoint RowMiddle(int row) const {
    const wxSize size = list->GetClientSize();
    int top = -1, bottom = -1;
    for (int y = 0; y < size.y; ++y)
      if (list->HitTest(wxPoint(size.x / 2, y)) == row) bottom = y, top = top < 0 ? y : top;
    return wxPoint(size.x / 2, (top + bottom) / 2);
  }

  // The keys sent from the edit, each handled before the next.
  void FromEdit(std::initializer_list<unsigned long> keys) {
    qrv::explore::FocusForKeys(*edit);
    test::Pump(100);
    Press(keys);
  }
  void Press(std::initializer_list<unsigned long> keys) {
    for (unsigned long key : keys) {
      qrv::explore::PressKey(key);
      test::Pump(150);
    }
  }

  wxDialog* dialog = nullptr;
  wxTextCtrl* edit = nullptr;
  wxListBox* list = nullptr;
  std::vector<int> chosen;
};

TEST(ListBoxFocus, TabIntoTheListChoosesNothing) {
  test::EnsureWxApp();
  ASSERT_TRUE(qrv::explore::RealInputAvailable());
  ListDialog d;
  d.FromEdit({xkey::kTab});
  ASSERT_EQ(wxWindow::FindFocus(), d.list);
  EXPECT_EQ(d.list->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(d.chosen, std::vector<int>{});
  test::SaveScreenshot(d.dialog, "list_box_focus");
  // Leaving and coming back chooses nothing either.
  d.Press({xkey::kTab, xkey::kTab});
  ASSERT_EQ(wxWindow::FindFocus(), d.list);
  EXPECT_EQ(d.list->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(d.chosen, std::vector<int>{});
}

TEST(ListBoxFocus, KeysAndClicksChooseTheRowsTheyName) {
  test::EnsureWxApp();
  ASSERT_TRUE(qrv::explore::RealInputAvailable());
  {
    // A click on the second row from the edit: that row alone, not the
    // first on the way.
    ListDialog d;
    qrv::explore::FocusForKeys(*d.edit);
    test::Pump(100);
    ASSERT_TRUE(qrv::explore::ClickAt(*d.list, d.RowMiddle(1)));
    test::Pump(300);
    EXPECT_EQ(d.list->GetSelection(), 1);
    EXPECT_EQ(d.chosen, std::vector<int>{1});
  }
  {
    // Into the list, then Down twice: each key chooses a row.
    ListDialog d;
    d.FromEdit({xkey::kTab, xkey::kDown, xkey::kDown});
    ASSERT_EQ(d.chosen.size(), 2u);
    EXPECT_LT(d.chosen[0], d.chosen[1]);
    EXPECT_EQ(d.list->GetSelection(), d.chosen[1]);
  }
  {
    // A row chosen before: Tab in keeps it, Down chooses the next.
    ListDialog d;
    d.list->SetSelection(1);
    d.FromEdit({xkey::kTab});
    EXPECT_EQ(d.list->GetSelection(), 1);
    EXPECT_EQ(d.chosen, std::vector<int>{});
    d.Press({xkey::kDown});
    EXPECT_EQ(d.chosen, std::vector<int>{2});
  }
}

}  // namespace

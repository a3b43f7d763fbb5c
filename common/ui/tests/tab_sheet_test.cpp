/*
 * Checks that a tab sheet tells a page when the user's mouse or keyboard moves away from it, and
 * sends nothing when the program changes the selection. Each test starts with three pages and the
 * first one selected. A page's leave handler appends its index to m_leaves, so that vector records
 * which pages were told and in what order. Input is simulated on the display and pumped before the
 * results are read.
 */
#include "common/ui/tab_sheet.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <vector>

#include "support/wx_test_app.h"

namespace qrv {
namespace {

class TabSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureWxApp();
    m_frame = new wxFrame(nullptr, wxID_ANY, "Monitor", wxPoint(20, 20), wxSize(420, 260));
    m_sheet = new CTabSheet(m_frame, wxID_ANY);
    for (const char* title : {"Bit Monitor", "Word Monitor", "Log"}) {
      ASSERT_TRUE(m_sheet->AddPage(title, [this](wxWindow* parent) {
        auto* page = new wxPanel(parent);
        // Taken before the push, so the pages are numbered from 0 in the order they are made,
        // matching their places in m_pages.
        const int index = static_cast<int>(m_pages.size());
        m_pages.push_back(page);
        new wxStaticText(page, wxID_ANY, wxString::Format("page %d", index), wxPoint(10, 10));
        page->Bind(QRV_EVT_TAB_PAGE_LEAVE, [this, index](wxCommandEvent& e) {
          EXPECT_EQ(e.GetId(), WM_TAB_PAGE_LEAVE);
          m_leaves.push_back(index);
        });
        return page;
      }));
    }
    m_sheet->Show();
    m_frame->Show();
    test::Pump(100);
  }
  void TearDown() override {
    // Destroy only schedules a top-level window for deletion; the pump lets that happen before the
    // next test opens its own frame.
    m_frame->Destroy();
    test::Pump();
  }
  // A point on tab `index`, found by the notebook's own hit test.
  wxPoint TabPoint(int index) {
    // Probes the top 40 pixels in steps of 4 and returns the first hit. HitTest works in client
    // coordinates, while the mouse simulator needs screen ones. Without a hit the result is
    // wxDefaultPosition, which the caller must check.
    for (int x = 2; x < m_sheet->GetSize().x; x += 4)
      for (int y = 2; y < 40; y += 4)
        if (m_sheet->HitTest(wxPoint(x, y)) == index) return m_sheet->ClientToScreen(wxPoint(x, y));
    return wxDefaultPosition;
  }

  wxFrame* m_frame = nullptr;
  CTabSheet* m_sheet = nullptr;
  std::vector<wxWindow*> m_pages;
  std::vector<int> m_leaves;
};

TEST_F(TabSheetTest, MouseChangeTellsTheHiddenPage) {
  const wxPoint tab = TabPoint(1);
  ASSERT_NE(tab, wxDefaultPosition);
  wxUIActionSimulator sim;
  sim.MouseMove(tab);
  test::Pump();
  sim.MouseClick();
  test::Pump(150);
  EXPECT_EQ(m_sheet->GetCurSel(), 1);
  EXPECT_EQ(m_leaves, std::vector<int>{0});
  EXPECT_FALSE(m_pages[0]->IsShown());
  test::SaveScreenshot(m_frame, "tab_sheet");

  sim.MouseClick();  // the tab already selected
  test::Pump(150);
  EXPECT_EQ(m_leaves, std::vector<int>{0});
}

TEST_F(TabSheetTest, KeyboardChangeTellsTheHiddenPage) {
  m_sheet->SetFocus();
  test::Pump();
  wxUIActionSimulator sim;
  sim.Char(WXK_PAGEDOWN, wxMOD_CONTROL);
  test::Pump(150);
  if (m_sheet->GetCurSel() == 0) {  // the tab row needs the focus for arrows
    sim.Char(WXK_RIGHT);
    test::Pump(150);
  }
  EXPECT_EQ(m_sheet->GetCurSel(), 1);
  // Whichever key moved the selection, page 0 must have been told exactly once.
  EXPECT_EQ(m_leaves, std::vector<int>{0});
}

TEST_F(TabSheetTest, ProgramChangeSendsNoNotice) {
  // SetCurSel returns the selection before the call: 0 on the way to tab 2, then 2 when tab 2 is
  // set again. Index 3 is past the last of three tabs and gives -1.
  EXPECT_EQ(m_sheet->SetCurSel(2), 0);
  EXPECT_EQ(m_sheet->GetSelection(), 2);
  EXPECT_EQ(m_sheet->SetCurSel(2), 2);
  EXPECT_EQ(m_sheet->SetCurSel(3), -1);
  test::Pump();
  EXPECT_TRUE(m_leaves.empty());
  // The three pages of SetUp went in before the sheet was shown; one added now is refused.
  EXPECT_FALSE(m_sheet->AddPage("Late", [](wxWindow* p) { return new wxPanel(p); }));
}

}  // namespace
}  // namespace qrv

// A modal dialog takes every tooltip away while it is up, nested dialogs
// included, and each window gets its own back once the last one closes.
#include "common/ui/modal_tooltips.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
// The generic message box stands on wx/msgdlg.h, which it does not include.
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>

#include <string>
#include <vector>

#include "support/wx_test_app.h"

namespace qrv {
namespace {

class ModalTooltipsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureWxApp();
    m_frame = new wxFrame(nullptr, wxID_ANY, "Devices", wxPoint(40, 40), wxSize(400, 300));
    m_node = new wxWindow(m_frame, wxID_ANY, wxPoint(10, 10), wxSize(100, 100));
    m_node->SetToolTip("KQ40-0209\nIP: 127.0.0.1");
    m_button = new wxButton(m_frame, wxID_ANY, "Search", wxPoint(150, 10));
    m_button->SetToolTip("Search");
    m_frame->Show();
    test::Pump();
  }
  void TearDown() override {
    m_frame->Destroy();
    test::Pump();
  }
  std::string Tip(wxWindow* window) const { return window->GetToolTipText().utf8_string(); }

  wxFrame* m_frame = nullptr;
  wxWindow* m_node = nullptr;
  wxButton* m_button = nullptr;
};

TEST_F(ModalTooltipsTest, TooltipsGoWhileAModalBoxIsUpAndComeBackAfter) {
  ui::ModalTooltipHider hider;
  std::vector<std::string> seen;  // node, button; then again inside the nested box
  wxGenericMessageDialog box(m_frame, "Save changes to file?", "Quorvin", wxYES_NO);
  box.CallAfter([&] {
    seen = {Tip(m_node), Tip(m_button)};
    wxGenericMessageDialog nested(&box, "Cannot open the specified communication!", "Quorvin");
    nested.CallAfter([&] { nested.EndModal(wxID_OK); });
    nested.ShowModal();
    // Back in the first box: the tooltips stay away until it closes too.
    seen.push_back(Tip(m_node));
    box.EndModal(wxID_NO);
  });
  box.ShowModal();
  EXPECT_EQ(seen, (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(Tip(m_node), "KQ40-0209\nIP: 127.0.0.1");
  EXPECT_EQ(Tip(m_button), "Search");
}

TEST_F(ModalTooltipsTest, AWindowGoneMeanwhileAndANewTooltipAreLeftAlone) {
  ui::ModalTooltipHider hider;
  wxDialog dialog(m_frame, wxID_ANY, "Communication Setting");
  dialog.CallAfter([&] {
    m_button->Destroy();
    m_button = nullptr;
    m_node->SetToolTip("KQ40-0206");  // the pointer moved to another device
    dialog.EndModal(wxID_CANCEL);
  });
  dialog.ShowModal();
  EXPECT_EQ(Tip(m_node), "KQ40-0206");
}

TEST_F(ModalTooltipsTest, WithoutTheHiderTheTooltipStays) {
  wxDialog dialog(m_frame, wxID_ANY, "Communication Setting");
  std::string during;
  dialog.CallAfter([&] {
    during = Tip(m_node);
    dialog.EndModal(wxID_CANCEL);
  });
  dialog.ShowModal();
  EXPECT_EQ(during, "KQ40-0209\nIP: 127.0.0.1");
}

}  // namespace
}  // namespace qrv

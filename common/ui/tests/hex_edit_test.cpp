/*
 * Drives a hex text field with simulated key presses and with direct paste and cut calls, and
 * checks the text its mask leaves. Each test starts with a new frame whose field holds the focus,
 * since simulated keys go to the focused window. Keys arrive as events, so the tests pump the
 * event loop before they read the text.
 */
#include "common/ui/hex_edit.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include "support/wx_test_app.h"

namespace qrv {
namespace {

class HexEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureWxApp();
    m_frame = new wxFrame(nullptr, wxID_ANY, "MAC", wxPoint(30, 30), wxSize(300, 80));
    m_edit = new CHexEdit(m_frame, wxID_ANY, wxPoint(10, 10), wxSize(200, -1));
    m_frame->Show();
    m_edit->SetFocus();
    test::Pump(100);
  }
  void TearDown() override {
    m_frame->Destroy();
    test::Pump();
  }
  std::string Text() const { return m_edit->GetValue().utf8_string(); }

  wxFrame* m_frame = nullptr;
  CHexEdit* m_edit = nullptr;
};

TEST_F(HexEditTest, KeyboardTypingFollowsTheMask) {
  wxUIActionSimulator sim;
  sim.Text("ab:cdg");
  test::Pump(100);
  // The letters come out in upper case and the "g", no hex digit, is refused.
  EXPECT_EQ(Text(), "AB:CD");
  sim.Char(WXK_BACK);
  test::Pump(100);
  EXPECT_EQ(Text(), "AB:C");
  test::SaveScreenshot(m_frame, "hex_edit");
}

TEST_F(HexEditTest, NavigationKeysNeverChangeTheText) {
  m_edit->ChangeValue("AB:CD");
  m_edit->SetSelection(3, 4);
  wxUIActionSimulator sim;
  for (int key : {WXK_LEFT, WXK_RIGHT, WXK_HOME, WXK_END}) {
    sim.Char(key);
    sim.Char(key, wxMOD_SHIFT);
  }
  test::Pump(150);
  EXPECT_EQ(Text(), "AB:CD");

  m_edit->SetSelection(3, 4);
  sim.Char(WXK_DELETE);
  test::Pump(100);
  // Delete over the selected C puts a 0 in its place, so D does not move.
  EXPECT_EQ(Text(), "AB:0D");
}

TEST_F(HexEditTest, PasteAndCut) {
  m_edit->ChangeValue("AB:CD:EF");
  m_edit->SetSelection(3, 5);
  m_edit->PasteText("1z");
  // Over the selected CD the "1" lands and the "z" does not; the second place ends as 0.
  EXPECT_EQ(Text(), "AB:10:EF");
  m_edit->SetSelection(6, 8);
  m_edit->CutSelection();
  // EF ends the text, so cutting it shortens the text and leaves the colon.
  EXPECT_EQ(Text(), "AB:10:");
}

}  // namespace
}  // namespace qrv

/*
 * Checks that a link opens its address through the program named in QRV_OPENER and takes the
 * colour of its state, and that the coloured edit and label keep or change their colours as set.
 * The fixture points the variable at a stub script that exits with 0, so a click succeeds without
 * starting a browser; the failure test then points it at a path with no program.
 */
#include "common/ui/color_controls.h"
#include "common/ui/colour_ref.h"
#include "common/ui/hyperlink.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/wx_test_app.h"

namespace qrv {
namespace {

// Keeps the error code in a field the tests can read; 0 means that no error was reported.
class QuietLink : public CHyperLink {
 public:
  using CHyperLink::CHyperLink;
  int reported = 0;

 protected:
  void ReportError(int code) override { reported = code; }
};

class HyperlinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureWxApp();
    const std::filesystem::path opener = std::filesystem::path(m_home.Path()) / "opener.sh";
    // The stream is a temporary, closed at the end of this statement, so the script is fully
    // written before anything runs it.
    std::ofstream(opener) << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    setenv("QRV_OPENER", opener.c_str(), 1);
    m_frame = new wxFrame(nullptr, wxID_ANY, "About", wxPoint(40, 40), wxSize(360, 160));
    m_frame->Show();
  }
  void TearDown() override {
    // The environment belongs to the whole process, so a value left behind would reach later
    // tests.
    unsetenv("QRV_OPENER");
    m_frame->Destroy();
    test::Pump();
  }
  test::TempHome m_home;
  wxFrame* m_frame = nullptr;
};

TEST_F(HyperlinkTest, ClickOpensTheLabelsAddressAndMarksItVisited) {
  auto* link = new QuietLink(m_frame, wxID_ANY, "https://www.example.invalid/", wxPoint(10, 10),
                             wxSize(300, 40));
  // No address was set, so the label serves as one.
  EXPECT_EQ(link->GetURL(), "https://www.example.invalid/");
  EXPECT_LT(link->GetSize().x, 300);  // fitted to its text from the left edge
  EXPECT_EQ(link->GetPosition().x, 10);
  EXPECT_EQ(ToColourRef(link->GetForegroundColour()), kLinkColour);

  // The events go straight to the handler, so the result does not depend on where the real pointer
  // is.
  wxMouseEvent enter(wxEVT_ENTER_WINDOW);
  link->GetEventHandler()->ProcessEvent(enter);
  EXPECT_EQ(link->GetForegroundColour(), ToWxColour(link->GetHoverColour()));
  wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
  link->GetEventHandler()->ProcessEvent(leave);

  link->OnClicked();
  EXPECT_TRUE(link->GetVisited());
  EXPECT_EQ(link->reported, 0);
  EXPECT_EQ(ToColourRef(link->GetForegroundColour()), kVisitedColour);
  test::SaveScreenshot(m_frame, "hyperlink");
}

TEST_F(HyperlinkTest, FailedOpenReportsAndStaysUnvisited) {
  setenv("QRV_OPENER", "/nonexistent/opener", 1);
  auto* link = new QuietLink(m_frame, wxID_ANY, "Manual", wxPoint(10, 60), wxSize(300, 30),
                             wxALIGN_RIGHT);
  // The rectangle's right edge is inclusive: 10 + 300 - 1 = 309.
  EXPECT_EQ(link->GetRect().GetRight(), 309);  // right-aligned: the right edge stays
  link->SetURL("/tmp/manual.html");
  link->OnClicked();
  EXPECT_FALSE(link->GetVisited());
  EXPECT_EQ(link->reported, kHyperlinkNoAssociation);
}

TEST_F(HyperlinkTest, ColouredEditTurnsWhiteWhenEditable) {
  auto* edit = new CColorEdit(m_frame, wxID_ANY, "12");
  // Red is set first to show that going read-only keeps it, while becoming editable replaces it
  // with white.
  edit->SetBkColor(*wxRED);
  edit->SetReadOnly(true);
  EXPECT_EQ(edit->GetBkColor(), *wxRED);
  EXPECT_FALSE(edit->IsEditable());
  edit->SetReadOnly(false);
  EXPECT_EQ(edit->GetBkColor(), *wxWHITE);
  EXPECT_TRUE(edit->IsEditable());

  auto* label = new CColorStatic(m_frame, wxID_ANY, "Out of range", wxPoint(10, 100));
  label->SetTextColor(*wxRED);
  EXPECT_EQ(label->GetForegroundColour(), *wxRED);
}

}  // namespace
}  // namespace qrv

// The check that every fixed text of a window shows whole: a note wider
// than its page is cut at the page's edge, a label squeezed below its text
// is narrow, a short button keeps its text, and what is hidden or fits is
// not named.
#include "automation/ui/label_fit.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include "common/ui/tests/support/wx_test_app.h"

namespace qrv {
namespace {

TEST(LabelFit, NamesCutAndNarrowTextsOnly) {
  test::EnsureWxApp();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Fit", wxPoint(40, 40), wxSize(420, 260));
  auto* page = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
  // Wider than the page it stands on.
  new wxStaticText(page, wxID_ANY, "Note: a note much longer than the page is wide, cut at its edge",
                   wxPoint(10, 10));
  auto* squeezed = new wxCheckBox(page, wxID_ANY, "Enable Data Exchange", wxPoint(10, 40));
  squeezed->SetSize(wxSize(squeezed->GetBestSize().x / 2, squeezed->GetBestSize().y));
  new wxStaticText(page, wxID_ANY, "Fits", wxPoint(10, 70));
  // A small button is fine as long as its text is whole.
  new wxButton(page, wxID_ANY, "...", wxPoint(10, 100), wxSize(40, -1));
  auto* hidden = new wxStaticText(page, wxID_ANY, "Hidden but far too long for the page it is on",
                                  wxPoint(10, 150));
  hidden->Hide();
  frame->Show();
  test::Pump();

  EXPECT_EQ(UnfitLabels(*frame),
            (std::vector<std::string>{"Note: a note much longer than the page is wide, cut at its edge|cut",
                                      "Enable Data Exchange|narrow"}));
  test::SaveScreenshot(frame, "label_fit");
  frame->Destroy();
  test::Pump();
}

}  // namespace
}  // namespace qrv

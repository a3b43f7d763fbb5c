// A group box whose title is longer than its contents still shows the whole
// title; a wider one keeps its width.
#include "common/ui/group_titles.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/statbox.h>

#include "support/wx_test_app.h"

namespace qrv {
namespace {

TEST(GroupTitles, EachGroupBoxIsAsWideAsItsTitle) {
  test::EnsureWxApp();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Back up and Restore", wxPoint(40, 40), wxSize(600, 300));
  auto* top = new wxBoxSizer(wxVERTICAL);
  // The 40-pixel button is far narrower than the title, so a box sized by its contents alone would
  // cut the title off.
  auto* narrow = new wxStaticBoxSizer(wxVERTICAL, frame, "Configuration Backup/Restore");
  narrow->Add(new wxButton(narrow->GetStaticBox(), wxID_ANY, "...", wxDefaultPosition, wxSize(40, -1)));
  // The second group sits one level down in a plain sizer, so the check on it passes only if
  // nested groups are widened too, not just those added straight to the top sizer.
  auto* inner = new wxBoxSizer(wxVERTICAL);
  auto* nested = new wxStaticBoxSizer(wxVERTICAL, frame, "Stop Drive Condition Setting");
  nested->Add(new wxButton(nested->GetStaticBox(), wxID_ANY, "x", wxDefaultPosition, wxSize(30, -1)));
  inner->Add(nested);
  auto* wide = new wxStaticBoxSizer(wxVERTICAL, frame, "IP");
  wide->Add(new wxButton(wide->GetStaticBox(), wxID_ANY, "A wide button", wxDefaultPosition,
                         wxSize(300, -1)));
  top->Add(narrow);
  top->Add(inner);
  top->Add(wide);
  frame->SetSizer(top);

  // Called once the sizer tree is complete and before Layout, so that the layout works with the
  // widened groups.
  ui::KeepGroupTitlesWhole(*top);
  frame->Layout();
  frame->Show();
  test::Pump();
  for (wxStaticBoxSizer* group : {narrow, nested}) {
    wxStaticBox* box = group->GetStaticBox();
    // The extra 20 pixels leave room beyond the bare text: a title 180 wide needs a box of at
    // least 200.
    EXPECT_GE(box->GetSize().x, box->GetTextExtent(box->GetLabel()).x + 20) << box->GetLabel();
  }
  EXPECT_GE(wide->GetStaticBox()->GetSize().x, 300);
  test::SaveScreenshot(frame, "group_titles");
  frame->Destroy();
  test::Pump();
}

}  // namespace
}  // namespace qrv

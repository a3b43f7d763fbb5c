// What keeps a program up, as the explorer's "could not be closed" finding
// names it: the windows shown (the main window closed and waiting for its
// deletion too) and the loops running, a dialog's modal loop among them.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>

#include <string>

#include "automation/ui/explore_still_up.h"
#include "common/ui/tests/support/wx_test_app.h"

namespace {

namespace test = qrv::test;
namespace explore = qrv::explore;

TEST(ExploreStillUp, NamesTheWindowsShownAndTheLoopsRunning) {
  test::EnsureWxApp();
  auto* main = new wxFrame(nullptr, wxID_ANY, "Plant main", wxPoint(30, 30), wxSize(400, 300));
  main->Show();
  auto* editor = new wxDialog(main, 2207, "Plant editor", wxPoint(60, 60), wxSize(300, 200));
  test::Pump();
  std::string inLoop;
  ASSERT_TRUE(test::InModalLoop(*editor, [&] { inLoop = explore::StillUp(); }));
  EXPECT_NE(inLoop.find("windows shown: frame 'Plant main', dialog 'Plant editor';"), std::string::npos) << inLoop;
  EXPECT_NE(inLoop.find("loops running: dialog 'Plant editor' (id 2207)"), std::string::npos) << inLoop;
  EXPECT_NE(inLoop.find("the active one not the main loop"), std::string::npos) << inLoop;
  // Closed, the last window shown: up until its deletion at the next idle time.
  main->Destroy();
  const std::string closing = explore::StillUp();
  EXPECT_NE(closing.find("windows shown: frame 'Plant main' (on its way out);"), std::string::npos) << closing;
  EXPECT_NE(closing.find("loops running: none besides the main loop"), std::string::npos) << closing;
  test::Pump();
  const std::string after = explore::StillUp();
  EXPECT_NE(after.find("windows shown: none;"), std::string::npos) << after;
}

}  // namespace

// The explorer's main window is the one its walk started with. Once that
// window is closed and waits for its deletion, the toolkit names another
// top-level window the top window (a print preview owned by it, which goes
// with it a moment later): the walk must not take that one for the main
// window, or a step on it reads as the program's end refused.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include "automation/ui/explore_main_window.h"
#include "common/ui/tests/support/wx_test_app.h"

namespace {

namespace test = qrv::test;
namespace explore = qrv::explore;

TEST(ExploreMainWindow, AClosedMainWindowIsNoneThoughItsPreviewStandsInAsTheTopWindow) {
  test::EnsureWxApp();
  auto* main = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(30, 30), wxSize(400, 300));
  wxWeakRef<wxWindow> preview = new wxFrame(main, wxID_ANY, "Print Preview", wxPoint(60, 60), wxSize(300, 200));
  main->Show();
  preview->Show();
  wxTheApp->SetTopWindow(main);
  explore::RememberMainWindow(main);
  test::Pump();
  EXPECT_EQ(explore::MainWindow(), main);

  main->Close(true);  // as the loss of its window closes it
  EXPECT_NE(wxTheApp->GetTopWindow(), main);
  EXPECT_EQ(explore::MainWindow(), nullptr);

  test::Pump();
  EXPECT_EQ(explore::MainWindow(), nullptr);
  EXPECT_FALSE(preview) << "a window owned by the main window goes with it";
  wxTheApp->SetTopWindow(nullptr);
}

}  // namespace

// The main window's status bar: panes 2 and 3 keep their widths of 230 and
// 150 pixels for a short text and grow to show a long one whole; texts set
// before the bar has its height ask for no redraw of an empty rectangle.
#include "brellix/ui/status_panes.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/wx_test_app.h"

namespace {

TEST(StatusPanes, PaneGrowsToItsWholeTextAndNotBelowItsWidth) {
  qrv::test::EnsureWxApp();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Brellix", wxDefaultPosition, wxSize(1000, 300));
  auto* bar = new blxui::FittingStatusBar(frame, wxID_ANY, {-1, 12, 230, 150});
  frame->SetStatusBar(bar);
  frame->Show();
  qrv::test::Pump(100);
  EXPECT_EQ(bar->GetStatusWidth(2), 230);
  EXPECT_EQ(bar->GetStatusWidth(3), 150);

  struct Case {
    int pane;
    const char* text;
  };
  const Case cases[] = {
      {2, "[Ethernet] IP:127.0.0.1 , Port:46123"},
      {2, "[RS232] COM12 (115200, 8, None, 2) / ASCII"},
      {2, "ETH_UDP:Orunel driver for the plant's second line ,[Ethernet]"},
      {3, "OrunelCPU7XX Series"},
      {3, "IlkaraCPU800 Series"},
      {3, "Kesto PLC"},
      {2, "X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    frame->SetStatusText(c.text, c.pane);
    qrv::test::Pump(50);
    int text = 0;
    bar->GetTextExtent(c.text, &text, nullptr);
    wxRect field;
    ASSERT_TRUE(bar->GetFieldRect(c.pane, field));
    // The whole text and a few pixels either side inside the pane.
    EXPECT_GE(field.width, text + 8) << bar->GetStatusWidth(c.pane);
    EXPECT_GE(bar->GetStatusWidth(c.pane), c.pane == 2 ? 230 : 150);
  }
  // A short text again: the given width.
  EXPECT_EQ(bar->GetStatusWidth(2), 230);
  EXPECT_EQ(bar->GetStatusWidth(3), 150);
  EXPECT_EQ(bar->GetStatusWidth(1), 12);
  frame->SetStatusText("[Ethernet] IP:127.0.0.1 , Port:46123", 2);
  frame->SetStatusText("OrunelCPU7XX Series", 3);
  qrv::test::Pump(50);
  qrv::test::SaveScreenshot(frame, "brellix_status_panes");
  frame->Destroy();
  qrv::test::Pump();
}

// The panes' texts set while the bar has no height yet (a project opened
// from the command line as the window first comes up): nothing asks the
// display to redraw an empty or negative rectangle (the display's library
// says so on the error output); the texts are kept for its first painting.
TEST(StatusPanes, TextsSetBeforeTheBarHasItsHeightAskForNoEmptyRedraw) {
  qrv::test::EnsureWxApp();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Brellix", wxDefaultPosition, wxSize(1000, 300));
  auto* bar = new blxui::FittingStatusBar(frame, wxID_ANY, {-1, 12, 230, 150});
  frame->SetStatusBar(bar);
  frame->Show();
  qrv::test::Pump(100);
  std::fflush(stderr);
  char path[] = "/tmp/blx_status_stderr_XXXXXX";
  const int file = mkstemp(path);
  ASSERT_GE(file, 0);
  const int saved = dup(2);
  dup2(file, 2);
  for (int height : {1, 0, 3}) {
    bar->SetSize(0, 0, 1000, height);
    frame->SetStatusText("[RS232] COM1 (19200, 8, None, 1) / RTU", 2);
    frame->SetStatusText("Kesto PLC", 3);
    frame->SetStatusText("", 2);
    frame->SetStatusText("OrunelCPU7XX Series", 3);
  }
  qrv::test::Pump(50);
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::string errors;
  char buffer[512];
  lseek(file, 0, SEEK_SET);
  for (ssize_t n; (n = read(file, buffer, sizeof buffer)) > 0;) errors.append(buffer, static_cast<std::size_t>(n));
  close(file);
  unlink(path);
  EXPECT_EQ(errors.find("Invalid rectangle"), std::string::npos) << errors;
  // The texts are kept for the bar's first whole painting.
  EXPECT_EQ(bar->GetStatusText(2), "");
  EXPECT_EQ(bar->GetStatusText(3), "OrunelCPU7XX Series");
  frame->Destroy();
  qrv::test::Pump();
}

}  // namespace

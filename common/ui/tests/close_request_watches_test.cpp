// The watches of the top-level windows' close requests are the process's:
// a module library, which links common/ui as a static library, watches
// through the same ones as the program, so its watches and the program's
// are numbered in one sequence and one emission hook hears them all.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "common/ui/toolkit/close_request.h"
#include "support/wx_test_app.h"

namespace qrv {
namespace {

void Heard(void* count) { ++*static_cast<int*>(count); }

TEST(CloseRequestWatches, AModulesWatchesAreNumberedWithTheProgramsOwn) {
  test::EnsureWxApp();
  void* probe = dlopen(QRV_MODULE_PROBE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(probe, nullptr) << dlerror();
  using Watch = unsigned long (*)(GtkWidget*, void (*)(void*), void*);
  using Stop = void (*)(unsigned long);
  auto moduleWatch = reinterpret_cast<Watch>(dlsym(probe, "ProbeWatchCloseRequests"));
  auto moduleStop = reinterpret_cast<Stop>(dlsym(probe, "ProbeStopWatchingCloseRequests"));
  ASSERT_TRUE(moduleWatch && moduleStop);

  auto* window = new wxFrame(nullptr, wxID_ANY, "Watched window", wxPoint(60, 60), wxSize(360, 220));
  window->Show();
  test::Pump(200);
  test::SaveScreenshot(window, "close_request_watched_window");
  GtkWidget* widget = window->GetHandle();
  int heard = 0;
  const unsigned long first = toolkit::WatchCloseRequests(widget, &Heard, &heard);
  const unsigned long fromModule = moduleWatch(widget, &Heard, &heard);
  const unsigned long second = toolkit::WatchCloseRequests(widget, &Heard, &heard);
  EXPECT_NE(first, 0u);
  EXPECT_EQ(fromModule, first + 1);
  EXPECT_EQ(second, fromModule + 1);
  // Stopped from either side: the module ends the program's watch too.
  moduleStop(first);
  toolkit::StopWatchingCloseRequests(fromModule);
  moduleStop(second);
  EXPECT_EQ(toolkit::WatchCloseRequests(widget, &Heard, &heard), second + 1);
  toolkit::StopWatchingCloseRequests(second + 1);
  EXPECT_EQ(heard, 0);

  window->Destroy();
  test::Pump();
  dlclose(probe);
}

}  // namespace
}  // namespace qrv

// The watch of the display's word that a window of the program's own is
// destroyed is the process's: a module library, which links common/ui as a
// static library, watches through the same one as the program, so a watch
// it asks for after the program's changes nothing and the program's guard
// alone hears of a window lost to another client.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <chrono>
#include <string>

#include "common/ui/gone_window_errors.h"
#include "common/ui/lost_window_guard.h"
#include "common/ui/toolkit/destroyed_window_watch.h"
#include "support/outside_client.h"
#include "support/wx_test_app.h"

namespace qrv {
namespace {

int g_moduleHeard = 0;

void ModuleHeard(GdkWindow*, unsigned long) { ++g_moduleHeard; }

TEST(DestroyedWindowWatch, AModulesWatchAfterTheProgramsChangesNothing) {
  test::EnsureWxApp();
  InstallGoneWindowErrorFilter();
  GuardTopLevelWindows();
  void* probe = dlopen(QRV_MODULE_PROBE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(probe, nullptr) << dlerror();
  using Watch = void (*)(toolkit::DestroyedWindowSeen);
  auto moduleWatch = reinterpret_cast<Watch>(dlsym(probe, "ProbeWatchDestroyedWindows"));
  ASSERT_NE(moduleWatch, nullptr);
  moduleWatch(&ModuleHeard);

  auto* window = new wxFrame(nullptr, wxID_ANY, "Watched for its loss", wxPoint(60, 60), wxSize(360, 220));
  window->Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent&) {});  // kept for the end of the test
  window->Show();
  test::Pump(200);
  test::SaveScreenshot(window, "destroyed_window_watch_window");
  const std::string id = test::WindowNamed("Watched for its loss");
  ASSERT_TRUE(xstack::IsWindowId(id));
  test::DestroyWindow(id);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!WindowLost(*window) && std::chrono::steady_clock::now() < deadline) test::Pump(50);

  EXPECT_TRUE(WindowLost(*window)) << "the program's guard did not hear of the loss";
  EXPECT_EQ(g_moduleHeard, 0) << "the module's watch heard of the loss beside the program's";
  window->Destroy();
  test::Pump();
  dlclose(probe);
}

}  // namespace
}  // namespace qrv

// A window whose loss to another X client (XDestroyWindow, as `xdotool
// windowclose` does) must do something else than its close names its own
// way out. A module library (common/ui linked into it, its symbols kept
// inside) names it in the same table the program's guard reads: the lost
// window takes the module's way out, and is not closed.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <chrono>
#include <string>

#include "common/ui/gone_window_errors.h"
#include "common/ui/lost_window_guard.h"
#include "support/outside_client.h"
#include "support/wx_test_app.h"

namespace qrv {
namespace {

TEST(LostWindowActions, AModulesWindowLostToAnotherClientTakesTheWayOutTheModuleNamed) {
  test::EnsureWxApp();
  InstallGoneWindowErrorFilter();
  GuardTopLevelWindows();
  void* probe = dlopen(QRV_MODULE_PROBE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(probe, nullptr) << dlerror();
  auto name = reinterpret_cast<void* (*)(wxTopLevelWindow*, int*)>(dlsym(probe, "ProbeNameOwnWayOut"));
  auto drop = reinterpret_cast<void (*)(void*)>(dlsym(probe, "ProbeDropOwnWayOut"));
  ASSERT_TRUE(name && drop);

  auto* window = new wxFrame(nullptr, wxID_ANY, "Module window", wxPoint(60, 60), wxSize(360, 220));
  int closes = 0;
  window->Bind(wxEVT_CLOSE_WINDOW, [&closes](wxCloseEvent&) { ++closes; });  // refused: counted only
  window->Show();
  test::Pump(200);
  test::SaveScreenshot(window, "lost_window_actions_module_window");
  int taken = 0;
  void* wayOut = name(window, &taken);

  const std::string id = test::WindowNamed("Module window");
  ASSERT_TRUE(xstack::IsWindowId(id));
  test::DestroyWindow(id);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!taken && !closes && std::chrono::steady_clock::now() < deadline) test::Pump(50);

  EXPECT_TRUE(WindowLost(*window));
  EXPECT_EQ(taken, 1) << "the module's way out was not taken";
  EXPECT_EQ(closes, 0) << "the lost window was closed instead";
  drop(wayOut);
  window->Destroy();
  test::Pump();
}

}  // namespace
}  // namespace qrv

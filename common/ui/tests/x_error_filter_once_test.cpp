// The X error filter is the process's: a module library, which links
// common/ui as a static library, installs through the same one as the
// program, so a filter it asks for after the program's changes nothing and
// the program's filter stays first.
#include "common/ui/toolkit/x_error_filter.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
// After GoogleTest: Xlib defines None and Bool as macros, which its names would meet.
#include <X11/Xlib.h>

#include "common/ui/toolkit/program_display.h"
#include "support/wx_test_app.h"

namespace qrv {
namespace {

int g_programAsked = 0;
int g_moduleAsked = 0;

// Both leave every error out: the one behind them, GDK's, ends the process.
bool ProgramLeavesOut(const XErrorFacts&) { return ++g_programAsked, true; }
bool ModuleLeavesOut(const XErrorFacts&) { return ++g_moduleAsked, true; }

TEST(XErrorFilterOnce, AModulesFilterAfterTheProgramsChangesNothing) {
  test::EnsureWxApp();
  toolkit::InstallXErrorFilter(&ProgramLeavesOut);
  void* probe = dlopen(QRV_MODULE_PROBE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(probe, nullptr) << dlerror();
  auto moduleInstall = reinterpret_cast<void (*)(toolkit::XErrorLeftOut)>(dlsym(probe, "ProbeInstallXErrorFilter"));
  ASSERT_NE(moduleInstall, nullptr);
  moduleInstall(&ModuleLeavesOut);

  // A request on a window that is no more: one error comes back.
  Display* own = toolkit::ProgramXDisplay();
  ASSERT_NE(own, nullptr);
  const Window gone = XCreateSimpleWindow(own, DefaultRootWindow(own), 0, 0, 10, 10, 0, 0, 0);
  XDestroyWindow(own, gone);
  XMapWindow(own, gone);
  XSync(own, False);

  EXPECT_EQ(g_programAsked, 1) << "the program's filter was not asked first";
  EXPECT_EQ(g_moduleAsked, 0) << "the module's filter went in front of the program's";
  dlclose(probe);
}

}  // namespace
}  // namespace qrv

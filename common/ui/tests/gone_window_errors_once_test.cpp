// The windows found gone are the process's: a module library, which links
// common/ui as a static library, notes a window gone where the program's X
// error filter and guard find it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "common/ui/gone_window_errors.h"
#include "support/wx_test_app.h"

namespace qrv {
namespace {

TEST(GoneWindowErrorsOnce, AWindowTheModuleNotesGoneIsGoneForTheProgram) {
  test::EnsureWxApp();
  InstallGoneWindowErrorFilter();
  void* probe = dlopen(QRV_MODULE_PROBE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(probe, nullptr) << dlerror();
  auto moduleNote = reinterpret_cast<void (*)(unsigned long)>(dlsym(probe, "ProbeNoteGoneWindow"));
  ASSERT_NE(moduleNote, nullptr);
  constexpr unsigned long kXid = 0x3a00017;
  ASSERT_FALSE(FoundGone(kXid));

  moduleNote(kXid);

  EXPECT_TRUE(FoundGone(kXid)) << "the module noted the window gone in a copy of its own";
  dlclose(probe);
}

}  // namespace
}  // namespace qrv

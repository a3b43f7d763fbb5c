// The commands a program registers for its test automation are the
// process's one table: a command a module library (common/ui linked into
// it as a static library) adds is among those the automation library is
// handed.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/ui/script_hook.h"
#include "platform/paths.h"
#include "support/wx_test_app.h"

namespace qrv {
namespace {

TEST(ScriptCommandsOnce, ACommandTheModuleAddsIsHandedToTheAutomationLibrary) {
  test::EnsureWxApp();
  // The probe stands in for the automation library too: beside the test
  // program, where the hook looks for it.
  const std::string probePath = QRV_MODULE_PROBE_PATH;
  const std::string file = probePath.substr(probePath.rfind('/') + 1);
  ASSERT_EQ(probePath.substr(0, probePath.rfind('/')), platform::ProgramFolder());
  const std::string library = file.substr(3, file.size() - 6);  // without "lib" and ".so"
  void* probe = dlopen(probePath.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(probe, nullptr) << dlerror();
  auto moduleAdd = reinterpret_cast<void (*)(const char*)>(dlsym(probe, "ProbeAddScriptCommand"));
  auto handed = reinterpret_cast<const char* (*)()>(dlsym(probe, "ProbeHandedCommands"));
  ASSERT_TRUE(moduleAdd && handed);
  ScriptHook::Add("program", [](const std::string&) {});
  moduleAdd("module");

  ::setenv("QRV_PROBE_SCRIPT", "probe.script", 1);
  ASSERT_TRUE(ScriptHook::StartFromEnvironment(library, "QRV_PROBE_SCRIPT"));

  EXPECT_EQ(std::string(handed()), "module;program;");
  dlclose(probe);
}

}  // namespace
}  // namespace qrv

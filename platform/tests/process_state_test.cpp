// Process-wide settings are seen by a library built like the device modules
// (platform/ linked statically, hidden symbols, loaded with RTLD_LOCAL).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/settings_store.h"
#include "temp_dir.h"

namespace {

using platform::SettingsRoot;
using platform::SettingsStore;
using platform::SettingsType;
using platform::SettingsValue;

TEST(ProcessState, AModuleLibraryReadsTheProgramsLanguageOverride) {
  TempDir home;
  setenv("QRV_CONFIG_HOME", home.Path().c_str(), 1);
  ASSERT_TRUE(SettingsStore::SetDword(SettingsRoot::CurrentUser, "Software\\Varnex\\Quorvin",
                                      "LanguageID", 1033));
  void* probe = dlopen(QRV_SETTINGS_PROBE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(probe, nullptr) << dlerror();
  auto read = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(probe, "ProbeReadDword"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read("Software\\Varnex\\Quorvin", "LanguageId"), 1033);

  // A tool start's language, held by the program for this process only.
  SettingsStore::SetProcessOverride(SettingsRoot::CurrentUser, "Software\\Varnex\\Quorvin",
                                    "LanguageID", SettingsValue{SettingsType::Dword, {0x04, 0x04, 0, 0}});
  EXPECT_EQ(read("Software\\Varnex\\Quorvin", "LanguageId"), 1028);
  SettingsStore::ClearProcessOverrides();
  EXPECT_EQ(read("Software\\Varnex\\Quorvin", "LanguageId"), 1033);
  dlclose(probe);
}

}  // namespace

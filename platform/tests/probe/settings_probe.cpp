// A module-like library for the process-state test: platform/ linked in
// statically with hidden symbols, loaded with RTLD_LOCAL, as every device
// module is. It reads a value the way a module reads the host's language.
#include "platform/settings_store.h"

extern "C" __attribute__((visibility("default"))) int ProbeReadDword(const char* key,
                                                                     const char* name) {
  auto value = platform::SettingsStore::GetDword(platform::SettingsRoot::CurrentUser, key, name);
  return value ? static_cast<int>(*value) : -1;
}

/*
 * Builds a program's registry-style key from its file name and reads one value below it from the
 * machine settings.
 */
#include "common/core/app/app_paths.h"

#include "platform/settings_store.h"

namespace qrv {

namespace {
constexpr std::size_t kMaxAppPathBytes = 1023;
}

std::string AppPathsKey(const std::string& programFileName) {
  return "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + programFileName;
}

std::string LookupAppPath(const std::string& programFileName, const std::string& valueName) {
  auto value = platform::SettingsStore::GetString(platform::SettingsRoot::LocalMachine,
                                                  AppPathsKey(programFileName), valueName);
  // An overlong value is dropped, not cut: 1023 bytes are returned whole, 1024 give an empty text.
  if (!value || value->size() > kMaxAppPathBytes) return {};
  return *value;
}

}  // namespace qrv

/*
 * Stores a window corner as two values in the current user's settings, under a profile key shared
 * by the whole process. Each load or save reads the key afresh under the process state's lock, so
 * a later change of key redirects both. Loading does not judge the corner; the screen check is a
 * separate step.
 */
#include "common/core/controls/progress_position.h"

#include <cstdint>

#include "platform/process_state/process_state.h"
#include "platform/settings_store.h"

namespace qrv {
namespace {

// Kept once per process: a module's progress windows use the program's key.
std::string ProfileKey() {
  platform::ProcessState& state = platform::TheProcessState();
  // The guard is released only after the returned copy has been made, so callers never hold a
  // reference into the shared state.
  std::lock_guard<std::mutex> guard(state.lock);
  return state.progressProfileKey;
}

std::string SettingsKey() { return ProfileKey() + "\\Settings"; }

int ReadInt(const char* name) {
  using platform::SettingsRoot;
  const auto value = platform::SettingsStore::GetDword(SettingsRoot::CurrentUser, SettingsKey(), name);
  // The store holds unsigned 32-bit values: -5 is saved as 0xFFFFFFFB and this cast restores it. A
  // stored -1 cannot be told from a missing value.
  return value ? static_cast<std::int32_t>(*value) : -1;
}

}  // namespace

void SetProgressProfileKey(const std::string& key) {
  platform::ProcessState& state = platform::TheProcessState();
  std::lock_guard<std::mutex> guard(state.lock);
  state.progressProfileKey = key;
}
std::string ProgressProfileKey() { return ProfileKey(); }

ScreenPoint LoadProgressPosition() { return {ReadInt("X"), ReadInt("Y")}; }

bool SaveProgressPosition(ScreenPoint corner, WriteFailures& failures) {
  using platform::SettingsRoot;
  using platform::SettingsStore;
  const std::string file = SettingsStore::FilePath(SettingsRoot::CurrentUser);
  const auto store = [&](const char* name, int value) {
    return failures.Run(file, [&] {
      return SettingsStore::SetDword(SettingsRoot::CurrentUser, SettingsKey(), name, static_cast<std::uint32_t>(value));
    });
  };
  // Y is not attempted once X has failed; if only Y fails, the new X is already stored.
  return store("X", corner.x) && store("Y", corner.y);
}

std::optional<ScreenPoint> UsableProgressPosition(ScreenPoint stored, int screenWidth,
                                                  int screenHeight) {
  if (stored.x < 0 || stored.x >= screenWidth || stored.y < 0 || stored.y >= screenHeight)
    return std::nullopt;
  return stored;
}

}  // namespace qrv

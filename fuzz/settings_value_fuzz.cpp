// The settings store's file as any text: every value of every key reads as
// its type or as missing, and a value read writes back and reads again the
// same under another key.
#include <cstdlib>
#include <string>

#include "fuzz/support/check.h"
#include "fuzz/support/temp_files.h"
#include "platform/file_util.h"
#include "platform/ini_file.h"
#include "platform/settings_store.h"

namespace {

using platform::SettingsRoot;
using platform::SettingsStore;

// Counts keys over the whole walk, the root included, not per level.
constexpr std::size_t kMaxKeys = 6;
constexpr std::size_t kMaxValues = 8;
const char* const kCopyKey = "Software\\FuzzCopy";

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  const std::string folder = fuzz::TempFolder() + "/settings";
  platform::MakeDirectories(folder);
  ::setenv("QRV_CONFIG_HOME", folder.c_str(), 1);
  ::setenv("QRV_MACHINE_SETTINGS", (folder + "/machine.ini").c_str(), 1);
}

// Walks the tree depth first; all calls share the counter behind keys, so the seventh call returns
// before it reads anything.
void ReadKey(const std::string& key, std::size_t depth, std::size_t* keys) {
  if (++*keys > kMaxKeys) return;
  std::size_t values = 0;
  for (const auto& name : SettingsStore::ValueNames(SettingsRoot::CurrentUser, key)) {
    // Leaves only this loop: a key with more than eight values still has its subkeys visited.
    if (++values > kMaxValues) break;
    auto value = SettingsStore::GetValue(SettingsRoot::CurrentUser, key, name);
    // The typed reads run on values of any type and their results are dropped; they only have to
    // return.
    SettingsStore::GetString(SettingsRoot::CurrentUser, key, name);
    SettingsStore::GetDword(SettingsRoot::CurrentUser, key, name);
    if (!value) continue;
    if (value->type == platform::SettingsType::Dword) FUZZ_CHECK(value->data.size() == 4);
    // Equal names from different keys land on the same copy, so it is compared before the next
    // write.
    FUZZ_CHECK(SettingsStore::SetValue(SettingsRoot::CurrentUser, kCopyKey, name, *value));
    auto back = SettingsStore::GetValue(SettingsRoot::CurrentUser, kCopyKey, name);
    FUZZ_CHECK(back && back->type == value->type && back->data == value->data);
  }
  // The root is depth 0, so A\B at depth 2 is read but its subkeys are not.
  if (depth >= 2) return;
  for (const auto& sub : SettingsStore::SubKeys(SettingsRoot::CurrentUser, key)) {
    // The root's empty name adds no leading backslash.
    ReadKey(key.empty() ? sub : key + "\\" + sub, depth + 1, keys);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Setup();
  const std::string path = SettingsStore::FilePath(SettingsRoot::CurrentUser);
  FUZZ_CHECK(platform::WriteFileAtomic(path, data, size));
  std::size_t keys = 0;
  ReadKey("", 0, &keys);
  return 0;
}

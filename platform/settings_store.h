// The settings store that stands in for the registry: keys are backslash
// paths below a root ("Software\\Maker\\Quorvin\\Settings"), names compared
// without case, values typed as string, 32-bit word or bytes.
//
// Current user: one file, UserConfigFolder()/settings.ini.
// Local machine: read-only file $QRV_MACHINE_SETTINGS, else /etc/quorvin/settings.ini.
// Each key is an INI section; each value a line name=type:data with type
// sz (text), dword (hex) or hex (byte pairs).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class SettingsRoot { ClassesRoot, CurrentUser, LocalMachine, Users };

enum class SettingsType : std::uint32_t {  // numbered as the registry types
  None = 0, String = 1, ExpandString = 2, Binary = 3, Dword = 4
};

struct SettingsValue {
  SettingsType type = SettingsType::None;
  std::vector<std::uint8_t> data;  // a string keeps its terminating NUL
};

class SettingsStore {
 public:
  // Path of the file behind a root (for tests and messages).
  static std::string FilePath(SettingsRoot root);
  static bool IsWritable(SettingsRoot root);

  static bool KeyExists(SettingsRoot root, const std::string& key);
  static bool CreateKey(SettingsRoot root, const std::string& key);
  // Removes the key, its values and its sub-keys. True when it is gone.
  static bool DeleteKey(SettingsRoot root, const std::string& key);
  static std::vector<std::string> SubKeys(SettingsRoot root, const std::string& key);
  static std::vector<std::string> ValueNames(SettingsRoot root, const std::string& key);

  static std::optional<SettingsValue> GetValue(SettingsRoot root, const std::string& key,
                                               const std::string& name);
  static bool SetValue(SettingsRoot root, const std::string& key, const std::string& name,
                       const SettingsValue& value);
  static bool DeleteValue(SettingsRoot root, const std::string& key, const std::string& name);
  // Sets the named text values and deletes those given without text, all
  // with one rewrite of the store, so a list stored value by value is never
  // seen half written.
  static bool UpdateStrings(SettingsRoot root, const std::string& key,
                            const std::vector<std::pair<std::string, std::optional<std::string>>>& values);

  // Conveniences over GetValue/SetValue.
  static std::optional<std::string> GetString(SettingsRoot root, const std::string& key,
                                              const std::string& name);
  static bool SetString(SettingsRoot root, const std::string& key, const std::string& name,
                        const std::string& text);
  static std::optional<std::uint32_t> GetDword(SettingsRoot root, const std::string& key,
                                               const std::string& name);
  static bool SetDword(SettingsRoot root, const std::string& key, const std::string& name,
                       std::uint32_t value);

  // Process-only overrides: a value set here is read before the stored one
  // and is never written to disk (a language handed over by another tool).
  static void SetProcessOverride(SettingsRoot root, const std::string& key,
                                 const std::string& name, const SettingsValue& value);
  static void ClearProcessOverrides();
};

}  // namespace platform

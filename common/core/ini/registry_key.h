// Values under one key of the user's or the machine's settings. No handle is
// kept: every call opens the key, works and closes it again. Calls that only
// read ask for read access only, so machine keys can be read by any user.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/core/ini/int_geometry.h"
#include "platform/settings_store.h"

// The four predefined roots, numbered as the registry numbers them.
enum RegistryRoot : std::uint32_t {
  HKEY_CLASSES_ROOT = 0x80000000u,
  HKEY_CURRENT_USER = 0x80000001u,
  HKEY_LOCAL_MACHINE = 0x80000002u,
  HKEY_USERS = 0x80000003u,
};

using RegPoint = qrv::IntPoint;
struct RegSize {
  std::int32_t cx = 0;
  std::int32_t cy = 0;
};
using RegRect = qrv::IntRect;
// A date as days since 30 December 1899 plus a status (0 valid), 12 bytes stored.
struct RegDateTime {
  double date = 0.0;
  std::int32_t status = 0;
};
// The 60-byte logical-font description, kept as stored.
using RegFontBytes = std::array<std::uint8_t, 60>;

class CRegistryKey {
 public:
  CRegistryKey() = default;
  ~CRegistryKey() = default;

  bool ClearKey();
  bool SetRootKey(std::uint32_t root);
  std::uint32_t GetRootKey() const { return m_root; }
  // Empty path: the root itself. Without create the key must exist.
  bool SetKey(const std::string& path, bool create);
  const std::string& GetKey() const { return m_path; }
  bool CreateKey(const std::string& path);
  // True only when the key (with its sub-keys) is gone afterwards.
  bool DeleteKey(const std::string& path);
  bool KeyExists(const std::string& path, std::optional<std::uint32_t> root = std::nullopt) const;
  void SetLazyWrite(bool lazy) { m_lazyWrite = lazy; }
  bool GetLazyWrite() const { return m_lazyWrite; }
  std::int32_t GetLastError() const { return m_lastError; }

  bool ValueExists(const std::string& name) const;
  bool DeleteValue(const std::string& name);
  long GetDataSize(const std::string& name) const;     // -1 on failure
  std::uint32_t GetDataType(const std::string& name);  // 0 on failure
  int GetSubKeyCount() const;                          // -1 on failure
  int GetValueCount() const;                           // -1 on failure

  int ReadInt(const std::string& name, int def) const;
  bool WriteInt(const std::string& name, int value);
  std::uint32_t ReadDword(const std::string& name, std::uint32_t def) const;
  bool WriteDword(const std::string& name, std::uint32_t value);
  bool ReadBool(const std::string& name, bool def) const;
  bool WriteBool(const std::string& name, bool value);
  std::uint32_t ReadColor(const std::string& name, std::uint32_t def) const;
  bool WriteColor(const std::string& name, std::uint32_t value);
  double ReadFloat(const std::string& name, double def) const;
  bool WriteFloat(const std::string& name, double value);
  RegDateTime ReadDateTime(const std::string& name, RegDateTime def) const;
  bool WriteDateTime(const std::string& name, const RegDateTime& value);
  bool ReadPoint(const std::string& name, RegPoint* out) const;
  bool WritePoint(const std::string& name, const RegPoint& value);
  bool ReadSize(const std::string& name, RegSize* out) const;
  bool WriteSize(const std::string& name, const RegSize& value);
  bool ReadRect(const std::string& name, RegRect* out) const;
  bool WriteRect(const std::string& name, const RegRect& value);
  bool ReadFont(const std::string& name, RegFontBytes* out) const;
  bool WriteFont(const std::string& name, const RegFontBytes& value);
  // Text values only (plain or expandable, returned as stored), at most 255
  // bytes with the NUL; anything else gives def.
  std::string ReadString(const std::string& name, const std::string& def);
  // Refuses a text longer than 254 characters.
  bool WriteString(const std::string& name, const std::string& text);

 private:
  static std::optional<platform::SettingsRoot> ToSettingsRoot(std::uint32_t root);
  platform::SettingsRoot Root() const;
  // Reads at most size bytes (zero-filled when shorter); false when missing
  // or larger.
  bool ReadRaw(const std::string& name, void* out, std::size_t size) const;
  bool WriteRaw(const std::string& name, const void* data, std::size_t size);

  std::int32_t m_lastError = 0;
  std::uint32_t m_root = HKEY_CURRENT_USER;
  bool m_lazyWrite = true;
  std::string m_path;
};

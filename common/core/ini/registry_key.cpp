/*
 * Reads and writes typed values under one settings key, which is held only as a root number and a
 * path and looked up again through SettingsStore on each access. Numbers, flags, dates, shapes and
 * fonts pass through ReadRaw and WriteRaw as plain bytes in the machine's own byte order; text has
 * its own pair of methods that check type and length. Choose the root and key first, because the
 * value calls use m_root and m_path as they stand. Only SetKey without create, GetDataType and
 * ReadString update m_lastError, so after other calls it still describes an earlier one.
 */
#include "common/core/ini/registry_key.h"

#include <cstring>

using platform::SettingsStore;
using platform::SettingsType;
using platform::SettingsValue;

namespace {
// The registry's own result codes, kept as the last error.
constexpr std::int32_t kErrorSuccess = 0;
constexpr std::int32_t kErrorFileNotFound = 2;
constexpr std::int32_t kErrorInvalidData = 13;
constexpr std::int32_t kErrorMoreData = 234;
}  // namespace

// Turns the numeric root into the store's enum; a number outside the four listed gives nullopt,
// which SetRootKey and KeyExists report as false.
std::optional<platform::SettingsRoot> CRegistryKey::ToSettingsRoot(std::uint32_t root) {
  switch (root) {
    case HKEY_CLASSES_ROOT: return platform::SettingsRoot::ClassesRoot;
    case HKEY_CURRENT_USER: return platform::SettingsRoot::CurrentUser;
    case HKEY_LOCAL_MACHINE: return platform::SettingsRoot::LocalMachine;
    case HKEY_USERS: return platform::SettingsRoot::Users;
    default: return std::nullopt;
  }
}

// Dereferences without a check, so m_root must hold one of the four known roots. The default
// value, ClearKey and the test in SetRootKey keep that true; any new code that sets m_root must do
// the same.
platform::SettingsRoot CRegistryKey::Root() const { return *ToSettingsRoot(m_root); }

// Restores the starting root, path and lazy-write flag but keeps m_lastError. Nothing in the store
// is deleted.
bool CRegistryKey::ClearKey() {
  m_path.clear();
  m_root = HKEY_CURRENT_USER;
  m_lazyWrite = true;
  return true;
}

// An unknown root leaves the old one in force. m_path is kept, so the same path then applies under
// the new root.
bool CRegistryKey::SetRootKey(std::uint32_t root) {
  if (!ToSettingsRoot(root)) return false;
  m_root = root;
  return true;
}

// The path counts from the root, not from the current key. On failure the previous m_path stays
// selected.
bool CRegistryKey::SetKey(const std::string& path, bool create) {
  if (path.empty()) {
    m_path.clear();
    return true;
  }
  if (create) {
    if (!SettingsStore::CreateKey(Root(), path)) return false;
  } else {
    // Only looks, so read access is enough.
    const bool exists = SettingsStore::KeyExists(Root(), path);
    m_lastError = exists ? kErrorSuccess : kErrorFileNotFound;
    if (!exists) return false;
  }
  m_path = path;
  return true;
}

bool CRegistryKey::CreateKey(const std::string& path) {
  if (!SettingsStore::CreateKey(Root(), path)) return false;
  m_path = path;
  return true;
}

// Leaves m_path alone, even when it names the deleted key; later value calls still use that path.
bool CRegistryKey::DeleteKey(const std::string& path) {
  if (path.empty()) return false;  // never the whole root
  return SettingsStore::DeleteKey(Root(), path);
}

// A given root replaces m_root for this one query only, and the object's selection does not
// change.
bool CRegistryKey::KeyExists(const std::string& path, std::optional<std::uint32_t> root) const {
  const auto r = ToSettingsRoot(root.value_or(m_root));
  return r && SettingsStore::KeyExists(*r, path);
}

bool CRegistryKey::ValueExists(const std::string& name) const {
  return SettingsStore::GetValue(Root(), m_path, name).has_value();
}

bool CRegistryKey::DeleteValue(const std::string& name) {
  return SettingsStore::DeleteValue(Root(), m_path, name);
}

long CRegistryKey::GetDataSize(const std::string& name) const {
  auto v = SettingsStore::GetValue(Root(), m_path, name);
  return v ? static_cast<long>(v->data.size()) : -1;
}

std::uint32_t CRegistryKey::GetDataType(const std::string& name) {
  auto v = SettingsStore::GetValue(Root(), m_path, name);
  m_lastError = v ? kErrorSuccess : kErrorFileNotFound;
  return v ? static_cast<std::uint32_t>(v->type) : 0;
}

// An existing key without sub-keys gives 0, so the existence test is what sets a missing key apart
// as -1.
int CRegistryKey::GetSubKeyCount() const {
  if (!SettingsStore::KeyExists(Root(), m_path)) return -1;
  return static_cast<int>(SettingsStore::SubKeys(Root(), m_path).size());
}

int CRegistryKey::GetValueCount() const {
  if (!SettingsStore::KeyExists(Root(), m_path)) return -1;
  return static_cast<int>(SettingsStore::ValueNames(Root(), m_path).size());
}

// Does not look at the stored type, only at the size. With size 4, a stored block of 2 bytes fills
// the first two and leaves the rest zero, while 5 bytes are refused. An empty value succeeds as
// all zeros, so callers get 0 and not their default. On failure out is left untouched.
bool CRegistryKey::ReadRaw(const std::string& name, void* out, std::size_t size) const {
  auto v = SettingsStore::GetValue(Root(), m_path, name);
  if (!v || v->data.size() > size) return false;
  std::memset(out, 0, size);
  if (!v->data.empty()) std::memcpy(out, v->data.data(), v->data.size());
  return true;
}

bool CRegistryKey::WriteRaw(const std::string& name, const void* data, std::size_t size) {
  // The settings store syncs every write, so lazy write changes nothing here.
  SettingsValue v;
  // Everything written through here is stored as binary, including WriteDword, so GetDataType
  // reports binary and ReadString refuses such a value.
  v.type = SettingsType::Binary;
  const auto* p = static_cast<const std::uint8_t*>(data);
  v.data.assign(p, p + size);
  return SettingsStore::SetValue(Root(), m_path, name, v);
}

int CRegistryKey::ReadInt(const std::string& name, int def) const {
  std::int32_t v = 0;
  return ReadRaw(name, &v, sizeof v) ? v : def;
}

bool CRegistryKey::WriteInt(const std::string& name, int value) {
  const std::int32_t v = value;
  return WriteRaw(name, &v, sizeof v);
}

std::uint32_t CRegistryKey::ReadDword(const std::string& name, std::uint32_t def) const {
  std::uint32_t v = 0;
  return ReadRaw(name, &v, sizeof v) ? v : def;
}

bool CRegistryKey::WriteDword(const std::string& name, std::uint32_t value) {
  return WriteRaw(name, &value, sizeof value);
}

// Flags take four bytes like WriteInt's values, and any nonzero number reads as true.
bool CRegistryKey::ReadBool(const std::string& name, bool def) const {
  std::int32_t v = 0;
  return ReadRaw(name, &v, sizeof v) ? v != 0 : def;
}

bool CRegistryKey::WriteBool(const std::string& name, bool value) {
  const std::int32_t v = value ? 1 : 0;
  return WriteRaw(name, &v, sizeof v);
}

std::uint32_t CRegistryKey::ReadColor(const std::string& name, std::uint32_t def) const {
  return ReadDword(name, def);
}

bool CRegistryKey::WriteColor(const std::string& name, std::uint32_t value) {
  return WriteDword(name, value);
}

double CRegistryKey::ReadFloat(const std::string& name, double def) const {
  double v = 0;
  return ReadRaw(name, &v, sizeof v) ? v : def;
}

bool CRegistryKey::WriteFloat(const std::string& name, double value) {
  return WriteRaw(name, &value, sizeof value);
}

RegDateTime CRegistryKey::ReadDateTime(const std::string& name, RegDateTime def) const {
  // The fields are copied one by one because RegDateTime may carry padding after status; copying
  // the whole struct could exceed the 12 stored bytes.
  std::uint8_t b[12];
  if (!ReadRaw(name, b, sizeof b)) return def;
  RegDateTime v;
  std::memcpy(&v.date, b, 8);
  std::memcpy(&v.status, b + 8, 4);
  return v;
}

bool CRegistryKey::WriteDateTime(const std::string& name, const RegDateTime& value) {
  std::uint8_t b[12];
  std::memcpy(b, &value.date, 8);
  std::memcpy(b + 8, &value.status, 4);
  return WriteRaw(name, b, sizeof b);
}

// The 8 bytes are x, then y. ReadSize has the same layout, so a stored point can also be read as a
// size.
bool CRegistryKey::ReadPoint(const std::string& name, RegPoint* out) const {
  std::int32_t b[2];
  if (out == nullptr || !ReadRaw(name, b, sizeof b)) return false;
  *out = RegPoint{b[0], b[1]};
  return true;
}

bool CRegistryKey::WritePoint(const std::string& name, const RegPoint& value) {
  const std::int32_t b[2] = {value.x, value.y};
  return WriteRaw(name, b, sizeof b);
}

bool CRegistryKey::ReadSize(const std::string& name, RegSize* out) const {
  std::int32_t b[2];
  if (out == nullptr || !ReadRaw(name, b, sizeof b)) return false;
  *out = RegSize{b[0], b[1]};
  return true;
}

bool CRegistryKey::WriteSize(const std::string& name, const RegSize& value) {
  const std::int32_t b[2] = {value.cx, value.cy};
  return WriteRaw(name, b, sizeof b);
}

// Order is left, top, right, bottom. A value of only 8 bytes still succeeds, with right and bottom
// zero.
bool CRegistryKey::ReadRect(const std::string& name, RegRect* out) const {
  std::int32_t b[4];
  if (out == nullptr || !ReadRaw(name, b, sizeof b)) return false;
  *out = RegRect{b[0], b[1], b[2], b[3]};
  return true;
}

bool CRegistryKey::WriteRect(const std::string& name, const RegRect& value) {
  const std::int32_t b[4] = {value.left, value.top, value.right, value.bottom};
  return WriteRaw(name, b, sizeof b);
}

bool CRegistryKey::ReadFont(const std::string& name, RegFontBytes* out) const {
  RegFontBytes b{};
  if (out == nullptr || !ReadRaw(name, b.data(), b.size())) return false;
  *out = b;
  return true;
}

bool CRegistryKey::WriteFont(const std::string& name, const RegFontBytes& value) {
  return WriteRaw(name, value.data(), value.size());
}

std::string CRegistryKey::ReadString(const std::string& name, const std::string& def) {
  auto v = SettingsStore::GetValue(Root(), m_path, name);
  if (!v) {
    m_lastError = kErrorFileNotFound;
    return def;
  }
  // An expandable string is accepted too, but its variables are not replaced here.
  if (v->type != SettingsType::String && v->type != SettingsType::ExpandString) {
    m_lastError = kErrorInvalidData;
    return def;
  }
  if (v->data.size() > 255) {
    m_lastError = kErrorMoreData;
    return def;
  }
  m_lastError = kErrorSuccess;
  std::string text(v->data.begin(), v->data.end());
  // Cuts at the first NUL, so a stored terminator does not become part of the text.
  if (const auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  return text;
}

bool CRegistryKey::WriteString(const std::string& name, const std::string& text) {
  // 254 characters plus a NUL make 255 bytes, the most that ReadString accepts.
  if (text.size() > 254) return false;
  return SettingsStore::SetString(Root(), m_path, name, text);
}

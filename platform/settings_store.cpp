/*
 * Keeps registry-like keys and typed values in INI files, with a table of process-only overrides
 * in front of them. A key path is normalized and escaped into a section name, a value name is
 * escaped, and a value becomes tagged text through Encode; reading runs the same way back through
 * Decode. Existence checks, value names and value reads consult the overrides under their lock
 * before the file. Writes go to the current user's file and leave the overrides alone. The typed
 * getters and setters convert to and from raw bytes on top of GetValue and SetValue.
 */
#include "platform/settings_store.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/file_util.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/process_state/process_state.h"
#include "platform/text_util.h"

namespace platform {

namespace {

const char kHex[] = "0123456789ABCDEF";

// Names and texts are kept readable; only bytes that would break an INI line
// or be trimmed away by the reader are written as %XX.
std::string Escape(std::string_view s, bool keepBackslash) {
  // Section paths and texts keep their backslashes; value names turn them into %5C. Blanks are
  // escaped just at the two ends, so "  x" becomes "%20 x", where the second blank is no longer at
  // an edge. The percent sign is escaped too, or Unescape could not tell it from an escape. Bytes
  // from 0x80 up pass unchanged, which keeps UTF-8 readable.
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const bool edge = (i == 0 || i + 1 == s.size()) && (c == ' ' || c == '\t');
    const bool needsEscape = c < 0x20 || c == 0x7F || c == '%' || c == '=' || c == '[' ||
                         c == ']' || c == ';' || c == '"' || c == '\'';
    if (edge || needsEscape || (c == '\\' && !keepBackslash)) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> Unescape(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    // Two digits must follow the percent sign. A broken escape rejects the whole text instead of
    // returning part of it.
    if (i + 2 >= s.size()) return std::nullopt;
    const int hi = HexDigit(s[i + 1]);
    const int lo = HexDigit(s[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

// "\\A\\\\B\\" -> "A\\B": one spelling per key path.
std::string NormalizeKey(const std::string& key) {
  std::string out;
  std::size_t i = 0;
  while (i < key.size()) {
    while (i < key.size() && key[i] == '\\') ++i;
    std::size_t j = i;
    while (j < key.size() && key[j] != '\\') ++j;
    // A trailing backslash leaves an empty part, which is dropped. A key of nothing but
    // backslashes becomes empty and so names the root itself.
    if (j > i) {
      if (!out.empty()) out += '\\';
      out += key.substr(i, j - i);
    }
    i = j;
  }
  return out;
}

// ClassesRoot shares the LocalMachine file and lives in it under this prefix, so its key "A" is
// the section "Software\Classes\A".
std::string Prefix(SettingsRoot root) {
  return root == SettingsRoot::ClassesRoot ? "Software\\Classes" : "";
}

// The INI section that holds a key of a root.
std::string SectionOf(SettingsRoot root, const std::string& key) {
  std::string full = Prefix(root);
  const std::string k = NormalizeKey(key);
  if (!k.empty()) full = full.empty() ? k : full + "\\" + k;
  return Escape(full, true);
}

std::string HexBytes(const std::vector<std::uint8_t>& data) {
  std::string out;
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (i) out += ',';
    out += kHex[data[i] >> 4];
    out += kHex[data[i] & 15];
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view s) {
  std::vector<std::uint8_t> out;
  std::size_t i = 0;
  while (i < s.size()) {
    // Bytes come as two digits with commas between, such as "0A,FF". An empty text is valid and
    // gives no bytes; a lone digit fails the whole value.
    if (i + 1 >= s.size()) return std::nullopt;
    const int hi = HexDigit(s[i]);
    const int lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    i += 2;
    if (i < s.size()) {
      if (s[i] != ',') return std::nullopt;
      ++i;
    }
  }
  return out;
}

// sz:text, expand_sz:text (both with a single terminating NUL), dword:8 hex
// digits, hex:bytes, hex(N):bytes for anything else.
std::string Encode(const SettingsValue& v) {
  const auto& d = v.data;
  // True when the first NUL is the last byte. A string with an inner NUL or no terminator is
  // written as hex instead, so its exact bytes survive: the String bytes 61 00 62 00 become
  // "hex(1):61,00,62,00".
  const bool plainText = !d.empty() && d.back() == 0 &&
                         std::find(d.begin(), d.end() - 1, 0) == d.end() - 1;
  if ((v.type == SettingsType::String || v.type == SettingsType::ExpandString) && plainText) {
    const std::string text(d.begin(), d.end() - 1);
    return (v.type == SettingsType::String ? "sz:" : "expand_sz:") + Escape(text, true);
  }
  if (v.type == SettingsType::Dword && d.size() == 4) {
    // Data is stored low byte first. The cast on the top byte keeps values from 0x80 up from being
    // shifted into the sign bit of an int.
    const std::uint32_t x = d[0] | (d[1] << 8) | (d[2] << 16) | (static_cast<std::uint32_t>(d[3]) << 24);
    return FormatC("dword:%08X", x);
  }
  if (v.type == SettingsType::Binary) return "hex:" + HexBytes(d);
  // This also takes a Dword whose data is not four bytes long; it becomes hex(4) and keeps its
  // length.
  return FormatC("hex(%u):", static_cast<unsigned>(v.type)) + HexBytes(d);
}

std::optional<SettingsValue> Decode(const std::string& s) {
  SettingsValue v;
  auto text = [&](SettingsType type, std::string_view body) -> std::optional<SettingsValue> {
    auto t = Unescape(body);
    if (!t) return std::nullopt;
    v.type = type;
    v.data.assign(t->begin(), t->end());
    // Puts back the terminating NUL that Encode left out, so a string has the same bytes after a
    // round trip.
    v.data.push_back(0);
    return v;
  };
  std::string_view sv(s);
  if (sv.substr(0, 3) == "sz:") return text(SettingsType::String, sv.substr(3));
  if (sv.substr(0, 10) == "expand_sz:") return text(SettingsType::ExpandString, sv.substr(10));
  if (sv.substr(0, 6) == "dword:") {
    std::string_view digits = sv.substr(6);
    // Eight hex digits fill 32 bits, so the sum below cannot overflow. Shorter numbers are
    // accepted: "dword:1F" gives the bytes 1F 00 00 00.
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::uint32_t x = 0;
    for (char c : digits) {
      const int h = HexDigit(c);
      if (h < 0) return std::nullopt;
      x = x * 16 + static_cast<std::uint32_t>(h);
    }
    v.type = SettingsType::Dword;
    v.data = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x >> 8),
              static_cast<std::uint8_t>(x >> 16), static_cast<std::uint8_t>(x >> 24)};
    return v;
  }
  std::size_t colon = sv.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view tag = sv.substr(0, colon);
  if (tag == "hex") {
    v.type = SettingsType::Binary;
  } else if (tag.size() > 5 && tag.substr(0, 4) == "hex(" && tag.back() == ')') {
    std::uint32_t t = 0;
    for (char c : tag.substr(4, tag.size() - 5)) {
      // The limit is tested before multiplying, so t reaches at most 1000000009, which fits 32
      // bits.
      if (c < '0' || c > '9' || t > 100000000) return std::nullopt;
      t = t * 10 + static_cast<std::uint32_t>(c - '0');
    }
    // The number need not be one of the named types. It is kept as it stands, and Encode writes
    // the same number back.
    v.type = static_cast<SettingsType>(t);
  } else {
    return std::nullopt;
  }
  auto bytes = ParseHexBytes(sv.substr(colon + 1));
  if (!bytes) return std::nullopt;
  v.data = std::move(*bytes);
  return v;
}

using OverrideKey = std::tuple<SettingsRoot, std::string, std::string>;

// One table per process, shared with every module library.
struct Overrides {
  std::mutex& lock;
  std::map<OverrideKey, SettingsValue>& values;
};

Overrides TheOverrides() {
  ProcessState& state = TheProcessState();
  return {state.lock, state.settingsOverrides};
}

OverrideKey MakeOverrideKey(SettingsRoot root, const std::string& key, const std::string& name) {
  // Lower-casing key and name makes the exact map lookup ignore ASCII case. The root's prefix is
  // not part of the key, so overrides are compared with the normalized key and not with a section
  // name.
  return {root, ToLowerAscii(NormalizeKey(key)), ToLowerAscii(name)};
}

// Strictly below: "A\B" is below "A", but "A" itself and "AB" are not. The backslash test is what
// keeps "AB" out. With an empty parent, each named section counts.
bool IsBelow(const std::string& section, const std::string& parent) {
  if (parent.empty()) return !section.empty();
  return section.size() > parent.size() + 1 && section[parent.size()] == '\\' &&
         EqualsNoCase(std::string_view(section).substr(0, parent.size()), parent);
}

}  // namespace

std::string SettingsStore::FilePath(SettingsRoot root) {
  switch (root) {
    case SettingsRoot::CurrentUser:
      return JoinPath(UserConfigFolder(), "settings.ini");
    case SettingsRoot::LocalMachine:
    case SettingsRoot::ClassesRoot: {
      const char* v = std::getenv("QRV_MACHINE_SETTINGS");
      return (v && *v) ? std::string(v) : std::string("/etc/quorvin/settings.ini");
    }
    case SettingsRoot::Users:
      // Users has no file. The empty path tells callers that nothing is stored for this root.
      break;
  }
  return {};
}

bool SettingsStore::IsWritable(SettingsRoot root) { return root == SettingsRoot::CurrentUser; }

bool SettingsStore::KeyExists(SettingsRoot root, const std::string& key) {
  const std::string path = FilePath(root);
  const std::string section = SectionOf(root, key);
  // The top of CurrentUser or LocalMachine exists even before its file does. ClassesRoot has a
  // prefix, so its top must be found like an ordinary key.
  if (NormalizeKey(key).empty() && Prefix(root).empty()) return !path.empty();
  {
    // The braces end the lock before the file is read. An override makes its key and the keys
    // above it exist, though nothing is stored.
    Overrides o = TheOverrides();
    std::lock_guard<std::mutex> guard(o.lock);
    const std::string k = ToLowerAscii(NormalizeKey(key));
    for (const auto& [id, value] : o.values) {
      const auto& [r, okey, oname] = id;
      if (r == root && (okey == k || IsBelow(okey, k))) return true;
    }
  }
  if (path.empty()) return false;
  for (const auto& name : IniSectionNames(path)) {
    // A deeper section is enough: with just "[A\B]" in the file, "A" exists as well.
    if (EqualsNoCase(name, section) || IsBelow(name, section)) return true;
  }
  return false;
}

bool SettingsStore::CreateKey(SettingsRoot root, const std::string& key) {
  // An existing key is a success even under a read-only root, since nothing has to be written.
  if (KeyExists(root, key)) return true;
  if (!IsWritable(root)) return false;
  const std::string path = FilePath(root);
  MakeDirectories(DirName(path));
  return IniWriteSection(path, SectionOf(root, key), {});
}

bool SettingsStore::DeleteKey(SettingsRoot root, const std::string& key) {
  const std::string path = FilePath(root);
  const std::string section = SectionOf(root, key);
  if (path.empty()) return !KeyExists(root, key);
  for (const auto& name : IniSectionNames(path)) {
    if (!EqualsNoCase(name, section) && !IsBelow(name, section)) continue;
    // Writability matters only once a section matches, so deleting an absent key under a read-only
    // root still succeeds.
    if (!IsWritable(root) || !IniDeleteSection(path, name)) return false;
  }
  // Overrides are not removed here, so a key that one of them keeps alive gives false even after
  // its sections are gone.
  return !KeyExists(root, key);
}

std::vector<std::string> SettingsStore::SubKeys(SettingsRoot root, const std::string& key) {
  std::vector<std::string> out;
  const std::string path = FilePath(root);
  if (path.empty()) return out;
  const std::string section = SectionOf(root, key);
  for (const auto& name : IniSectionNames(path)) {
    if (!IsBelow(name, section)) continue;
    const std::size_t start = section.empty() ? 0 : section.size() + 1;
    // For section "A" and name "A\B\C", start is 2 and the child is "B". Without a further
    // backslash, find returns npos and the count runs past the end, so substr takes the rest.
    const std::string child = name.substr(start, name.find('\\', start) - start);
    auto plain = Unescape(child);
    if (!plain) continue;
    bool seen = false;
    // A child with several sections below it, or spelled in different case, is listed once, in the
    // spelling met first.
    for (const auto& s : out) seen = seen || EqualsNoCase(s, *plain);
    if (!seen) out.push_back(*plain);
  }
  return out;
}

std::vector<std::string> SettingsStore::ValueNames(SettingsRoot root, const std::string& key) {
  std::vector<std::string> out;
  auto add = [&out](const std::string& n) {
    for (const auto& s : out) {
      if (EqualsNoCase(s, n)) return;
    }
    out.push_back(n);
  };
  {
    Overrides o = TheOverrides();
    std::lock_guard<std::mutex> guard(o.lock);
    const std::string k = ToLowerAscii(NormalizeKey(key));
    for (const auto& [id, value] : o.values) {
      // Overrides are added first, and their names were lower-cased when set, so an overridden
      // "Language" is listed as "language" even if the file spells it otherwise.
      if (std::get<0>(id) == root && std::get<1>(id) == k) add(std::get<2>(id));
    }
  }
  const std::string path = FilePath(root);
  if (path.empty()) return out;
  for (const auto& line : IniSectionLines(path, SectionOf(root, key))) {
    // Escape writes an equals sign within a name as %3D, so the first one on the line is the
    // separator.
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    if (auto name = Unescape(Trim(line.substr(0, eq)))) add(*name);
  }
  return out;
}

std::optional<SettingsValue> SettingsStore::GetValue(SettingsRoot root, const std::string& key,
                                                     const std::string& name) {
  {
    Overrides o = TheOverrides();
    std::lock_guard<std::mutex> guard(o.lock);
    auto it = o.values.find(MakeOverrideKey(root, key, name));
    if (it != o.values.end()) return it->second;
  }
  const std::string path = FilePath(root);
  if (path.empty()) return std::nullopt;
  auto raw = IniRead(path, SectionOf(root, key), Escape(name, false));
  if (!raw) return std::nullopt;
  // A stored value that cannot be decoded looks the same to the caller as a missing one.
  return Decode(*raw);
}

bool SettingsStore::SetValue(SettingsRoot root, const std::string& key, const std::string& name,
                             const SettingsValue& value) {
  if (!IsWritable(root)) return false;
  const std::string path = FilePath(root);
  MakeDirectories(DirName(path));
  // An override of the same name stays in place, so GetValue goes on returning the override after
  // this write.
  return IniWriteString(path, SectionOf(root, key), Escape(name, false), Encode(value));
}

bool SettingsStore::DeleteValue(SettingsRoot root, const std::string& key,
                                const std::string& name) {
  if (!IsWritable(root)) return false;
  const std::string path = FilePath(root);
  // Deleting a value that is not stored gives false, unlike DeleteKey, where absence is success.
  if (!IniRead(path, SectionOf(root, key), Escape(name, false))) return false;
  return IniDeleteKey(path, SectionOf(root, key), Escape(name, false));
}

bool SettingsStore::UpdateStrings(
    SettingsRoot root, const std::string& key,
    const std::vector<std::pair<std::string, std::optional<std::string>>>& values) {
  if (!IsWritable(root)) return false;
  const std::string path = FilePath(root);
  MakeDirectories(DirName(path));
  std::vector<std::pair<std::string, std::string>> set;
  std::vector<std::string> remove;
  for (const auto& [name, text] : values) {
    // No text means removal; an empty text is still a value and is stored as "sz:".
    if (!text) {
      remove.push_back(Escape(name, false));
      continue;
    }
    SettingsValue v;
    v.type = SettingsType::String;
    v.data.assign(text->begin(), text->end());
    v.data.push_back(0);
    set.emplace_back(Escape(name, false), Encode(v));
  }
  return IniWriteStrings(path, SectionOf(root, key), set, remove);
}

std::optional<std::string> SettingsStore::GetString(SettingsRoot root, const std::string& key,
                                                    const std::string& name) {
  auto v = GetValue(root, key, name);
  if (!v || (v->type != SettingsType::String && v->type != SettingsType::ExpandString)) {
    return std::nullopt;
  }
  std::string text(v->data.begin(), v->data.end());
  // Text ends at the first NUL. A value read from hex(1) may hold inner NULs, or none at all, in
  // which case the whole data is returned.
  if (const auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  return text;
}

bool SettingsStore::SetString(SettingsRoot root, const std::string& key, const std::string& name,
                              const std::string& text) {
  SettingsValue v;
  v.type = SettingsType::String;
  v.data.assign(text.begin(), text.end());
  v.data.push_back(0);
  return SetValue(root, key, name, v);
}

std::optional<std::uint32_t> SettingsStore::GetDword(SettingsRoot root, const std::string& key,
                                                     const std::string& name) {
  auto v = GetValue(root, key, name);
  // The length decides, not the type, so four bytes stored as hex are read as a number too.
  if (!v || v->data.size() != 4) return std::nullopt;
  const auto& d = v->data;
  return d[0] | (d[1] << 8) | (d[2] << 16) | (static_cast<std::uint32_t>(d[3]) << 24);
}

bool SettingsStore::SetDword(SettingsRoot root, const std::string& key, const std::string& name,
                             std::uint32_t value) {
  SettingsValue v;
  v.type = SettingsType::Dword;
  // Low byte first whatever the machine's byte order, as Encode and GetDword expect: 258 becomes
  // 02 01 00 00.
  v.data = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  return SetValue(root, key, name, v);
}

void SettingsStore::SetProcessOverride(SettingsRoot root, const std::string& key,
                                       const std::string& name, const SettingsValue& value) {
  Overrides o = TheOverrides();
  std::lock_guard<std::mutex> guard(o.lock);
  // Writability is not asked, so read-only roots can be overridden too. A second override of the
  // same name replaces the first.
  o.values[MakeOverrideKey(root, key, name)] = value;
}

void SettingsStore::ClearProcessOverrides() {
  Overrides o = TheOverrides();
  std::lock_guard<std::mutex> guard(o.lock);
  // Empties the one table of the process, including overrides set by module libraries.
  o.values.clear();
}

}  // namespace platform

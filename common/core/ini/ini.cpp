/*
 * Stores typed values as text in an INI file, on top of the platform's string functions. Numbers,
 * booleans, arrays and byte blocks are converted here and pass through GetString and WriteString;
 * points and rectangles are byte blocks of little-endian 32-bit numbers. The methods share only
 * the file's path and keep no values, so the calls that append, increase or invert read the stored
 * text, change it and write it back. Without a path, reads give the default or an empty result and
 * writes return false.
 */
#include "common/core/ini/ini.h"

#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "platform/ini_file.h"
#include "platform/text_util.h"

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Any base other than 2, 8 or 16 counts as decimal, so an odd base does not make a read or write
// fail.
int NormalBase(int base) { return (base == 2 || base == 8 || base == 16) ? base : 10; }

std::string HexPairs(const void* data, std::size_t count) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  std::string out;
  out.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    out += kHexDigits[p[i] >> 4];
    out += kHexDigits[p[i] & 15];
  }
  return out;
}

// The C locale keeps the point as the decimal sign whatever locale the program runs in. Parsing
// stops at the first character that does not fit, and text without a number gives 0.
double ParseDoubleC(const std::string& text) {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return strtod_l(text.c_str(), nullptr, c);
}

// Shifts fix the byte order on any machine, lowest byte first: 258 is stored as 02 01 00 00.
void PutLE32(std::uint8_t* p, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

std::int32_t GetLE32(const std::uint8_t* p) {
  std::uint32_t u = 0;
  for (int i = 3; i >= 0; --i) u = (u << 8) | p[i];
  return static_cast<std::int32_t>(u);
}

}  // namespace

// ---- strings ---------------------------------------------------------------

std::string CIni::GetString(const std::string& section, const std::string& key,
                            const std::string& def) const {
  if (m_path.empty()) return def;
  return platform::IniGetString(m_path, section, key, def);
}

bool CIni::WriteString(const std::string& section, const std::string& key,
                       const std::string& value) const {
  if (m_path.empty()) return false;
  return platform::IniWriteString(m_path, section, key, value);
}

bool CIni::AppendString(const std::string& section, const std::string& key,
                        const std::string& text) const {
  return WriteString(section, key, GetString(section, key) + text);
}

// ---- numbers ---------------------------------------------------------------

std::string CIni::NumberText(const std::string& section, const std::string& key) const {
  std::string v = GetString(section, key);
  // Enough for any 32-bit value, whose longest form is 32 binary digits; later characters are
  // ignored.
  if (v.size() > 64) v.resize(64);
  return v;
}

// Reads the leading part that forms a number and ignores the rest. Text without digits gives 0,
// not an error, so in GetInt and GetUInt only an empty value brings the default.
std::uint32_t CIni::ParseUInt32(std::string_view text, int base) {
  base = NormalBase(base);
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // The prefix is skipped only when a hex digit follows; 0x alone stops at the x and reads as 0.
  if (base == 16 && i + 2 < text.size() && text[i] == '0' &&
      (text[i + 1] == 'x' || text[i + 1] == 'X') && HexValue(text[i + 2]) >= 0) {
    i += 2;
  }
  std::uint64_t value = 0;
  bool overflow = false;
  for (; i < text.size(); ++i) {
    const int d = HexValue(text[i]);
    if (d < 0 || d >= base) break;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    // Cutting back after each digit keeps the 64-bit value itself from overflowing. An overflow
    // also wins over the sign: -4294967296 gives 0xFFFFFFFF.
    if (value > 0xFFFFFFFFull) {
      overflow = true;
      value = 0xFFFFFFFFull;  // keep going only to consume the digits
    }
  }
  if (overflow) return 0xFFFFFFFFu;
  const auto u = static_cast<std::uint32_t>(value);
  // The sign is applied modulo 2^32: -5 becomes 4294967291, which the cast in GetInt turns back
  // into -5.
  return negative ? static_cast<std::uint32_t>(0u - u) : u;
}

int CIni::GetInt(const std::string& section, const std::string& key, int def, int base) const {
  const std::string v = NumberText(section, key);
  if (v.empty()) return def;
  // The cast keeps the bits, so FFFFFFFF in base 16 is -1 and 3000000000 in decimal is
  // -1294967296.
  return static_cast<int>(ParseUInt32(v, base));
}

unsigned CIni::GetUInt(const std::string& section, const std::string& key, unsigned def,
                       int base) const {
  const std::string v = NumberText(section, key);
  if (v.empty()) return def;
  return ParseUInt32(v, base);
}

std::string CIni::ToBinaryString(std::uint64_t value, std::size_t maxDigits) {
  // Zero needs its own case, since the loop below would produce no digit for it.
  if (value == 0) return maxDigits > 0 ? "0" : "";
  std::string digits;
  // Digits come lowest first and go in at the front, so the limit drops the high ones: 13 (1101)
  // with three digits gives 101.
  while (value != 0 && digits.size() < maxDigits) {
    digits.insert(digits.begin(), static_cast<char>('0' + (value & 1)));
    value >>= 1;
  }
  return digits;
}

std::string CIni::FormatNumber(std::uint32_t value, int base) {
  switch (base) {
    case 2: return ToBinaryString(value);
    case 8: return platform::FormatC("%o", value);
    case 16: return platform::FormatC("%X", value);
    default: return platform::FormatC("%u", value);
  }
}

bool CIni::WriteInt(const std::string& section, const std::string& key, int value,
                    int base) const {
  // Only decimal text carries a minus sign. Other bases write the bit pattern, -1 as FFFFFFFF in
  // base 16, which GetInt reads back as -1 with the same base.
  if (NormalBase(base) == 10) return WriteString(section, key, platform::FormatC("%d", value));
  return WriteString(section, key, FormatNumber(static_cast<std::uint32_t>(value), base));
}

bool CIni::WriteUInt(const std::string& section, const std::string& key, unsigned value,
                     int base) const {
  return WriteString(section, key, FormatNumber(value, base));
}

bool CIni::IncreaseInt(const std::string& section, const std::string& key, int increment,
                       int base) const {
  // The addition is unsigned because overflow of a signed int is undefined. One base serves the
  // read and the write, so it must be the one the value is stored in.
  const auto sum = static_cast<std::uint32_t>(GetInt(section, key, 0, base)) +
                   static_cast<std::uint32_t>(increment);  // wraps like the 32-bit original
  return WriteInt(section, key, static_cast<int>(sum), base);
}

bool CIni::IncreaseUInt(const std::string& section, const std::string& key, unsigned increment,
                        int base) const {
  return WriteUInt(section, key, GetUInt(section, key, 0, base) + increment, base);
}

// ---- booleans, characters, doubles -------------------------------------------

bool CIni::StringToBool(std::string_view text, bool def) {
  if (text.empty()) return def;
  if (platform::EqualsNoCase(text, "true") || platform::EqualsNoCase(text, "yes")) return true;
  // Other text counts as a decimal number: 2 and -1 are true, while a word such as on has no
  // digits and gives false, not def.
  return ParseUInt32(text, 10) != 0;
}

bool CIni::GetBool(const std::string& section, const std::string& key, bool def) const {
  return StringToBool(NumberText(section, key), def);
}

bool CIni::WriteBool(const std::string& section, const std::string& key, bool value) const {
  return WriteString(section, key, value ? "1" : "0");
}

bool CIni::InvertBool(const std::string& section, const std::string& key) const {
  // A missing key reads as false, so the first call writes 1.
  return WriteBool(section, key, !GetBool(section, key, false));
}

char CIni::GetChar(const std::string& section, const std::string& key, char def) const {
  const std::string v = GetString(section, key);
  return v.empty() ? def : v[0];
}

bool CIni::WriteChar(const std::string& section, const std::string& key, char c) const {
  return WriteString(section, key, std::string(1, c));
}

double CIni::GetDouble(const std::string& section, const std::string& key, double def) const {
  const std::string v = NumberText(section, key);
  if (v.empty()) return def;
  return ParseDoubleC(v);
}

bool CIni::WriteDouble(const std::string& section, const std::string& key, double value,
                       int precision) const {
  if (precision > 0) return WriteString(section, key, platform::FormatC("%.*f", precision, value));
  // A precision of 0 or less means the six decimals of %f, not a whole number.
  return WriteString(section, key, platform::FormatC("%f", value));
}

bool CIni::IncreaseDouble(const std::string& section, const std::string& key, double increment,
                          int precision) const {
  // The sum is rounded each time it is stored: with precision 1, adding 0.04 to 1.0 writes 1.0
  // again.
  return WriteDouble(section, key, GetDouble(section, key, 0.0) + increment, precision);
}

// ---- byte blocks -------------------------------------------------------------

std::size_t CIni::GetDataBlock(const std::string& section, const std::string& key, void* buffer,
                               std::size_t size, std::size_t offset) const {
  const std::string v = GetString(section, key);
  const std::size_t pairs = v.size() / 2;  // a last odd digit is ignored
  if (offset >= pairs) return 0;
  // The whole value is checked, including the part before offset and an odd last character, so one
  // character that is no hex digit means that nothing is copied.
  for (char c : v) {
    if (HexValue(c) < 0) return 0;
  }
  const std::size_t available = pairs - offset;
  // A null buffer asks for the length, and size does not count then. The value 0A1B2C with offset
  // 1 has 3 - 1 = 2 bytes, 1B and 2C.
  if (buffer == nullptr) return available;
  const std::size_t n = available < size ? available : size;
  auto* out = static_cast<std::uint8_t*>(buffer);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t at = (offset + i) * 2;
    out[i] = static_cast<std::uint8_t>(HexValue(v[at]) * 16 + HexValue(v[at + 1]));
  }
  return n;
}

std::vector<std::uint8_t> CIni::GetDataBlock(const std::string& section,
                                             const std::string& key) const {
  std::vector<std::uint8_t> bytes(GetDataBlock(section, key, nullptr, 0));
  // The count of the second call sets the final length, in case the value became shorter between
  // the two reads.
  bytes.resize(GetDataBlock(section, key, bytes.data(), bytes.size()));
  return bytes;
}

bool CIni::WriteDataBlock(const std::string& section, const std::string& key, const void* data,
                          std::size_t count) const {
  if (data == nullptr) return false;
  return WriteString(section, key, HexPairs(data, count));
}

bool CIni::AppendDataBlock(const std::string& section, const std::string& key, const void* data,
                           std::size_t count) const {
  if (data == nullptr) return false;
  // The new digits follow directly, so the stored value must consist of whole pairs: 0A and the
  // byte 1B give 0A1B.
  return WriteString(section, key, GetString(section, key) + HexPairs(data, count));
}

IniPoint CIni::GetPoint(const std::string& section, const std::string& key, IniPoint def) const {
  std::uint8_t b[8];
  // A longer value passes with its first 8 bytes; a shorter or unreadable one gives def as a
  // whole. The point 1, -1 is stored as 01000000FFFFFFFF.
  if (GetDataBlock(section, key, b, sizeof b) != sizeof b) return def;
  return IniPoint{GetLE32(b), GetLE32(b + 4)};
}

bool CIni::WritePoint(const std::string& section, const std::string& key, IniPoint pt) const {
  std::uint8_t b[8];
  PutLE32(b, pt.x);
  PutLE32(b + 4, pt.y);
  return WriteDataBlock(section, key, b, sizeof b);
}

IniRect CIni::GetRect(const std::string& section, const std::string& key, IniRect def) const {
  std::uint8_t b[16];
  if (GetDataBlock(section, key, b, sizeof b) != sizeof b) return def;
  return IniRect{GetLE32(b), GetLE32(b + 4), GetLE32(b + 8), GetLE32(b + 12)};
}

bool CIni::WriteRect(const std::string& section, const std::string& key, IniRect rc) const {
  std::uint8_t b[16];
  PutLE32(b, rc.left);
  PutLE32(b + 4, rc.top);
  PutLE32(b + 8, rc.right);
  PutLE32(b + 12, rc.bottom);
  return WriteDataBlock(section, key, b, sizeof b);
}

// ---- arrays ------------------------------------------------------------------

bool CIni::TrimString(std::string& text) {
  std::string t = platform::Trim(text);
  if (t.size() == text.size()) return false;
  text = std::move(t);
  return true;
}

std::vector<std::string> CIni::SplitString(std::string_view text, const char* delimiter,
                                           bool trim) {
  std::vector<std::string> items;
  const std::string_view delim = delimiter ? std::string_view(delimiter) : std::string_view(",");
  auto add = [&](std::string_view piece, bool trimIt) {
    std::string item(piece);
    if (trimIt) TrimString(item);
    // Tested after trimming, so "a, ,b" gives a and b with trimming but three items without it.
    if (!item.empty()) items.push_back(std::move(item));
  };
  if (delim.empty()) {
    // An empty delimiter means no splitting: the whole text is one item, left untrimmed even when
    // trim is set.
    add(text, false);
    return items;
  }
  std::size_t pos = 0;
  for (;;) {
    const std::size_t hit = text.find(delim, pos);
    if (hit == std::string_view::npos) {
      add(text.substr(pos), trim);
      return items;
    }
    add(text.substr(pos, hit - pos), trim);
    pos = hit + delim.size();
  }
}

void CIni::GetArray(const std::string& section, const std::string& key,
                    std::vector<std::string>* items, const char* delimiter) const {
  if (items == nullptr) return;
  *items = SplitString(GetString(section, key), delimiter, true);
}

bool CIni::WriteArray(const std::string& section, const std::string& key,
                      const std::vector<std::string>& items, int count,
                      const char* delimiter) const {
  // Unlike in SplitString, an empty delimiter means a comma here. Items that are empty, contain
  // the delimiter or have outer blanks do not come back unchanged through GetArray: a, an empty
  // item and b are written as a,,b and read as a and b.
  const std::string delim = (delimiter && *delimiter) ? delimiter : ",";
  std::size_t n = items.size();
  // A negative count means all items, and one beyond the list's size is ignored.
  if (count >= 0 && static_cast<std::size_t>(count) < n) n = static_cast<std::size_t>(count);
  std::string joined;
  for (std::size_t i = 0; i < n; ++i) {
    if (i) joined += delim;
    joined += items[i];
  }
  return WriteString(section, key, joined);
}

bool CIni::ParseDNTString(std::string_view list, SubStrProc callback, void* userData) {
  if (list.empty() || callback == nullptr) return false;
  std::size_t pos = 0;
  // An empty string ends the list: a, NUL, b, NUL, NUL calls the callback with a and b. The size
  // test ends the loop after an unterminated last string, which leaves pos one past the end.
  while (pos < list.size() && list[pos] != '\0') {
    std::size_t end = list.find('\0', pos);
    if (end == std::string_view::npos) end = list.size();  // unterminated last string
    if (!callback(std::string(list.substr(pos, end - pos)), userData)) return false;
    pos = end + 1;
  }
  return true;
}

// ---- keys and sections -------------------------------------------------------

bool CIni::IsKeyExist(const std::string& section, const std::string& key) const {
  // Uses the optional result, because a text from GetString could be the default as well as a
  // stored value.
  return !m_path.empty() && platform::IniRead(m_path, section, key).has_value();
}

bool CIni::IsSectionExist(const std::string& section) const {
  if (m_path.empty()) return false;
  for (const auto& name : platform::IniSectionNames(m_path)) {
    if (platform::EqualsNoCase(name, section)) return true;
  }
  return false;
}

void CIni::GetSectionNames(std::vector<std::string>* names) const {
  if (names == nullptr) return;
  // Cleared first, so without a path the caller gets an empty list instead of its old contents.
  names->clear();
  if (!m_path.empty()) *names = platform::IniSectionNames(m_path);
}

void CIni::GetKeyLines(const std::string& section, std::vector<std::string>* lines) const {
  if (lines == nullptr) return;
  lines->clear();
  if (!m_path.empty()) *lines = platform::IniSectionLines(m_path, section);
}

void CIni::GetKeyNames(const std::string& section, std::vector<std::string>* names) const {
  if (names == nullptr) return;
  names->clear();
  std::vector<std::string> lines;
  GetKeyLines(section, &lines);
  for (const auto& line : lines) {
    const auto eq = line.find('=');
    // A line without an equals sign, or starting with one, names no key. Only the first sign
    // splits, so a = b=c gives a.
    if (eq == std::string::npos || eq == 0) continue;
    names->push_back(platform::Trim(std::string_view(line).substr(0, eq)));
  }
}

bool CIni::DeleteKey(const std::string& section, const std::string& key) const {
  return !m_path.empty() && platform::IniDeleteKey(m_path, section, key);
}

bool CIni::DeleteSection(const std::string& section) const {
  return !m_path.empty() && platform::IniDeleteSection(m_path, section);
}

bool CIni::CopyKey(const std::string& srcSection, const std::string& srcKey,
                   const std::string& destSection, const std::string& destKey,
                   bool failIfExist) const {
  // Copying a key onto itself is refused; otherwise MoveKey would go on to delete the key it had
  // just written.
  if (platform::EqualsNoCase(srcSection, destSection) && platform::EqualsNoCase(srcKey, destKey)) {
    return false;
  }
  // Without this test a missing source would be written to the target as GetString's default.
  if (!IsKeyExist(srcSection, srcKey)) return false;
  if (failIfExist && IsKeyExist(destSection, destKey)) return false;
  return WriteString(destSection, destKey, GetString(srcSection, srcKey));
}

bool CIni::MoveKey(const std::string& srcSection, const std::string& srcKey,
                   const std::string& destSection, const std::string& destKey,
                   bool failIfExist) const {
  // The source is deleted only after the copy worked. If the deletion fails, the result is false
  // although both keys exist.
  return CopyKey(srcSection, srcKey, destSection, destKey, failIfExist) &&
         DeleteKey(srcSection, srcKey);
}

bool CIni::CopySection(const std::string& src, const std::string& dest, bool failIfExist) const {
  if (platform::EqualsNoCase(src, dest)) return false;
  // Also false without a path, so the platform calls below run only with one.
  if (!IsSectionExist(src)) return false;
  if (failIfExist && IsSectionExist(dest)) return false;
  // One write replaces the target's lines, so a failure leaves the old target.
  return platform::IniWriteSection(m_path, dest, platform::IniSectionLines(m_path, src));
}

bool CIni::MoveSection(const std::string& src, const std::string& dest, bool failIfExist) const {
  // CopySection refuses equal names, which keeps a section moved onto itself from being deleted
  // here.
  return CopySection(src, dest, failIfExist) && DeleteSection(src);
}

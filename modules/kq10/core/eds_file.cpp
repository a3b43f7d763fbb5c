/*
 * Turns the bytes of an EDS file into an EdsContents or into one refusal message. ReadEdsFile
 * hands its bytes to ReadEdsBytes, which decodes them to UTF-8 and passes the text to ReadEdsText.
 * There the text is cut into lines that both readers share: EdsIniView finds the product name and
 * the key names, then ReadValues walks those keys in order to collect their values. CheckMembers
 * comes last because group members are numbers of parameter values. Contents that pass can
 * therefore be indexed by member number.
 */
#include "modules/kq10/core/eds_file.h"

#include <algorithm>
#include <cstdint>

#include "modules/kq10/core/extension_strings.h"
#include "platform/codepage.h"
#include "platform/file_util.h"
#include "platform/text_util.h"

namespace kq10 {

namespace {

constexpr unsigned kUtf8 = 65001, kUtf16Le = 1200;

// The views point into text, which must outlive them. "\r\n" is one break and a lone "\r" or "\n"
// is one too, so "a\r\n\nb" gives "a", an empty line and "b"; a break at the very end adds no
// empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(pos));
      break;
    }
    lines.push_back(text.substr(pos, end - pos));
    pos = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The INI view of the text, as the profile functions see a file: section
// and key names without case, the first section of a name, keys are lines
// with "=" that are no comment.
class EdsIniView {
 public:
  // Keeps a reference only, so the vector of lines must outlive the view.
  explicit EdsIniView(const std::vector<std::string_view>& lines) : m_lines(lines) {}

  // Values are returned untrimmed as views into the text, and a repeated key is listed each time
  // it occurs.
  std::vector<std::pair<std::string, std::string_view>> Keys(std::string_view section) const {
    std::vector<std::pair<std::string, std::string_view>> keys;
    bool inside = false, seen = false;
    for (std::string_view line : m_lines) {
      std::string_view t = line;
      while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
      if (!t.empty() && t.front() == '[') {
        const auto close = t.find(']');
        // A "[" without "]" neither ends the section nor counts as a key.
        if (close == std::string_view::npos) continue;
        // The next complete header ends the section, even one of the same name.
        if (inside) break;
        inside = !seen && platform::EqualsNoCase(platform::Trim(t.substr(1, close - 1)), section);
        seen = seen || inside;
        continue;
      }
      if (!inside || t.empty() || t.front() == ';') continue;
      const auto eq = t.find('=');
      if (eq == std::string_view::npos) continue;
      keys.emplace_back(platform::Trim(t.substr(0, eq)), t.substr(eq + 1));
    }
    return keys;
  }

  // The first key of that name wins. A missing key and a blank value both give an empty string.
  std::string Value(std::string_view section, std::string_view key) const {
    for (const auto& [name, rest] : Keys(section)) {
      if (!platform::EqualsNoCase(name, key)) continue;
      std::string v = platform::Trim(rest);
      // The size test keeps a single quote from being taken as its own pair. A value such as "X";
      // ends in the semicolon, so its quotes stay and ReadEdsText removes them.
      if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
      return v;
    }
    return {};
  }

  std::vector<std::string> KeyNames(std::string_view section) const {
    std::vector<std::string> names;
    for (auto& key : Keys(section)) names.push_back(std::move(key.first));
    return names;
  }

 private:
  const std::vector<std::string_view>& m_lines;
};

void RemoveAll(std::string& text, char c) { text.erase(std::remove(text.begin(), text.end(), c), text.end()); }

EdsReadResult Refuse(int stringId, std::string text) { return {std::nullopt, {stringId, std::move(text)}}; }

EdsReadResult RefuseKey(const std::string& key) {
  return Refuse(IDS_EDS_NOT_VALID,
                ExtensionString(IDS_EDS_NOT_VALID) + key + " " + ExtensionString(IDS_EDS_IS_WRONG));
}

// The values of the keys, one key at a time in order, [Params] until the
// first "[Groups]" line, then [Groups]. Returns the key of a value that
// has the wrong number of fields, or nothing.
std::optional<std::string> ReadValues(const std::vector<std::string_view>& lines, EdsContents& eds) {
  // inValue holds from the line with the current key to the line with ";", and value gathers the
  // text of all lines between.
  bool groups = false, inValue = false;
  std::size_t key = 0;
  std::string value;
  for (std::string_view line : lines) {
    const std::vector<std::string>& keys = groups ? eds.groupKeys : eds.paramKeys;
    // A parameter value still open at this line is dropped, and the key index starts again for the
    // group keys.
    if (!groups && line.find("[Groups]") != std::string_view::npos) {
      groups = true;
      key = 0;
      inValue = false;
      value.clear();
      continue;
    }
    if (!inValue) {
      // Lines are passed over until the current key appears, followed by one space and "=". The
      // size test comes first because key moves past the end after the last parameter.
      if (key >= keys.size() || line.find(keys[key] + " =") == std::string_view::npos) continue;
      inValue = true;
    }
    // Tested on the whole line, so a ";" behind a "$" still ends the value although the next step
    // cuts that part off.
    const bool ends = line.find(';') != std::string_view::npos;
    value += TrimBlanks(line.substr(0, line.find('$')));
    if (!ends) continue;
    inValue = false;
    std::string v = value.substr(value.find('=') + 1);
    RemoveAll(v, ';');
    // MatchModules compares field 0 with the model name exactly, so quotes left in a group would
    // count as part of the name.
    if (groups) RemoveAll(v, '"');
    // For an all-blank value the search gives npos, and the minimum then erases the whole string.
    v.erase(0, std::min(v.size(), v.find_first_not_of(" \t")));
    const long long commas = std::count(v.begin(), v.end(), ',');
    if (!groups) {
      // 20 commas make fields 0 to 20, which is why the two fields MatchModules appends are 21 and
      // 22.
      if (commas != 20) return keys[key];
      eds.paramValues.push_back(std::move(v));
      value.clear();
      ++key;
    } else {
      // A group is a name, a count n and n members: "M,3,1,2,5" has 4 commas, which is 3 + 1.
      if (commas != EdsFieldNumber(EdsField(v, 1)) + 1) return keys[key];
      eds.groupValues.push_back(std::move(v));
      // The last group key stays current.
      if (key + 1 < keys.size()) {
        value.clear();
        ++key;
      }
    }
  }
  return std::nullopt;
}

// A trailing comma yields a last empty field and an empty value yields one empty field, in step
// with EdsFieldCount.
std::vector<std::string> SplitFields(const std::string& value) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = value.find(',', start);
    fields.push_back(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return fields;
    start = comma + 1;
  }
}

// Every member number names a parameter value that was read.
std::optional<std::string> CheckMembers(const EdsContents& eds) {
  for (std::size_t g = 0; g < eds.groupValues.size(); ++g) {
    const std::vector<std::string> fields = SplitFields(eds.groupValues[g]);
    // The field count was checked against n as the value was read.
    for (std::size_t k = 2; k < fields.size(); ++k) {
      const long long member = EdsFieldNumber(fields[k]);
      // Members count from 1. A field without a number reads as 0 and is refused here too, so
      // MatchModules can subtract 1 from any member that passed.
      if (member < 1 || member > static_cast<long long>(eds.paramValues.size()))
        return g < eds.groupKeys.size() ? eds.groupKeys[g] : std::string();
    }
  }
  return std::nullopt;
}

// Converts UTF-8 to itself and looks only at whether that succeeded.
bool IsUtf8(std::string_view bytes) {
  return platform::ConvertCodePage(std::string(bytes), kUtf8, kUtf8).has_value();
}

}  // namespace

std::string EdsFileName(int languageId) {
  const char* tag = languageId == 1028 ? "CHT" : languageId == 2052 ? "CHS" : "ENU";
  return std::string("VarnexR-Side-S_") + tag + ".eds";
}

std::string EdsPath(const std::string& programFolder, int languageId) {
  return programFolder + "/EDS/" + EdsFileName(languageId);
}

// Has to tell apart the same languages as EdsFileName, since a file without a Unicode encoding is
// decoded with this page.
unsigned EdsCodePage(int languageId) {
  return languageId == 1028 ? 950 : languageId == 2052 ? 936 : 1252;
}

std::optional<std::string> DecodeEdsBytes(std::string_view bytes, int languageId) {
  // The casts matter where char is signed: a plain 0xFF byte would compare as -1.
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    return platform::ConvertCodePage(std::string(bytes.substr(2)), kUtf16Le, kUtf8);
  }
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    bytes.remove_prefix(3);
    // A UTF-8 mark is binding: bad bytes behind it are refused, not tried in the code page.
    if (!IsUtf8(bytes)) return std::nullopt;
    return std::string(bytes);
  }
  // UTF-8 is tried before the code page because 1252 would accept its bytes as other letters: C3
  // A9 would become two characters instead of one.
  if (IsUtf8(bytes)) return std::string(bytes);
  return platform::ConvertCodePage(std::string(bytes), EdsCodePage(languageId), kUtf8);
}

EdsReadResult ReadEdsText(const std::string& text) {
  const std::vector<std::string_view> lines = SplitLines(text);
  const EdsIniView ini(lines);
  EdsContents eds;
  eds.productName = ini.Value("Device", "ProdName");
  RemoveAll(eds.productName, ';');
  RemoveAll(eds.productName, '"');
  if (eds.productName.empty()) {
    return Refuse(IDS_EDS_NOT_VALID, ExtensionString(IDS_EDS_NOT_VALID) + "ProdName " +
                                         ExtensionString(IDS_EDS_NOT_FOUND));
  }
  // ReadValues steps through these names, so they must be filled before it runs.
  eds.paramKeys = ini.KeyNames("Params");
  eds.groupKeys = ini.KeyNames("Groups");
  if (auto wrong = ReadValues(lines, eds)) return RefuseKey(*wrong);
  if (auto wrong = CheckMembers(eds)) return RefuseKey(*wrong);
  return {std::move(eds), {}};
}

EdsReadResult ReadEdsBytes(std::string_view bytes, int languageId) {
  const auto text = DecodeEdsBytes(bytes, languageId);
  if (!text) return Refuse(IDS_EDS_OPEN_FAILED, ExtensionString(IDS_EDS_OPEN_FAILED));
  return ReadEdsText(*text);
}

EdsReadResult ReadEdsFile(const std::string& path, int languageId) {
  const auto bytes = platform::ReadFileBytes(path, nullptr);
  // Empty text has no product name, so the caller gets IDS_EDS_NOT_VALID; IDS_EDS_OPEN_FAILED is
  // kept for bytes that could not be decoded.
  if (!bytes) return ReadEdsText({});
  return ReadEdsBytes(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                      languageId);
}

// Index 0 is the text before the first comma: in "M,3,7" index 1 gives "3" and index 3 gives an
// empty string, just as a blank field does.
std::string EdsField(const std::string& value, int index) {
  if (index < 0) return {};
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    const std::size_t comma = value.find(',', start);
    if (comma == std::string::npos) return {};
    start = comma + 1;
  }
  const std::size_t end = value.find(',', start);
  return value.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

int EdsFieldCount(const std::string& value) {
  return static_cast<int>(std::count(value.begin(), value.end(), ',')) + 1;
}

long long EdsFieldNumber(const std::string& field) {
  std::size_t i = 0;
  while (i < field.size() && IsBlank(field[i])) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  long long n = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    n = n * 10 + (field[i] - '0');
    // Stopping here keeps n within ten digits, so the multiplication cannot overflow; the
    // remaining digits are ignored.
    if (n > 1000000000LL) break;  // far beyond any count a file can hold
  }
  return negative ? -n : n;
}

}  // namespace kq10

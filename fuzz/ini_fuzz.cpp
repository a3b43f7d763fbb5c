// INI text: the engine's parse of any file, every typed reader of CIni on
// every key found, and one write, which must change that value only.
#include <algorithm>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "common/core/ini/ini.h"
#include "fuzz/support/check.h"
#include "fuzz/support/temp_files.h"
#include "platform/ini_file.h"
#include "platform/text_util.h"

namespace {

// Bounds the work per input: every read goes to the file.
constexpr std::size_t kMaxSections = 6;
constexpr std::size_t kMaxKeys = 8;

constexpr const char* kWriteSection = "FuzzWrite";
constexpr const char* kWriteKey = "Key";
constexpr const char* kWriteValue = "written value";

void ReadTyped(const CIni& ini, const std::string& section, const std::string& key) {
  const std::string text = ini.GetString(section, key);
  ini.IsKeyExist(section, key);
  for (int base : {2, 8, 10, 16}) {
    ini.GetInt(section, key, -1, base);
    ini.GetUInt(section, key, 1, base);
  }
  ini.GetBool(section, key, true);
  ini.GetChar(section, key, '?');
  ini.GetDouble(section, key, 0.5);
  ini.GetPoint(section, key);
  ini.GetRect(section, key);

  const std::vector<std::uint8_t> block = ini.GetDataBlock(section, key);
  FUZZ_CHECK(block.size() <= text.size() / 2);
  std::uint8_t small[3];
  const std::size_t tail = ini.GetDataBlock(section, key, small, sizeof small, 1);
  FUZZ_CHECK(tail <= sizeof small);
  FUZZ_CHECK(block.size() < 2 ? tail == 0 : std::equal(small, small + tail, block.begin() + 1));

  std::vector<std::string> items;
  for (const char* delimiter : {",", static_cast<const char*>(nullptr), "", "=;"}) {
    ini.GetArray(section, key, &items, delimiter);
    for (const auto& item : items) FUZZ_CHECK(!item.empty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteTempFile("fuzz.ini", data, size);
  CIni ini(path);

  std::vector<std::string> sections;
  ini.GetSectionNames(&sections);
  if (sections.size() > kMaxSections) sections.resize(kMaxSections);
  std::vector<std::vector<std::string>> linesBefore;
  std::vector<std::pair<std::string, std::string>> asked;
  for (const auto& section : sections) {
    FUZZ_CHECK(ini.IsSectionExist(section));
    std::vector<std::string> lines, keys;
    ini.GetKeyLines(section, &lines);
    ini.GetKeyNames(section, &keys);
    FUZZ_CHECK(keys.size() <= lines.size());
    if (keys.size() > kMaxKeys) keys.resize(kMaxKeys);
    for (const auto& key : keys) ReadTyped(ini, section, key);
    for (const auto& key : keys) {
      asked.emplace_back(section, key);
      asked.emplace_back(platform::ToLowerAscii(section), platform::ToUpperAscii(key));
    }
    asked.emplace_back(section, "no such key");
    linesBefore.push_back(std::move(lines));
  }
  // One parse of a session answers every read as a read of its own does.
  std::vector<std::optional<std::string>> plain;
  for (const auto& [section, key] : asked) plain.push_back(platform::IniRead(path, section, key));
  const std::vector<std::string> names = platform::IniSectionNames(path);
  {
    const platform::IniReadSession session;
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t i = 0; i < asked.size(); ++i) {
        FUZZ_CHECK(platform::IniRead(path, asked[i].first, asked[i].second) == plain[i]);
      }
    }
    FUZZ_CHECK(platform::IniSectionNames(path) == names);
  }
  // Reading left the file as it was.
  FUZZ_CHECK(fuzz::ReadTempFile(path) == std::vector<std::uint8_t>(data, data + size));

  // One write: that value reads back, every other section keeps its lines.
  FUZZ_CHECK(ini.WriteString(kWriteSection, kWriteKey, kWriteValue));
  FUZZ_CHECK(ini.GetString(kWriteSection, kWriteKey) == kWriteValue);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (platform::EqualsNoCase(platform::Trim(sections[i]), kWriteSection)) continue;
    std::vector<std::string> after;
    ini.GetKeyLines(sections[i], &after);
    FUZZ_CHECK(after == linesBefore[i]);
  }
  return 0;
}

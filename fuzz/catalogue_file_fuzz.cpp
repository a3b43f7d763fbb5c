// The catalogue file as any bytes: the catalogue reads its two sections
// once, and each text it then gives by id is the one the file holds under
// "Str" + the id (an id no key names has none), in either section.
#include <string>

#include "brellix/core/shell/catalogue.h"
#include "fuzz/support/check.h"
#include "fuzz/support/temp_files.h"
#include "platform/ini_file.h"
#include "platform/text_util.h"

namespace {

// The ids worth asking for: those the section's keys seem to name, and a
// few no key may name.
std::vector<int> IdsToAsk(const std::string& path, const char* section) {
  std::vector<int> ids = {0, 1, 97, -1};
  for (const auto& [key, value] : platform::IniSectionValues(path, section)) {
    const std::string digits = platform::Trim(key).substr(std::min<std::size_t>(3, key.size()));
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    ids.push_back(std::stoi(digits));
  }
  return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteTempFile("BLXUI.ini", data, size);
  const blx::shell::TextCatalogue catalogue(path);
  for (int id : IdsToAsk(path, "UIStr")) {
    FUZZ_CHECK(catalogue.RawUiText(id) ==
               platform::IniGetString(path, "UIStr", "Str" + std::to_string(id), ""));
  }
  for (int id : IdsToAsk(path, "MsgStr")) {
    FUZZ_CHECK(catalogue.RawMessage(id) ==
               platform::IniGetString(path, "MsgStr", "Str" + std::to_string(id), ""));
  }
  return 0;
}

// A language bundle file as any bytes: it loads or is refused, its declared
// language is the one GetFileLanguage reads, and every string the file's
// [Strings] section names by a plain decimal id is found by that id.
#include <string>

#include "common/core/text/language_bundle.h"
#include "fuzz/support/check.h"
#include "fuzz/support/temp_files.h"
#include "platform/ini_file.h"
#include "platform/text_util.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteTempFile("QuorvinCHT.lang", data, size);
  const auto bundle = qrv::LanguageBundle::Load(path);
  if (!bundle) {
    FUZZ_CHECK(qrv::GetFileLanguage(path) == 0);
    return 0;
  }
  FUZZ_CHECK(qrv::GetFileLanguage(path) == bundle->Language());
  for (const auto& [key, value] : platform::IniSectionValues(path, "Strings")) {
    const std::string name = platform::Trim(key);
    if (name.empty() || name.size() > 6 || name[0] == '0' ||
        name.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    FUZZ_CHECK(bundle->String(std::stoi(name)).has_value());
  }
  for (const char* key : {"15350", "&File", "", "&Edit"}) bundle->MenuText(key);
  for (int dialog : {100, 653, 0}) {
    for (const char* key : {"Caption", "11250", "1"}) bundle->DialogText(dialog, key);
  }
  return 0;
}

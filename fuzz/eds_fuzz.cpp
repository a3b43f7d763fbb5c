// The EDS file of the analog extension modules, any bytes (UTF-16LE with its
// mark, UTF-8, a language's code page): it is read with its values or
// refused with one message; what is read holds the field counts the reader
// promises, and the modules matched from it stay inside what was read.
#include <array>
#include <string>
#include <string_view>

#include "fuzz/support/check.h"
#include "modules/kq10/core/eds_file.h"
#include "modules/kq10/core/extension_modules.h"

namespace {

void CheckModules(const kq10::ExtensionModules& m) {
  FUZZ_CHECK(m.Count() <= kq10::kMaxModules);
  FUZZ_CHECK(m.presentValues.size() == m.moduleParams.size());
  for (int g = 0; g < m.Count(); ++g) {
    const int first = m.FirstParam(g), n = m.RegisterCount(g);
    FUZZ_CHECK(n <= kq10::kMaxModuleRegisters);
    FUZZ_CHECK(first >= 0 && static_cast<std::size_t>(first) + n <= m.moduleParams.size());
    for (int k = 0; k < n; ++k) {
      const std::string& p = m.moduleParams[first + k];
      FUZZ_CHECK(kq10::EdsFieldCount(p) == 23);
      const std::string access = kq10::AccessOf(kq10::EdsField(p, 3));
      FUZZ_CHECK(access.empty() || access == "R" || access == "R/W");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (int language : {1033, 1028, 2052}) {
    const kq10::EdsReadResult r = kq10::ReadEdsBytes(bytes, language);
    if (!r.contents) {
      FUZZ_CHECK(r.message.stringId == 817 || r.message.stringId == 818);
      FUZZ_CHECK(!r.message.text.empty());
      continue;
    }
    const kq10::EdsContents& eds = *r.contents;
    FUZZ_CHECK(!eds.productName.empty());
    FUZZ_CHECK(eds.productName.find_first_of(";\"") == std::string::npos);
    for (const std::string& v : eds.paramValues) FUZZ_CHECK(kq10::EdsFieldCount(v) == 21);
    for (const std::string& v : eds.groupValues) {
      const long long n = kq10::EdsFieldNumber(kq10::EdsField(v, 1));
      FUZZ_CHECK(kq10::EdsFieldCount(v) == n + 2);
      for (long long k = 0; k < n; ++k) {
        const long long member = kq10::EdsFieldNumber(kq10::EdsField(v, static_cast<int>(k + 2)));
        FUZZ_CHECK(member >= 1 && member <= static_cast<long long>(eds.paramValues.size()));
      }
    }
    // The models of the shipped file, one twice, an unknown one, all eight slots.
    const std::array<std::uint16_t, 8> fitted[] = {
        {73, 335, 0x0123}, {136, 136, 200, 73, 335, 591, 847, 1103}};
    for (const auto& slots : fitted) CheckModules(kq10::MatchModules(eds, slots));
  }
  return 0;
}

// The catalogue formatter over any text and arguments: only %s and %% are
// replaced, so the result is never longer than the text plus every
// argument once per placeholder, and a text without % comes back as is.
#include "brellix/core/shell/catalogue.h"
#include "fuzz/support/check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Lines: the text, then up to two arguments.
  std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (parts.size() < 3) {
    std::size_t end = input.find('\n', start);
    parts.push_back(input.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const std::string text = parts[0];
  const std::vector<std::string> args(parts.begin() + 1, parts.end());
  const std::string out = blx::shell::FormatCatalogueText(text, args);
  std::size_t argBytes = 0;
  for (const std::string& a : args) argBytes += a.size();
  FUZZ_CHECK(out.size() <= text.size() + argBytes);
  if (text.find('%') == std::string::npos) FUZZ_CHECK(out == text);
  return 0;
}

// KQ-20 device configuration files: any bytes are refused with a message or
// read; a file that is read survives our own write and read unchanged.
#include <algorithm>
#include <string>
#include <string_view>

#include "fuzz/support/check.h"
#include "modules/kq20/core/dcf_file.h"
#include "modules/kq20/core/kq20_profile.h"

namespace {

constexpr std::uint16_t kFirmwareWord = 1793;  // 1.07, as our seeds carry it

void ReadWriteRead(std::string_view text) {
  fw::NodeRecord record(kq20::Profile());
  const auto first = kq20::ReadDcf(text, kFirmwareWord, record);
  FUZZ_CHECK(first.message == 0 || first.message == 3000 || first.message == 3001 ||
             first.message == 3002 || first.message == 3004);
  if (first.message != 0) return;
  const std::string written = kq20::WriteDcf(record, kFirmwareWord);
  fw::NodeRecord again(kq20::Profile());
  const auto second = kq20::ReadDcf(written, kFirmwareWord, again);
  FUZZ_CHECK(second.message == 0);
  FUZZ_CHECK(kq20::WriteDcf(again, kFirmwareWord) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ReadWriteRead(text);
  // The same text sealed with its right hash, so the reader's parsing is
  // reached by edits the hash would otherwise refuse.
  std::string body(text.substr(0, std::min(text.size(), text.rfind("<HashKey>"))));
  body += "<HashKey>" + std::to_string(kq20::DcfHash(body)) + "</HashKey>\r\n";
  ReadWriteRead(body);
  return 0;
}

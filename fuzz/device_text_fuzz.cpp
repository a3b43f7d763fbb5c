// Device texts as the windows show them: any bytes a device or a file holds
// decode in each language's code page without failing, a text left as
// shown goes back as those very bytes, and a decoding that holds no
// replacement character encodes again to bytes that show the same (950
// gives some characters two codes, so they need not be the same bytes).
// The first byte picks the code page (1252, 950, 936).
#include <string>

#include "common/core/text/device_text.h"
#include "fuzz/support/check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const unsigned kPages[] = {1252, 950, 936};
  const unsigned page = kPages[data[0] % 3];
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string shown = qrv::DecodeDeviceText(bytes, page);
  // What the window shows is UTF-8 the toolkit takes.
  FUZZ_CHECK(qrv::EncodeDeviceText(shown, 65001).has_value());
  std::string taken;
  FUZZ_CHECK(qrv::TakeTypedText(shown, shown, bytes, 1, page, taken) == qrv::TextFault::None);
  FUZZ_CHECK(taken == bytes);
  if (shown.find("\xEF\xBF\xBD") == std::string::npos) {
    const auto again = qrv::EncodeDeviceText(shown, page);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(qrv::DecodeDeviceText(*again, page) == shown);
  }
  FUZZ_CHECK(qrv::DeviceTextBytes(shown, page) >= (bytes.empty() ? 0u : 1u));
  return 0;
}

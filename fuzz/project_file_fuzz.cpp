// The host project file (*.qrv): any bytes either decode to items that
// encode and decode to the same items, or are refused with no items. The
// items' states, split into nodes where they split, hold no difference
// from themselves, and an open that opened none of them lacks them.
#include "fuzz/support/check.h"
#include "host/core/project_file.h"
#include "host/core/saved_project.h"

namespace qh = qrv::host;

namespace {

// Decodes whatever the checksum says, so that the structure checks behind
// it are reached; the first input byte says whether to keep the file's own
// checksum.
std::vector<std::uint8_t> WithChecksum(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> file(data, data + size);
  const std::uint16_t crc = qh::ProjectChecksum(file.data(), file.size());
  file.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  file.push_back(static_cast<std::uint8_t>(crc >> 8));
  return file;
}

bool SameItems(const std::vector<qh::ProjectItem>& a, const std::vector<qh::ProjectItem>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].code != b[i].code || a[i].title != b[i].title || a[i].state != b[i].state)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::vector<std::uint8_t> file =
      (data[0] & 1) ? WithChecksum(data + 1, size - 1)
                    : std::vector<std::uint8_t>(data + 1, data + size);
  const qh::ProjectDecodeResult result = qh::DecodeProject(file.data(), file.size());
  if (!result.Ok()) {
    FUZZ_CHECK(result.items.empty());
    return 0;
  }
  for (const auto& item : result.items) FUZZ_CHECK(item.state.size() <= qh::kMaxModuleStateSize);
  const std::vector<std::uint8_t> again = qh::EncodeProject(result.items);
  const qh::ProjectDecodeResult reread = qh::DecodeProject(again.data(), again.size());
  FUZZ_CHECK(reread.Ok() && SameItems(reread.items, result.items));
  FUZZ_CHECK(!qh::FirstProjectDifference(result.items, result.items));
  FUZZ_CHECK(result.items.empty() == !qh::FirstNodeNotOpened({}, result.items));
  return 0;
}

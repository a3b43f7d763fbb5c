// Packet item texts of any class, format and data: the text never reads
// beyond the item's DataLength nor beyond its data bytes.
#include "brellix/core/brellix_doc.h"
#include "brellix/core/recording_services.h"
#include "fuzz/support/check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  const int kind = data[0] & 3;
  const int cls = data[1];
  const int format = data[2];
  const std::size_t dataLength = static_cast<std::size_t>(data[3]) | (static_cast<std::size_t>(data[4] & 0x7F) << 8);
  // The bytes sit in a vector of their own size, so a read past them is seen.
  const std::vector<std::uint8_t> bytes(data + 5, data + size);
  blx::CBrellixDoc doc;
  doc.Parts().records.comm[blx::kPLCSeries] = (data[0] >> 2) % 3;
  doc.Parts().hw.portSettings = {2, 2, 100, 300, 500, 700};
  const std::string text = doc.Parts().texts.FormatPacketItem(kind, cls, format, bytes, dataLength);
  // At most a control name and " + " per byte, beside a fixed frame.
  FUZZ_CHECK(text.size() < 80 + 8 * bytes.size());
  doc.Parts().texts.FormatMappingText(1, kind, format, bytes, dataLength);
  doc.Parts().texts.GetItemClassName(cls, format);
  blx::FormatConversionFlags(data[2]);
  return 0;
}

#include "brellix/core/transfer/section_images.h"

#include "brellix/core/blx_archive.h"
#include "brellix/core/brellix_doc.h"
#include "brellix/core/record_serializers.h"

namespace blx {

namespace {
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }
}  // namespace

std::optional<std::vector<std::uint8_t>> BuildBacnetDescriptionImage(CBrellixDoc& doc, int map) {
  platform::ArchiveWriter writer;
  BlxArchive ar(writer);
  doc.SerializeBACnetDescriptions(ar, map);
  const std::vector<std::uint8_t>& texts = writer.Bytes();
  if (DescriptionImageBytes(static_cast<std::uint16_t>(texts.size())) > kDescriptionArea ||
      texts.size() > 0xFFFF)
    return std::nullopt;
  std::vector<std::uint8_t> image;
  image.reserve(texts.size() + 3);
  image.push_back(static_cast<std::uint8_t>(texts.size() >> 8));
  image.push_back(static_cast<std::uint8_t>(texts.size()));
  image.insert(image.end(), texts.begin(), texts.end());
  if (texts.size() & 1u) image.push_back(0);
  return image;
}

BACnetObject ReadBacnetObjectRow(const std::uint8_t* p) {
  BACnetObject row;
  row.BlxType = p[0];
  row.PlcType = p[1];
  row.BlxStart = U16(p + 2);
  row.PlcStart = U16(p + 4);
  row.ObjLength = U16(p + 6);
  for (std::size_t i = 0; i < row.spare.size(); ++i) row.spare[i] = U16(p + 8 + 2 * i);
  return row;
}

void ReadDescriptionTexts(const std::uint8_t* bytes, std::size_t length, int count, DescText* out) {
  std::size_t at = 0;
  for (int r = 0; r < count; ++r) {
    DescText& d = out[r];
    d.Clear();
    if (at >= length) continue;
    const std::uint8_t n = bytes[at++];
    if (n > 32) continue;
    if (at + n > length) {
      at = length;
      continue;
    }
    std::copy(bytes + at, bytes + at + n, d.chars.begin());
    d.length = n;
    at += n;
  }
}

}  // namespace blx

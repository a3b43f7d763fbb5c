// Section images both transfer routes send and receive, built from and read
// into the project's records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "brellix/core/records.h"

namespace blx {

class CBrellixDoc;

// The module's area for a description image (length word and texts).
inline constexpr std::size_t kDescriptionArea = 8192;

// Length word L (big-endian), the L bytes of the map's used-row
// descriptions, and a zero pad byte when L is odd. nullopt when the image
// would not fit the module's description area.
std::optional<std::vector<std::uint8_t>> BuildBacnetDescriptionImage(CBrellixDoc& doc, int map);

// Bytes a description image of length word L occupies (word, texts, pad).
inline std::size_t DescriptionImageBytes(std::uint16_t length) { return 2u + length + (length & 1u); }

// One 16-byte object row as the module holds it (big-endian words).
BACnetObject ReadBacnetObjectRow(const std::uint8_t* bytes);

// The descriptions of the first count rows from the L bytes after the length
// word; a length byte above 32 gives an empty description; rows the bytes
// do not reach are left empty.
void ReadDescriptionTexts(const std::uint8_t* bytes, std::size_t length, int count, DescText* out);

}  // namespace blx

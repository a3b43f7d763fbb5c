// Section images both transfer routes send and receive, built from and read
// into the project's records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "brellix/core/records.h"

namespace blx {

class RecordImages;

// A 16-bit field as the module holds it (big-endian).
inline std::uint16_t BigEndian16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

// The module's area for a description image (length word and texts).
inline constexpr std::size_t kDescriptionArea = 8192;

// Length word L (big-endian), the L text bytes and a zero pad byte when L is
// odd; nullopt when that would not fit the module's description area.
std::optional<std::vector<std::uint8_t>> BuildDescriptionImage(const std::vector<std::uint8_t>& texts);

// Length word L (big-endian), the L bytes of the map's used-row
// descriptions, and a zero pad byte when L is odd. nullopt when the image
// would not fit the module's description area.
std::optional<std::vector<std::uint8_t>> BuildBacnetDescriptionImage(RecordImages& images, int map);

// Bytes a description image of length word L occupies (word, texts, pad).
inline std::size_t DescriptionImageBytes(std::uint16_t length) { return 2u + length + (length & 1u); }

// One 16-byte object row as the module holds it (big-endian words).
BACnetObject ReadBacnetObjectRow(const std::uint8_t* bytes);

// The descriptions of the first count rows from the L bytes after the length
// word; a length byte above 32 gives an empty description; rows the bytes
// do not reach are left empty.
void ReadDescriptionTexts(const std::uint8_t* bytes, std::size_t length, int count, DescText* out);

// The text of a received name field up to its first zero byte.
std::string TextUpToZero(const std::uint8_t* bytes, std::size_t size);

// The name an upload gives a record: the one received, or the name the
// record has (for a record the upload added, its default name) when the
// device holds none (zeros or blanks only), so no tree node is left
// without a label.
std::string UploadedName(const std::string& received, const std::string& kept);
bool HoldsName(const std::string& received);

// --- Modbus-advanced item tables (both routes send the same images)

inline constexpr std::size_t kModAdvHeaderBytes = 38;
inline constexpr std::size_t kModAdvItemBytes = 10;

// Row count, communication-state base, reserved word, then the enable
// bitmap: bit b of word k set when row 16k + b has the enable byte 1.
std::vector<std::uint8_t> BuildModAdvTableHeader(const ModAdvTable& table);
// Fills count, base and reserved word as received and every enable byte
// from its bitmap bit.
void ReadModAdvTableHeader(const std::uint8_t* bytes, ModAdvTable& table);
// The 10-byte items of the used rows (words big-endian).
std::vector<std::uint8_t> BuildModAdvItemsImage(const ModAdvTable& table);
ModAdvItem ReadModAdvItem(const std::uint8_t* bytes);
// One byte per used row, padded to an even count.
std::vector<std::uint8_t> BuildModAdvCodesImage(const std::array<std::uint8_t, kTableRows>& codes, int rows);
// Bytes of such a codes image for a row count.
inline std::size_t ModAdvCodesBytes(int rows) { return static_cast<std::size_t>(rows + (rows & 1)); }
// The description image of one table; nullopt when it would not fit the
// module's description area.
std::optional<std::vector<std::uint8_t>> BuildModAdvDescriptionImage(RecordImages& images, int set, int table);

// A description image as read (length word L first): when 0 < L < 8192 the
// descriptions of count rows from the L bytes, as far as they were read;
// otherwise the rows stay as they are.
void LoadDescriptionImage(const std::vector<std::uint8_t>& image, int count, DescText* out);

}  // namespace blx

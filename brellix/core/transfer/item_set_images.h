// The pieces of a Modbus-advanced item table as a module holds them: the
// 38-byte table header (row count, communication-state base, reserved word,
// enable bitmap), the 10-byte item rows and the per-row byte arrays, all
// multi-byte fields big-endian. Both transfer routes send and read these.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "brellix/core/records.h"

namespace blx {

class CBrellixDoc;

inline constexpr std::size_t kItemTableHeaderBytes = 38;
inline constexpr std::size_t kItemRowBytes = 10;

std::vector<std::uint8_t> BuildItemTableHeader(const ModAdvTable& table);
// Row count x 10 bytes.
std::vector<std::uint8_t> BuildItemRowsImage(const ModAdvTable& table);
// The first rows bytes of a per-row array (data type codes, device types),
// padded to an even count.
std::vector<std::uint8_t> BuildPerRowBytes(const std::array<std::uint8_t, kTableRows>& bytes, int rows);
// Length word, the table's used-row descriptions and the pad byte; nullopt
// when it would not fit the module's description area.
std::optional<std::vector<std::uint8_t>> BuildItemDescriptionImage(CBrellixDoc& doc, int set, int table);

// Reads the header's three words and the enable bitmap into the table.
void ReadItemTableHeader(const std::uint8_t* bytes, ModAdvTable& table);
ModAdvItem ReadItemRow(const std::uint8_t* bytes);

}  // namespace blx

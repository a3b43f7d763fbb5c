// The checks the grids' cells share: dotted IPv4 text, decimal and hex
// numbers as typed, and the controller's two D register areas.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qrv::grid {

// 7 to 15 characters, exactly three dots, four decimal parts of at most
// three digits each up to 255, and not 255.255.255.255. The parts are read
// as decimal when the cell is stored, so no other notation passes.
bool IsDottedIpText(const std::string& text);
// The address of a checked dotted text (or of an empty cell: 0), first
// octet in the top byte.
std::uint32_t DottedIpValue(const std::string& text);
std::string DottedIpText(std::uint32_t address);

// Digits only; an empty cell reads as 0. nullopt for anything else or a
// value above 0xFFFFFFFF.
std::optional<std::uint32_t> DecimalCellValue(const std::string& text);
// Hex digits only, either case, no prefix; empty reads as 0. nullopt for
// anything else or more than eight digits.
std::optional<std::uint32_t> HexCellValue(const std::string& text);

// An area of quantity registers from start inside D0-D4095 or D4096-D9999.
bool FitsDArea(std::uint32_t start, std::uint32_t quantity);

}  // namespace qrv::grid

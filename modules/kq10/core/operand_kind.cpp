/*
 * Answers questions about operand kinds from one constant table: name, number ranges and whether a
 * code is known. Lookups search the table by kind, since the codes are not contiguous and cannot
 * serve as indexes. The functions share no changing state.
 */
#include "modules/kq10/core/operand_kind.h"

#include <array>

namespace kq10 {
namespace {

struct OperandRow {
  OperandKind kind;
  const char* name;
  OperandRange numbers;  // highest number, nullopt where not offered
};

// The three limits are for the IF condition, the THEN action and the I/O monitor, in that order.
// RX is an input and has no action range, and BR is offered in the monitor alone.
constexpr std::array<OperandRow, 7> kOperandRows{{
    {OperandKind::RX, "RX", {255, std::nullopt, 255}},
    {OperandKind::RY, "RY", {255, 255, 255}},
    {OperandKind::T, "T", {15, 15, 15}},
    {OperandKind::C, "C", {15, 15, 15}},
    {OperandKind::R, "R", {15, 15, 15}},
    {OperandKind::RCR, "RCR", {399, 399, 399}},
    {OperandKind::BR, "BR", {std::nullopt, std::nullopt, 63}},
}};

// Holds the same kinds as the table, in the same order; a new kind has to be added to both.
constexpr std::array<OperandKind, 7> kOperandKinds{
    OperandKind::RX, OperandKind::RY, OperandKind::T,  OperandKind::C,
    OperandKind::R,  OperandKind::RCR, OperandKind::BR};

const OperandRow* FindOperandRow(OperandKind kind) {
  for (const auto& row : kOperandRows)
    if (row.kind == kind) return &row;
  return nullptr;
}

}  // namespace

std::span<const OperandKind> OperandKinds() { return kOperandKinds; }

std::optional<OperandKind> OperandKindFromCode(std::uint8_t code) {
  const auto kind = static_cast<OperandKind>(code);
  // None has no table row but is a valid code, so it is let through explicitly. Code 0x06 has
  // neither and gives nullopt.
  if (kind == OperandKind::None || FindOperandRow(kind)) return kind;
  return std::nullopt;
}

const char* OperandKindName(OperandKind kind) {
  const OperandRow* row = FindOperandRow(kind);
  return row ? row->name : "?";
}

OperandRange OperandNumbers(OperandKind kind) {
  const OperandRow* row = FindOperandRow(kind);
  // A kind without a row gets a range with three empty limits, meaning it is offered nowhere.
  return row ? row->numbers : OperandRange{};
}

bool IsBitKind(OperandKind kind) {
  switch (kind) {
    case OperandKind::RX: case OperandKind::RY: case OperandKind::T:
    case OperandKind::C: case OperandKind::R:
      return true;
    default:
      return false;
  }
}

bool HasPresentValue(OperandKind kind) {
  return kind == OperandKind::T || kind == OperandKind::C;
}

}  // namespace kq10

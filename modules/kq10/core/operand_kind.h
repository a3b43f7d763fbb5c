// The device kinds of KQ-10's rule engine: the operands of IF-THEN rules,
// counters, timers and clock schedules, and the rows of the I/O monitor.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace kq10 {

enum class OperandKind : std::uint8_t {
  None = 0x00,
  RX = 0x01,   // external input contacts
  RY = 0x02,   // external output contacts
  T = 0x03,    // timers: bit and present value
  C = 0x04,    // counters: bit and present value
  R = 0x05,    // real-time clock bits
  RCR = 0x81,  // control registers of the extension modules
  BR = 0x82,   // basic registers
};

// The highest device number a kind offers in each place that lists numbers;
// nullopt where the kind is not offered there.
struct OperandRange {
  std::optional<int> ifCondition, thenAction, ioMonitor;
};

// The kinds in their list order (RX, RY, T, C, R, RCR, BR).
std::span<const OperandKind> OperandKinds();

// Nullopt for a code outside the table: callers show "?" and index nothing.
std::optional<OperandKind> OperandKindFromCode(std::uint8_t code);
// "RX", "RY", ... ; "?" for None.
const char* OperandKindName(OperandKind kind);
OperandRange OperandNumbers(OperandKind kind);
// RX, RY, T, C and R are bits to the rule engine; RCR and BR are 16-bit registers.
bool IsBitKind(OperandKind kind);
// T and C also carry a 16-bit present value.
bool HasPresentValue(OperandKind kind);

}  // namespace kq10

// One IF-THEN rule of KQ-10's rule engine as block 0x23 holds it (50 bytes,
// big-endian), and the pure steps between its bytes, the rule list's texts
// and the editor's rows. Kind or operator codes that no table names show as
// "?" and select nothing in the editor.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "modules/kq10/core/operand_kind.h"

namespace kq10 {

struct RuleOperand {
  std::uint8_t kind = 0;  // an OperandKind code, 0 for none
  std::uint8_t op = 0;    // operator code
  std::uint16_t number = 0;
  std::int16_t value = 0;
  bool Used() const { return kind != 0; }
  bool operator==(const RuleOperand&) const = default;
};

struct IfThenRule {
  static constexpr std::size_t kBytes = 50;
  static constexpr std::size_t kSlots = 4;
  static constexpr std::uint16_t kEnabled = 0x8000, kAnd = 0x1000;

  std::uint16_t flags = 0;
  std::array<RuleOperand, kSlots> conditions{}, actions{};

  // At least kBytes bytes; shorter input decodes as an empty rule.
  static IfThenRule Decode(std::span<const std::uint8_t> bytes);
  void Encode(std::span<std::uint8_t> bytes) const;
  bool operator==(const IfThenRule&) const = default;
};

// Block 0x23: the change mask, 16 rule slots, 12 bytes the page leaves alone.
inline constexpr std::uint16_t kIfThenBlock = 0x23;
inline constexpr std::size_t kIfThenBlockBytes = 816, kRuleSlots = 16, kRuleOffset = 4;
inline constexpr std::size_t RuleSlotOffset(std::size_t slot) {
  return kRuleOffset + IfThenRule::kBytes * slot;
}

// The texts of one row of the rule list.
struct RuleTexts {
  std::string enable;  // "v" or empty
  std::string ifText, thenText;
  bool Listed() const { return !ifText.empty() && !thenText.empty(); }
};
RuleTexts RuleListTexts(const IfThenRule& rule);

// Operator texts by code; "?" for a code the kind's list does not hold.
std::string ConditionOperatorText(OperandKind kind, std::uint8_t op);
std::string ActionOperatorText(OperandKind kind, std::uint8_t op);

// One row of the editor: the device item of its combo (0 blank), the
// selected positions in its number and operator lists and the value text.
struct RuleEditorRow {
  int device = 0;
  int number = 0;
  int op = 0;
  std::string value;
  bool operator==(const RuleEditorRow&) const = default;
};

struct RuleEditor {
  bool enable = true;
  int relation = 0;  // 0 "OR", 1 "AND"
  std::array<RuleEditorRow, IfThenRule::kSlots> conditions{}, actions{};
  bool operator==(const RuleEditor&) const = default;
};

// The device items of the condition and action combos (item 0 is blank).
std::span<const OperandKind> ConditionDevices();
std::span<const OperandKind> ActionDevices();
const std::vector<std::string>& ConditionDeviceItems();
const std::vector<std::string>& ActionDeviceItems();

// What a row offers for its device item: how many numbers (0 to count-1),
// the operator texts and whether its value box shows. A blank or unknown
// item offers nothing.
struct OperandChoices {
  int numbers = 0;
  std::vector<std::string> operators;
  bool value = false;
};
OperandChoices ConditionChoices(int deviceItem);
OperandChoices ActionChoices(int deviceItem);

// The editor's rows into a rule: used rows in their order into the first
// slots, the rest zero.
IfThenRule RuleFromEditor(const RuleEditor& editor);
// A rule's slots into the editor's first rows; a code outside the tables
// selects the blank device or keeps the first list item.
RuleEditor EditorFromRule(const IfThenRule& rule);

}  // namespace kq10

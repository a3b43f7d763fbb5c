/*
 * Converts a rule between its 50 bytes, the texts of the rule list and the rows of the editor,
 * with IfThenRule as the form in the middle. The operator and device tables are shared by all
 * directions: a position in a table is what the editor selects, and the operator code is computed
 * from that position. Reordering a table therefore changes the meaning of stored rules. The
 * functions keep no state between calls.
 */
#include "modules/kq10/core/if_then_rule.h"

#include <algorithm>

#include "comm/wire/byte_order.h"
#include "modules/kq10/core/decimal_prefix.h"

namespace kq10 {

namespace {

using comm::wire::GetBE16;
using comm::wire::PutBE16;

// Two flag bytes, then four conditions of 6 bytes from 2 to 25, then four actions from 26 to 49,
// which makes 50.
constexpr std::size_t kConditionOffset = 2, kActionOffset = 26, kOperandBytes = 6;

// A bit operator's code is its position plus 1, so "On" is 1 and "Falling" is 4.
const std::vector<std::string> kBitConditionOps{"On", "Off", "Rising", "Falling"};
const std::vector<std::string> kRegisterConditionOps{"=", ">", ">=", "<=", "<", "<>"};
const std::vector<std::string> kBitActionOps{"Set", "Reset", "Toggle"};
const std::vector<std::string> kRegisterActionOps{"="};
// Register operators carry this bit on top of position plus 1: "=" is 0x09 and "<>" is 0x0E.
constexpr std::uint8_t kRegisterList = 0x08;

// The order must match ConditionDeviceItems, since one item index is used for both; the same holds
// for kActionDevices and ActionDeviceItems.
constexpr std::array<OperandKind, 7> kConditionDevices{
    OperandKind::None, OperandKind::RX, OperandKind::RY, OperandKind::T,
    OperandKind::C,    OperandKind::R,  OperandKind::RCR};
constexpr std::array<OperandKind, 6> kActionDevices{OperandKind::None, OperandKind::RY,
                                                    OperandKind::T,    OperandKind::C,
                                                    OperandKind::R,    OperandKind::RCR};

RuleOperand DecodeOperand(const std::uint8_t* p) {
  RuleOperand o;
  o.kind = p[0];
  o.op = p[1];
  o.number = GetBE16(p + 2);
  // The cast restores the sign: bytes FF FE give -2.
  o.value = static_cast<std::int16_t>(GetBE16(p + 4));
  return o;
}

void EncodeOperand(const RuleOperand& o, std::uint8_t* p) {
  p[0] = o.kind;
  p[1] = o.op;
  PutBE16(p + 2, o.number);
  PutBE16(p + 4, static_cast<std::uint16_t>(o.value));
}

// A known kind that the rule engine addresses as a bit; unknown codes take
// the register form, with "?" for their name.
bool BitOperand(std::uint8_t code) {
  const auto kind = OperandKindFromCode(code);
  return kind && IsBitKind(*kind);
}

std::string KindName(std::uint8_t code) {
  return OperandKindName(static_cast<OperandKind>(code));
}

// Operator code 0 arrives here as a negative position and yields "?", as does a code past the end
// of the list.
std::string ListText(const std::vector<std::string>& list, int position) {
  return position >= 0 && position < static_cast<int>(list.size()) ? list[position] : "?";
}

// A kind with no range for the role asked about offers nothing. Numbers start at 0, so the count
// is the highest number plus 1, and a count of 0 marks the row as unused for RuleFromEditor.
OperandChoices Choices(OperandKind kind, bool condition) {
  OperandChoices c;
  const OperandRange range = OperandNumbers(kind);
  const auto highest = condition ? range.ifCondition : range.thenAction;
  if (!highest) return c;
  c.numbers = *highest + 1;
  const bool bit = IsBitKind(kind);
  if (condition) {
    c.operators = bit ? kBitConditionOps : kRegisterConditionOps;
  } else {
    c.operators = bit ? kBitActionOps : kRegisterActionOps;
  }
  c.value = !bit;
  return c;
}

template <std::size_t N>
int DeviceItem(const std::array<OperandKind, N>& devices, std::uint8_t code) {
  if (code == 0) return 0;
  for (std::size_t i = 1; i < N; ++i)
    if (static_cast<std::uint8_t>(devices[i]) == code) return static_cast<int>(i);
  return 0;  // not offered here: the row stays blank
}

std::int16_t ValueWord(const std::string& text) {
  // Keeps the low 16 bits and reads them as signed, so a parsed 40000 is stored as -25536.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(DecimalPrefix(text) & 0xFFFF));
}

RuleEditorRow EditorRow(const RuleOperand& o, int item, const OperandChoices& choices) {
  RuleEditorRow row;
  row.device = item;
  if (item > 0) {
    // The low three bits hold the position plus 1 in both code families. 0x0B gives 3 and so
    // position 2, which is ">=" in the register list. Code 0 or a position past the list falls
    // back to the first operator.
    const int position = (o.op & 0x07) - 1;
    row.op = position >= 0 && position < static_cast<int>(choices.operators.size()) ? position : 0;
    row.number = o.number < choices.numbers ? o.number : 0;
  }
  // Set for a blank row as well, so an unused slot shows "0" as its value text.
  row.value = std::to_string(o.value);
  return row;
}

}  // namespace

IfThenRule IfThenRule::Decode(std::span<const std::uint8_t> bytes) {
  IfThenRule rule;
  if (bytes.size() < kBytes) return rule;
  rule.flags = GetBE16(bytes.data());
  for (std::size_t k = 0; k < kSlots; ++k) {
    rule.conditions[k] = DecodeOperand(bytes.data() + kConditionOffset + kOperandBytes * k);
    rule.actions[k] = DecodeOperand(bytes.data() + kActionOffset + kOperandBytes * k);
  }
  return rule;
}

// A buffer shorter than kBytes is left untouched; in a longer one only the first 50 bytes change.
void IfThenRule::Encode(std::span<std::uint8_t> bytes) const {
  if (bytes.size() < kBytes) return;
  PutBE16(bytes.data(), flags);
  for (std::size_t k = 0; k < kSlots; ++k) {
    EncodeOperand(conditions[k], bytes.data() + kConditionOffset + kOperandBytes * k);
    EncodeOperand(actions[k], bytes.data() + kActionOffset + kOperandBytes * k);
  }
}

std::string ConditionOperatorText(OperandKind kind, std::uint8_t op) {
  if (IsBitKind(kind)) return ListText(kBitConditionOps, op - 1);
  // Only these two kinds have register operators here; any other kind that is not a bit gets "?".
  if (kind == OperandKind::RCR || kind == OperandKind::BR)
    return ListText(kRegisterConditionOps, op - (kRegisterList + 1));
  return "?";
}

std::string ActionOperatorText(OperandKind kind, std::uint8_t op) {
  if (IsBitKind(kind)) return ListText(kBitActionOps, op - 1);
  if (kind == OperandKind::RCR || kind == OperandKind::BR)
    return ListText(kRegisterActionOps, op - (kRegisterList + 1));
  return "?";
}

// A condition on RCR 5 with operator 0x0A and value 100 reads " ( RCR5 > 100 ) ", and an action
// with operator 0x09 reads " RCR5 = 100; ". Bit operands show no value, and bit actions put the
// operator before the device.
RuleTexts RuleListTexts(const IfThenRule& rule) {
  RuleTexts texts;
  if (rule.flags & IfThenRule::kEnabled) texts.enable = "v";
  const char* relation = (rule.flags & IfThenRule::kAnd) ? "AND" : "OR";
  // Slot 0 may be unused, so the relation is placed by whether a condition was already written,
  // not by slot number.
  bool first = true;
  for (const RuleOperand& c : rule.conditions) {
    if (!c.Used()) continue;
    if (!first) texts.ifText += relation;
    first = false;
    const auto kind = static_cast<OperandKind>(c.kind);
    const std::string op = OperandKindFromCode(c.kind) ? ConditionOperatorText(kind, c.op) : "?";
    const std::string device = KindName(c.kind) + std::to_string(c.number);
    if (BitOperand(c.kind)) {
      texts.ifText += " ( " + device + " = " + op + " ) ";
    } else {
      texts.ifText += " ( " + device + " " + op + " " + std::to_string(c.value) + " ) ";
    }
  }
  for (const RuleOperand& a : rule.actions) {
    if (!a.Used()) continue;
    const auto kind = static_cast<OperandKind>(a.kind);
    const std::string op = OperandKindFromCode(a.kind) ? ActionOperatorText(kind, a.op) : "?";
    const std::string device = KindName(a.kind) + std::to_string(a.number);
    if (BitOperand(a.kind)) {
      texts.thenText += " " + op + " " + device + "; ";
    } else {
      texts.thenText += " " + device + " " + op + " " + std::to_string(a.value) + "; ";
    }
  }
  return texts;
}

std::span<const OperandKind> ConditionDevices() { return kConditionDevices; }
std::span<const OperandKind> ActionDevices() { return kActionDevices; }

const std::vector<std::string>& ConditionDeviceItems() {
  static const std::vector<std::string> items{"", "RX", "RY", "T", "C", "R", "RCR"};
  return items;
}

const std::vector<std::string>& ActionDeviceItems() {
  static const std::vector<std::string> items{"", "RY", "T", "C", "R", "RCR"};
  return items;
}

OperandChoices ConditionChoices(int deviceItem) {
  // Item 0 is the blank entry; it and any index outside the table give the empty choices.
  if (deviceItem <= 0 || deviceItem >= static_cast<int>(kConditionDevices.size())) return {};
  return Choices(kConditionDevices[deviceItem], true);
}

OperandChoices ActionChoices(int deviceItem) {
  if (deviceItem <= 0 || deviceItem >= static_cast<int>(kActionDevices.size())) return {};
  return Choices(kActionDevices[deviceItem], false);
}

// Rows that offer no numbers are skipped and the others move up, so a rule has no gaps between its
// used slots. There are as many rows as slots, so next cannot run past the array.
IfThenRule RuleFromEditor(const RuleEditor& editor) {
  IfThenRule rule;
  if (editor.enable) rule.flags |= IfThenRule::kEnabled;
  if (editor.relation == 1) rule.flags |= IfThenRule::kAnd;
  std::size_t next = 0;
  for (const RuleEditorRow& row : editor.conditions) {
    const OperandChoices choices = ConditionChoices(row.device);
    if (choices.numbers == 0) continue;
    RuleOperand& o = rule.conditions[next++];
    o.kind = static_cast<std::uint8_t>(kConditionDevices[row.device]);
    const int position = row.op + 1;
    // The size of the list tells the families apart: six register operators against four for bits.
    // Row position 2 becomes 0x0B for a register but 3 for a bit.
    o.op = static_cast<std::uint8_t>(choices.operators.size() >= 5 ? kRegisterList + position
                                                                   : position);
    o.number = static_cast<std::uint16_t>(row.number);
    o.value = ValueWord(row.value);
  }
  // Actions are packed on their own, starting again at slot 0.
  next = 0;
  for (const RuleEditorRow& row : editor.actions) {
    const OperandChoices choices = ActionChoices(row.device);
    if (choices.numbers == 0) continue;
    RuleOperand& o = rule.actions[next++];
    o.kind = static_cast<std::uint8_t>(kActionDevices[row.device]);
    // Registers have a single action operator, so its code is fixed at 0x09 and row.op is ignored;
    // bit actions use position plus 1.
    o.op = static_cast<std::uint8_t>(choices.operators.size() < 2 ? kRegisterList + 1
                                                                  : row.op + 1);
    o.number = static_cast<std::uint16_t>(row.number);
    o.value = ValueWord(row.value);
  }
  return rule;
}

// Each slot keeps its own row, gaps included. Converting back closes them: slots 0 and 2 return as
// 0 and 1, and a kind the combo does not offer returns as no operand.
RuleEditor EditorFromRule(const IfThenRule& rule) {
  RuleEditor editor;
  editor.enable = (rule.flags & IfThenRule::kEnabled) != 0;
  editor.relation = (rule.flags & IfThenRule::kAnd) ? 1 : 0;
  for (std::size_t k = 0; k < IfThenRule::kSlots; ++k) {
    const RuleOperand& c = rule.conditions[k];
    const int ci = DeviceItem(kConditionDevices, c.kind);
    editor.conditions[k] = EditorRow(c, ci, ConditionChoices(ci));
    const RuleOperand& a = rule.actions[k];
    const int ai = DeviceItem(kActionDevices, a.kind);
    editor.actions[k] = EditorRow(a, ai, ActionChoices(ai));
  }
  return editor;
}

}  // namespace kq10

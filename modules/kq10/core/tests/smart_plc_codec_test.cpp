// The Smart PLC blocks' codecs as pure functions: an IF-THEN rule between
// its 50 bytes, the editor's rows and the list's texts (unknown codes show
// "?"), and a clock schedule between its ten words and its fields.
#include <gtest/gtest.h>

#include "modules/kq10/core/decimal_prefix.h"
#include "modules/kq10/core/if_then_rule.h"
#include "modules/kq10/core/rtc_schedule.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using kq10::IfThenRule;
using kq10::RuleEditor;
using kq10::RuleEditorRow;

// A rule slot: flags, then condition and action slots as (word, number,
// value) triples, the rest zero.
Bytes RuleBytes(std::uint16_t flags, std::vector<std::array<std::uint16_t, 3>> conditions,
                std::vector<std::array<std::uint16_t, 3>> actions) {
  // Flags at byte 0, condition slots at 2, 8, 14 and 20, action slots from 26 to the end at 50.
  // Each slot takes six bytes, so a fifth condition would run into the actions; callers pass at
  // most four.
  Bytes b(50);
  auto put = [&](std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v >> 8);
    b[at + 1] = static_cast<std::uint8_t>(v);
  };
  put(0, flags);
  for (std::size_t k = 0; k < conditions.size(); ++k)
    for (std::size_t w = 0; w < 3; ++w) put(2 + 6 * k + 2 * w, conditions[k][w]);
  for (std::size_t k = 0; k < actions.size(); ++k)
    for (std::size_t w = 0; w < 3; ++w) put(26 + 6 * k + 2 * w, actions[k][w]);
  return b;
}

TEST(IfThenRuleCodec, EditorRowsToBytesAndListTexts) {
  // Device items: conditions "", RX, RY, T, C, R, RCR; actions "", RY, T, C, R, RCR.
  const struct {
    const char* name;
    // A row is device item, number, operator index, value text. Condition item 6 with operator 5
    // becomes 0x810E: kind 0x81 and operator code 9 + 5, since register comparisons count from 9
    // while bit operators count from 1. Value -5 is stored as 0xFFFB. Flag 0x8000 is enable,
    // 0x1000 joins by AND.
    RuleEditor editor;
    Bytes bytes;
    std::string enable, ifText, thenText;
  } cases[] = {
      {"rcr not equal and toggle",
       {true, 0, {{{6, 12, 5, "-5"}}}, {{{1, 7, 2, ""}}}},
       RuleBytes(0x8000, {{0x810E, 12, 0xFFFB}}, {{0x0203, 7, 0}}),
       "v", " ( RCR12 <> -5 ) ", " Toggle RY7; "},
      {"rising and above, joined by AND",
       {false, 1, {{{1, 0, 2, ""}, {6, 12, 1, "100"}}}, {{{5, 399, 0, "-32768"}}}},
       RuleBytes(0x1000, {{0x0103, 0, 0}, {0x810A, 12, 100}}, {{0x8109, 399, 0x8000}}),
       "", " ( RX0 = Rising ) AND ( RCR12 > 100 ) ", " RCR399 = -32768; "},
      {"rows 2 and 4 go to the first two slots",
       {true, 0, {{{}, {3, 15, 3, ""}, {}, {5, 0, 0, ""}}}, {{{}, {}, {4, 15, 1, ""}, {2, 3, 0, ""}}}},
       RuleBytes(0x8000, {{0x0304, 15, 0}, {0x0501, 0, 0}}, {{0x0502, 15, 0}, {0x0301, 3, 0}}),
       "v", " ( T15 = Falling ) OR ( R0 = On ) ", " Reset R15;  Set T3; "},
      {"highest value and decimals dropped",
       {true, 0, {{{6, 0, 0, "32767.9"}}}, {{{3, 0, 1, "12"}}}},
       RuleBytes(0x8000, {{0x8109, 0, 0x7FFF}}, {{0x0402, 0, 12}}),
       "v", " ( RCR0 = 32767 ) ", " Reset C0; "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const IfThenRule rule = kq10::RuleFromEditor(c.editor);
    // The 0xEE fill shows that Encode writes all 50 bytes, the zeros of unused slots too.
    Bytes encoded(50, 0xEE);
    rule.Encode(encoded);
    EXPECT_EQ(encoded, c.bytes);
    const IfThenRule decoded = IfThenRule::Decode(c.bytes);
    // The rule built from the rows is already in stored form: blank rows closed up, "32767.9" cut
    // to 32767. Otherwise it could not equal the one decoded from the bytes.
    EXPECT_EQ(decoded, rule);
    const kq10::RuleTexts texts = kq10::RuleListTexts(decoded);
    EXPECT_EQ(texts.enable, c.enable);
    EXPECT_EQ(texts.ifText, c.ifText);
    EXPECT_EQ(texts.thenText, c.thenText);
    EXPECT_TRUE(texts.Listed());
  }
}

TEST(IfThenRuleCodec, BytesBackToTheEditorRows) {
  // Conditions in rows 2 and 4 come back in rows 1 and 2.
  const IfThenRule rule = IfThenRule::Decode(
      RuleBytes(0x9000, {{0x810E, 12, 0xFFFB}, {0x0104, 255, 0}}, {{0x0203, 7, 0}, {0x8109, 3, 9}}));
  const RuleEditor e = kq10::EditorFromRule(rule);
  EXPECT_TRUE(e.enable);
  EXPECT_EQ(e.relation, 1);
  EXPECT_EQ(e.conditions[0], (RuleEditorRow{6, 12, 5, "-5"}));
  // Code 0x04 is operator index 3, Falling. Stored values come back as text, so a bit condition
  // shows "0" where the editor may have held an empty text; both encode to 0.
  EXPECT_EQ(e.conditions[1], (RuleEditorRow{1, 255, 3, "0"}));
  EXPECT_EQ(e.conditions[2], (RuleEditorRow{0, 0, 0, "0"}));
  EXPECT_EQ(e.actions[0], (RuleEditorRow{1, 7, 2, "0"}));
  EXPECT_EQ(e.actions[1], (RuleEditorRow{5, 3, 0, "9"}));
  // And once more to the same bytes.
  EXPECT_EQ(kq10::RuleFromEditor(e), rule);
}

TEST(IfThenRuleCodec, CodesOutsideTheTablesShowQuestionMarksAndSelectNothing) {
  // List text and editor treat odd codes differently. Kind 0x07 is listed as "?3 ? 4", but the
  // editor selects no device and keeps just the value 4. RX300 is listed with its number, while
  // the editor falls back to 0 because RX ends at 255. BR has a name for the list but no item in
  // the rule editor.
  const struct {
    const char* name;
    Bytes bytes;
    std::string ifText, thenText;
    RuleEditorRow condition, action;
  } cases[] = {
      {"unknown kind 0x07", RuleBytes(0, {{0x0701, 3, 4}}, {{0x0601, 2, 0}}), " ( ?3 ? 4 ) ",
       " ?2 ? 0; ", {0, 0, 0, "4"}, {0, 0, 0, "0"}},
      {"operator codes past the lists", RuleBytes(0, {{0x0105, 300, 0}, {0x810F, 2, 1}}, {{0x0207, 1, 0}, {0x810A, 1, 1}}),
       " ( RX300 = ? ) OR ( RCR2 ? 1 ) ", " ? RY1;  RCR1 ? 1; ", {1, 0, 0, "0"}, {1, 1, 0, "0"}},
      {"a register kind not offered in rules", RuleBytes(0, {{0x8209, 5, 7}}, {{0x0101, 4, 0}}),
       " ( BR5 = 7 ) ", " Set RX4; ", {0, 0, 0, "7"}, {0, 0, 0, "0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const IfThenRule rule = IfThenRule::Decode(c.bytes);
    const kq10::RuleTexts texts = kq10::RuleListTexts(rule);
    EXPECT_EQ(texts.ifText, c.ifText);
    EXPECT_EQ(texts.thenText, c.thenText);
    const RuleEditor e = kq10::EditorFromRule(rule);
    EXPECT_EQ(e.conditions[0], c.condition);
    EXPECT_EQ(e.actions[0], c.action);
  }
}

TEST(IfThenRuleCodec, AHalfWithoutOperandsIsNotListed) {
  // All-zero bytes, a condition alone and an action alone: a rule is listed when both halves name
  // an operand.
  EXPECT_FALSE(kq10::RuleListTexts(IfThenRule::Decode(Bytes(50))).Listed());
  EXPECT_FALSE(kq10::RuleListTexts(IfThenRule::Decode(RuleBytes(0x8000, {{0x0101, 1, 0}}, {}))).Listed());
  EXPECT_FALSE(kq10::RuleListTexts(IfThenRule::Decode(RuleBytes(0x8000, {}, {{0x0201, 1, 0}}))).Listed());
  // Too short to hold a rule: nothing is read.
  EXPECT_EQ(IfThenRule::Decode(Bytes(49, 0xFF)), IfThenRule{});
}

TEST(IfThenRuleCodec, WhatEachDeviceOffers) {
  // The argument is the drop-down item, not the device code: 1 is RX and 6 is RCR here. The
  // numbers field is a count, so RX0 to RX255 gives 256. The blank item 0, an item past the list
  // and -1 give 0 numbers instead of failing.
  const auto rx = kq10::ConditionChoices(1);
  EXPECT_EQ(rx.numbers, 256);
  EXPECT_EQ(rx.operators, (std::vector<std::string>{"On", "Off", "Rising", "Falling"}));
  EXPECT_FALSE(rx.value);
  const auto rcr = kq10::ConditionChoices(6);
  EXPECT_EQ(rcr.numbers, 400);
  EXPECT_EQ(rcr.operators, (std::vector<std::string>{"=", ">", ">=", "<=", "<", "<>"}));
  EXPECT_TRUE(rcr.value);
  EXPECT_EQ(kq10::ConditionChoices(4).numbers, 16);
  const auto t = kq10::ActionChoices(2);
  EXPECT_EQ(t.numbers, 16);
  EXPECT_EQ(t.operators, (std::vector<std::string>{"Set", "Reset", "Toggle"}));
  EXPECT_EQ(kq10::ActionChoices(5).operators, (std::vector<std::string>{"="}));
  EXPECT_EQ(kq10::ActionChoices(0).numbers, 0);
  EXPECT_EQ(kq10::ActionChoices(6).numbers, 0);
  EXPECT_EQ(kq10::ConditionChoices(-1).numbers, 0);
}

TEST(DecimalPrefix, AsTheCellsAndBoxesReadIt) {
  // Blanks and a sign may lead, reading stops at the first character that is no digit, and no
  // digits give 0. A number too long to hold stops at 10^12, which is far outside 16 bits, so a
  // range check can still refuse it.
  const struct {
    const char* text;
    long long value;
  } cases[] = {{"", 0},      {"  -12x", -12}, {"+7", 7},          {"3.9", 3},
               {"abc", 0},   {"-", 0},        {"65536", 65536},   {"99999999999999999999", 1'000'000'000'000LL}};
  for (const auto& c : cases) EXPECT_EQ(kq10::DecimalPrefix(c.text), c.value) << c.text;
}

TEST(RtcScheduleCodec, TenWordsBothWays) {
  // Weekly, Monday 08:30:00, enabled, output auto-reset after 5 minutes.
  const Bytes bytes{0xA9, 0x00, 0x00, 0x05, 0x07, 0xE9, 0x00, 0x01, 0x00, 0x0C,
                    0x00, 0x1F, 0x00, 0x08, 0x00, 0x1E, 0x00, 0x00, 0x00, 0x00};
  const kq10::RtcSchedule s = kq10::RtcSchedule::Decode(bytes);
  // 0xA900 is enable 0x8000, weekly 0x2000, auto-reset 0x0800 and minutes 0x0100. The words after
  // it are reset time, year 0x07E9, weekday, month, day, hour, minute and second.
  EXPECT_EQ(s.flags, 0xA900);
  EXPECT_EQ(s.CycleBits(), kq10::RtcSchedule::kWeekly);
  EXPECT_EQ(s.UnitBits(), kq10::RtcSchedule::kMinute);
  EXPECT_EQ(s.autoResetTime, 5);
  EXPECT_EQ(s.year, 2025);
  EXPECT_EQ(s.weekday, 1);
  EXPECT_EQ(s.month, 12);
  EXPECT_EQ(s.day, 31);
  EXPECT_EQ(s.hour, 8);
  EXPECT_EQ(s.minute, 30);
  EXPECT_EQ(s.second, 0);
  Bytes out(20, 0xEE);
  s.Encode(out);
  EXPECT_EQ(out, bytes);
  // The last word goes out as 0 whatever was read.
  Bytes odd = bytes;
  odd[18] = odd[19] = 0xFF;
  kq10::RtcSchedule::Decode(odd).Encode(out);
  EXPECT_EQ(out, bytes);
  EXPECT_EQ(kq10::RtcSchedule::Decode(Bytes(19, 0xFF)), kq10::RtcSchedule{});
}

}  // namespace

#include "common/core/controls/hex_edit_mask.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qrv {
namespace {

// Types each character at the caret and returns the resulting state.
HexEditState TypeAll(const HexEditMask& mask, HexEditState state, const std::string& keys) {
  for (const char k : keys)
    if (auto next = mask.Type(state, static_cast<unsigned char>(k))) state = *next;
  return state;
}

HexEditState At(const std::string& text, int start, int end) { return {text, start, end}; }
HexEditState Caret(const std::string& text) {
  return {text, static_cast<int>(text.size()), static_cast<int>(text.size())};
}

TEST(HexEditMask, TypingFollowsTheMask) {
  const HexEditMask mask;
  struct Case { std::string keys, text; int caret; };
  const Case cases[] = {
      {"abcd", "AB:CD", 5},          // separator put in, letters upper-cased
      {"ab:c", "AB:C", 4},           // a typed separator moves past the mask's one
      {"aGb", "AB", 2},              // invalid letters are ignored
      {"::", "", 0},                 // a separator only where the mask has one
      {"0123456789abcdef0011", "01:23:45:67:89:AB", 17},  // nothing past the mask
  };
  for (const auto& c : cases) {
    const auto s = TypeAll(mask, {}, c.keys);
    EXPECT_EQ(s.text, c.text) << c.keys;
    EXPECT_EQ(s.selStart, c.caret) << c.keys;
    EXPECT_EQ(s.selEnd, c.caret) << c.keys;
  }
}

TEST(HexEditMask, TypingOverASelectionClearsItFirst) {
  const HexEditMask mask;
  struct Case { HexEditState before; char key; std::string text; int caret; };
  const Case cases[] = {
      {At("AB:CD", 0, 5), 'e', "E", 1},       // all of it: gone, then the key
      {At("AB:CD", 3, 5), '1', "AB:1", 4},    // a selection reaching the end
      {At("AB:CD", 3, 4), '7', "AB:7D", 4},   // inside: cleared to 0, then typed over
      {At("AB:CD", 2, 5), 'f', "AB:F", 4},    // from a separator: it is put back
  };
  for (const auto& c : cases) {
    const auto s = mask.Type(c.before, static_cast<unsigned char>(c.key));
    ASSERT_TRUE(s) << c.text;
    EXPECT_EQ(s->text, c.text);
    EXPECT_EQ(s->selStart, c.caret) << c.text;
    EXPECT_EQ(s->selEnd, c.caret) << c.text;
  }
  // A key the mask refuses leaves the selection and the text alone.
  EXPECT_FALSE(mask.Type(At("AB:CD", 0, 5), 'G'));
}

TEST(HexEditMask, BackspaceRemovesBeforeTheCaretOrTheSelection) {
  const HexEditMask mask;
  auto s = mask.Type(Caret("AB:C"), 8);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->text, "AB:");
  EXPECT_EQ(s->selStart, 3);
  s = mask.Type(At("AB:CD", 1, 4), 8);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->text, "AD");
  EXPECT_FALSE(mask.Type(At("AB", 0, 0), 8));
}

// One edit of the mask on a state: the text it leaves, or nullopt where the
// edit is refused, and the selection after it where the case names one
// (-1: not looked at).
struct EditCase {
  HexEditState before;
  std::optional<std::string> text;
  int selStart = -1, selEnd = -1;
};
using MaskEdit = std::optional<HexEditState> (HexEditMask::*)(const HexEditState&) const;

void ExpectEdits(MaskEdit edit, const std::vector<EditCase>& cases) {
  const HexEditMask mask;
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.before.text + " " + std::to_string(c.before.selStart) + "-" + std::to_string(c.before.selEnd));
    const std::optional<HexEditState> after = (mask.*edit)(c.before);
    ASSERT_EQ(after.has_value(), c.text.has_value());
    if (!after) continue;
    EXPECT_EQ(after->text, *c.text);
    if (c.selStart >= 0) {
      EXPECT_EQ(after->selStart, c.selStart);
    }
    if (c.selEnd >= 0) {
      EXPECT_EQ(after->selEnd, c.selEnd);
    }
  }
}

TEST(HexEditMask, ClearingZeroesInsideAndCutsAtTheEnd) {
  ExpectEdits(&HexEditMask::Clear, {{At("AB:CD", 3, 4), "AB:0D", 3, 4},  // inside
                                    {At("AB:CD:EF", 1, 7), "A0:00:0F"},  // separators stay
                                    {At("AB:CD", 2, 5), "AB"},           // to the end: cut
                                    {At("AB:CD", 2, 2), std::nullopt}});  // nothing selected
}

TEST(HexEditMask, DeleteClearsTheCharacterAtTheCaret) {
  ExpectEdits(&HexEditMask::Delete, {{At("AB:CD", 0, 0), "0B:CD", 0, 0},
                                     {At("AB:CD", 4, 4), "AB:C"},  // the last character goes
                                     {Caret("AB:CD"), std::nullopt}});
}

TEST(HexEditMask, PasteLaysTheTextOverTheMask) {
  const HexEditMask mask;
  struct Case { HexEditState before; std::string clip, text; };
  const Case cases[] = {
      {Caret(""), "12:ab:zz", "12:AB:00"},              // invalid digits become 0
      {Caret("AB:"), "cd:ef:01:23:45:67:89", "AB:CD:EF:01:23:45"},  // stops at the mask
      {At("AB:CD:EF", 3, 5), "99999", "AB:99:EF"},      // only the selection
      {At("AB:CD:EF", 3, 8), "1", "AB:1D:EF"},          // at most the clipboard's length
      {Caret("00:11:22:33:44:55"), "77", "00:11:22:33:44:55"},  // no room left
  };
  for (const auto& c : cases) {
    const auto after = mask.Paste(c.before, c.clip);
    EXPECT_EQ(after ? after->text : c.before.text, c.text) << c.clip;
    if (after) {
      EXPECT_EQ(after->selStart, c.before.selStart);
      EXPECT_EQ(after->selEnd, c.before.selEnd);
    }
  }
}

TEST(HexEditMask, MaskAndCharacterSets) {
  HexEditMask mask;
  EXPECT_EQ(mask.SetMask("#"), HexMaskResult::LengthOutOfRange);
  EXPECT_EQ(mask.SetMask(std::string(255, '#')), HexMaskResult::LengthOutOfRange);
  EXPECT_EQ(mask.SetMask("::::"), HexMaskResult::NoDigitPosition);
  EXPECT_EQ(mask.GetMask(), kDefaultHexMask);
  EXPECT_EQ(mask.SetMask("###.###"), HexMaskResult::Ok);

  mask.SetDecimalChars();
  EXPECT_EQ(TypeAll(mask, {}, "1a2345").text, "123.45");
  EXPECT_FALSE(mask.SetValidChars({}));
  EXPECT_TRUE(mask.IsValidChar('9'));
  mask.SetOctalChars();
  EXPECT_FALSE(mask.IsValidChar('8'));

  mask.SetMaskLength(4);
  EXPECT_EQ(mask.GetMask(), "####");
  mask.EnableInput(false);
  EXPECT_FALSE(mask.Type({}, '1'));
  EXPECT_FALSE(mask.Clear(At("12", 0, 1)));
}

TEST(HexEditMask, WithoutTheMaskAnyTextUpToItsLength) {
  HexEditMask mask;
  mask.SetMaskLength(3);
  mask.EnableMask(false);
  EXPECT_EQ(TypeAll(mask, {}, "a-zq").text, "a-z");
  const auto back = mask.Type(Caret("a-z"), 8);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->text, "a-");
}

}  // namespace
}  // namespace qrv

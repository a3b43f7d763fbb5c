/*
 * Decides from the wording of message boxes whether a value was turned down. The joined text is
 * split into boxes, and each is first matched against known phrases of refusal; one that matches
 * is then searched for a length or for number ranges, against which the value is tested. A single
 * refusing box settles the matter. A refusal that names no limit counts against whatever value it
 * is asked about.
 */
#include "automation/core/refusal_box.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <vector>

namespace qrv::explore {
namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

// Text without a separator comes back as a single box.
std::vector<std::string> Boxes(const std::string& joined) {
  std::vector<std::string> boxes;
  std::size_t at = 0;
  for (std::size_t next; (next = joined.find(" / ", at)) != std::string::npos; at = next + 3)
    boxes.push_back(joined.substr(at, next - at));
  boxes.push_back(joined.substr(at));
  return boxes;
}

// A whole number in the base, blanks around it allowed.
std::optional<long long> Number(const std::string& text, int base) {
  const std::string t = Trimmed(text);
  if (t.empty()) return std::nullopt;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const auto c = static_cast<unsigned char>(t[i]);
    // A minus is allowed only in front of something, so a lone "-" is no number.
    if (i == 0 && c == '-' && t.size() > 1) continue;
    if (base == 10 ? !std::isdigit(c) : !std::isxdigit(c)) return std::nullopt;
  }
  // strtoll stops at the limits of long long instead of wrapping, so an overlong number still
  // compares as very large or very small.
  return std::strtoll(t.c_str(), nullptr, base);
}

struct Range {
  long long low, high;
  int base;
};

// Both bounds must read in the same base, decimal tried first: "1" and "247" are decimal, while
// "0" and "FFFF" fail there and become 0 to 65535. The base is kept, as the value has to be read
// in it too.
std::optional<Range> RangeOf(const std::string& low, const std::string& high) {
  for (int base : {10, 16}) {
    const auto a = Number(low, base), b = Number(high, base);
    if (a && b) return Range{*a, *b, base};
  }
  return std::nullopt;
}

// "[a-b]", "[a ~ b]", "between a and b" and "from a to b".
std::vector<Range> RangesNamed(const std::string& text) {
  std::vector<Range> ranges;
  for (std::size_t open = text.find('['); open != std::string::npos; open = text.find('[', open + 1)) {
    const std::size_t close = text.find(']', open);
    if (close == std::string::npos) break;
    const std::string inside = text.substr(open + 1, close - open - 1);
    // A tilde parts signed bounds; else the first dash after the first character.
    std::size_t cut = inside.find('~');
    // The search starts at the second character so that a leading minus is not taken for the
    // separator: "-5-10" is cut into -5 and 10.
    if (cut == std::string::npos) cut = inside.find('-', 1);
    if (cut == std::string::npos) continue;
    if (auto range = RangeOf(inside.substr(0, cut), inside.substr(cut + 1))) ranges.push_back(*range);
  }
  // Lowering changes no lengths, so positions found in this copy also hold in the original text.
  const std::string lower = Lower(text);
  for (const auto& [open, sepText] : {std::pair<std::string, std::string>{"between ", " and "},
                                     std::pair<std::string, std::string>{"from ", " to "}}) {
    for (std::size_t at = lower.find(open); at != std::string::npos; at = lower.find(open, at + 1)) {
      const std::size_t from = at + open.size(), sep = lower.find(sepText, from);
      if (sep == std::string::npos) continue;
      const std::size_t high = sep + sepText.size();
      // The upper bound ends at the first character that can't belong to a number, such as the
      // full stop in "between 1 and 64.".
      std::size_t end = high;
      while (end < lower.size() && (std::isalnum(static_cast<unsigned char>(lower[end])) || lower[end] == '-')) ++end;
      if (auto range = RangeOf(text.substr(from, sep - from), text.substr(high, end - high))) ranges.push_back(*range);
    }
  }
  return ranges;
}

// The most characters the text allows, when it names that.
std::optional<long long> LengthNamed(const std::string& text) {
  const std::string lower = Lower(text);
  for (const auto& [before, after] : {std::pair<std::string, std::string>{"no more than ", " characters"},
                                      std::pair<std::string, std::string>{"enter ", " characters only"}}) {
    const std::size_t at = lower.find(before);
    if (at == std::string::npos) continue;
    const std::size_t end = lower.find(after, at + before.size());
    if (end == std::string::npos) continue;
    // Words between the two phrases that are no number leave this form without a result, and the
    // next one is tried.
    if (auto count = Number(lower.substr(at + before.size(), end - at - before.size()), 10)) return count;
  }
  return std::nullopt;
}

// The order of the tests matters: a tick is settled before any limit is applied, a sum before its
// range could clear the value, and a length before the ranges.
bool Refuses(const std::string& box, const std::string& value, bool tick) {
  if (!IsRefusalText(box)) return false;
  const std::optional<long long> length = LengthNamed(box);
  const std::vector<Range> ranges = RangesNamed(box);
  if (tick) return !length && ranges.empty();
  // A rule on a sum of fields may refuse a value that is itself in range.
  if (box.find('+') != std::string::npos) return true;
  // The limit itself is allowed: with 31 named, 31 pass and 32 are refused.
  if (length) return static_cast<long long>(value.size()) > *length;
  if (ranges.empty()) return true;
  // A blank number is in no range.
  if (Trimmed(value).empty()) return true;
  // A value with a digit in it is a number the user typed, in or out of
  // the range; one with none is another field's text.
  const bool numeric = std::any_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
  // One range that holds the value is enough to clear it. With [300001-365536] and
  // [400001-465536], 370000 is refused and 400001 is not.
  return std::all_of(ranges.begin(), ranges.end(), [&value, numeric](const Range& range) {
    const auto number = Number(value, range.base);
    // Against a decimal range "12ab" can't be read but has digits, so it is refused, while "abc"
    // is not. Against [0-FFFF] "abc" reads as 2748 and lies inside.
    return number ? *number < range.low || *number > range.high : numeric;
  });
}

}  // namespace

bool IsRefusalText(const std::string& text) {
  // The forms of the programs' refusals of an entry.
  static const char* const kForms[] = {"please enter",    "range in",       "range must in", "format is",
                                       "incorrect",       "input error",    "cannot be empty", "can't be empty",
                                       "can't same",      "must less",      "can only",      "characters only",
                                       "out of range",    "only support",   "maximum number of", "time error",
                                       "cannot be",       "can't be",         "already used"};
  // The forms are matched anywhere in the lowered text, so a new one has to be written in lower
  // case to be found.
  const std::string lower = Lower(text);
  return std::any_of(std::begin(kForms), std::end(kForms),
                     [&lower](const char* form) { return lower.find(form) != std::string::npos; });
}

bool BoxRefusesValue(const std::string& boxes, const std::string& value, bool tick) {
  // No box at all gives blank text, which refuses nothing.
  if (Trimmed(boxes).empty()) return false;
  for (const std::string& box : Boxes(boxes))
    if (Refuses(box, value, tick)) return true;
  return false;
}

}  // namespace qrv::explore

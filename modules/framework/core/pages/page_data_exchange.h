// The checks a page window makes when it takes the texts of its edits,
// with the standard messages: whole numbers within their range and texts
// within their length. Each gives the message to show, or nothing.
#pragma once

#include <optional>
#include <string>

namespace fw {

struct IntRange {
  int min;
  int max;
};

inline bool InRange(int value, IntRange range) { return value >= range.min && value <= range.max; }

// A whole number (blanks around it allowed) within the range into value;
// value is left alone when a message comes back.
std::optional<std::string> ExchangeInt(const std::string& text, IntRange range, int& value);
// Characters counted as the edit counts them (one per byte here).
std::optional<std::string> CheckMaxChars(const std::string& text, int maxChars);

}  // namespace fw

/*
 * Cuts a start line into fields at single blanks and reads numbers, paths and addresses out of
 * such text. ParseBatchArgs fills the struct once; Number and FileField then go through Field, so
 * an index past the end acts as an empty field. Nothing here reports an error: bad text turns into
 * 0, an empty string or a fixed value.
 */
#include "brellix/core/batch_args.h"

#include <climits>

namespace blx {

const std::string& BatchArgs::Field(std::size_t i) const {
  // Static, because a reference is returned and has to outlive the call.
  static const std::string kEmpty;
  return i < fields.size() ? fields[i] : kEmpty;
}

int BatchArgs::Number(std::size_t i) const { return LeadingNumber(Field(i)); }

const std::string& BatchArgs::FileField(std::size_t i) const {
  const std::string& field = Field(i);
  return !field.empty() && field[0] == '\'' && !quotedPath.empty() ? quotedPath : field;
}

int LeadingNumber(const std::string& text) {
  long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    v = v * 10 + (c - '0');
    // Tested after each digit, so v never passes 21474836479 and cannot overflow: "9999999999"
    // gives 2147483647.
    if (v > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(v);
}

bool BatchNumbersInRange(const BatchArgs& args) {
  for (std::size_t i : {1, 2, 4, 5, 6}) {
    long long v = 0;
    for (char c : args.Field(i)) {
      if (c < '0' || c > '9') break;
      v = v * 10 + (c - '0');
      if (v > kLargestBatchNumber) return false;
    }
  }
  return true;
}

BatchArgs ParseBatchArgs(const std::string& text) {
  BatchArgs a;
  std::size_t start = 0;
  while (true) {
    const std::size_t blank = text.find(' ', start);
    // Two blanks in a row give an empty field between them, and a quoted path with blanks is
    // spread over several fields, which shifts the ones after it.
    a.fields.push_back(text.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
  const std::size_t first = text.find('\'');
  const std::size_t last = text.rfind('\'');
  // The test last > first rules out a lone quote, where both searches find the same place.
  if (first != std::string::npos && last > first) a.quotedPath = text.substr(first + 1, last - first - 1);
  return a;
}

std::array<int, 4> SplitLinkText(const std::string& text) {
  std::array<int, 4> numbers{};
  std::size_t start = 0;
  for (int& n : numbers) {
    // "3,9600" gives {3, 9600, 0, 0}.
    if (start > text.size()) break;
    n = LeadingNumber(text.substr(start));
    const std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return numbers;
}

std::pair<std::string, std::string> SplitAtLastSeparator(const std::string& path) {
  const std::size_t sep = path.find_last_of("\\/");
  if (sep == std::string::npos) return {std::string(), path};
  return {path.substr(0, sep), path.substr(sep + 1)};
}

std::string LocalPath(const std::string& path) {
  std::string local = path;
  for (char& c : local) {
    if (c == '\\') c = '/';
  }
  return local;
}

std::uint32_t ParseDottedAddress(const std::string& text) {
  unsigned parts[4] = {};
  int n = 0;
  std::size_t i = 0;
  while (n < 4) {
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return 0xFFFFFFFFu;
    unsigned v = 0;
    int digits = 0;
    // Four digits at most, so v stays below 10000; "0001" reads as 1.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 4) {
      v = v * 10 + static_cast<unsigned>(text[i++] - '0');
      ++digits;
    }
    if (v > 255) return 0xFFFFFFFFu;
    parts[n++] = v;
    if (n < 4) {
      if (i >= text.size() || text[i] != '.') return 0xFFFFFFFFu;
      ++i;
    }
  }
  if (i != text.size()) return 0xFFFFFFFFu;
  return (parts[0] << 24) | (parts[1] << 16) | (parts[2] << 8) | parts[3];
}

}  // namespace blx

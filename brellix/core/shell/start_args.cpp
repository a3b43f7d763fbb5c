/*
 * Reads the command line into the settings for start-up. The text is split at blanks, field 0
 * gives the language, and only with four or more fields are the job's fields looked at. An error
 * ends the parsing early, with the text and fields already filled in.
 */
#include "brellix/core/shell/start_args.h"

#include <climits>

#include "brellix/core/batch_args.h"

namespace blx::shell {

long FieldNumber(const std::string& field) {
  std::size_t i = 0;
  bool negative = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  long value = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    int digit = field[i] - '0';
    // Tested before multiplying, since overflow of a signed long is undefined.
    if (value > (LONG_MAX - digit) / 10) return negative ? LONG_MIN : LONG_MAX;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

// One argument holding all fields and the same fields as separate arguments give the same text,
// and so the same result.
StartArgs JoinArguments(const std::vector<std::string>& args) {
  std::string text;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) text += ' ';
    text += args[i];
  }
  return ParseStartArgs(text);
}

StartArgs ParseStartArgs(const std::string& text) {
  StartArgs result;
  result.text = text;
  if (text.empty()) return result;
  std::size_t start = 0;
  for (;;) {
    std::size_t blank = text.find(' ', start);
    // For the last field blank is npos, and substr cuts the huge length at the end of the text.
    result.fields.push_back(text.substr(start, blank - start));
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
  long language = FieldNumber(result.fields[0]);
  if (language != kLangEnglish && language != kLangTraditionalChinese &&
      language != kLangSimplifiedChinese) {
    result.parameterError = true;
    return result;
  }
  result.language = static_cast<int>(language);
  if (result.fields.size() >= 4) {
    long mode = FieldNumber(result.fields[1]);
    result.newProject = mode >= 0 && mode <= 4;
    // Job numbers out of range also count as a parameter error, not just an unknown language.
    if (result.newProject && !BatchNumbersInRange(ParseBatchArgs(text))) {
      result.parameterError = true;
      result.newProject = false;
      return result;
    }
    // Mode 0 starts a new project but does not lock.
    result.toolModeLock = mode >= 1 && mode <= 4;
    result.closeAfterJob = FieldNumber(result.fields[2]) == 2;
  }
  return result;
}

}  // namespace blx::shell

// What the program does at start-up, decided from its command line alone.
// Another tool starts Brellix with one argument holding every field; under
// an argument vector the fields are argv[1..] joined by single blanks, then
// split at each single blank again (empty fields stay, so field numbers
// never shift).
#pragma once

#include <string>
#include <vector>

namespace blx::shell {

constexpr int kLangEnglish = 1033;
constexpr int kLangTraditionalChinese = 1028;
constexpr int kLangSimplifiedChinese = 2052;

struct StartArgs {
  std::string text;                 // the whole argument text (the job reads it again)
  std::vector<std::string> fields;  // empty without arguments
  bool parameterError = false;      // field 0 names no known language
  int language = kLangEnglish;
  bool newProject = false;          // tool mode 0-4: a new project and the job
  bool toolModeLock = false;        // tool modes 1-4 lock File New and Open
  bool closeAfterJob = false;       // field 2 = 2, with 4 or more fields
};

// The leading decimal number of a field (an optional sign, then digits);
// 0 when it has none. Saturates instead of overflowing.
long FieldNumber(const std::string& field);

StartArgs JoinArguments(const std::vector<std::string>& args);
StartArgs ParseStartArgs(const std::string& text);

// The message box text of a refused start.
inline constexpr const char* kParameterErrorText = "Brellix parameter error!";

}  // namespace blx::shell

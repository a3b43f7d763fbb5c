// Brellix's start arguments: the bytes split at each zero byte into the
// argument vector, as the program reads it before any job runs. The vector
// and its fields joined into one text decide the same start; the fields
// joined again give the text back; a start names one of the three
// languages or is refused with nothing else decided (a job's numbers out
// of range are refused after the language its first field names); a job's tool-mode lock
// comes only with a new project, closing after the job only with four
// fields or more; the language's UI text file is one of the three names.
#include <string>
#include <vector>

#include "brellix/core/shell/catalogue.h"
#include "brellix/core/shell/start_args.h"
#include "fuzz/support/check.h"

namespace {

using blx::shell::StartArgs;

bool Same(const StartArgs& a, const StartArgs& b) {
  return a.text == b.text && a.fields == b.fields && a.parameterError == b.parameterError &&
         a.language == b.language && a.newProject == b.newProject && a.toolModeLock == b.toolModeLock &&
         a.closeAfterJob == b.closeAfterJob;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  if (size > 0) args.emplace_back();
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) args.emplace_back();
    else args.back() += static_cast<char>(data[i]);
  }
  const StartArgs start = blx::shell::JoinArguments(args);
  FUZZ_CHECK(Same(start, blx::shell::ParseStartArgs(start.text)));

  std::string again;
  for (std::size_t i = 0; i < start.fields.size(); ++i) again += (i ? " " : "") + start.fields[i];
  FUZZ_CHECK(again == start.text);
  FUZZ_CHECK(start.text.empty() == start.fields.empty());

  const int language = start.language;
  FUZZ_CHECK(language == blx::shell::kLangEnglish || language == blx::shell::kLangTraditionalChinese ||
             language == blx::shell::kLangSimplifiedChinese);
  if (start.parameterError) {
    // Refused for its first field, or for a job's numbers after a language
    // it names: the language is that one, else English.
    FUZZ_CHECK(!start.fields.empty());
    const long first = blx::shell::FieldNumber(start.fields[0]);
    const bool named = first == blx::shell::kLangEnglish || first == blx::shell::kLangTraditionalChinese ||
                       first == blx::shell::kLangSimplifiedChinese;
    FUZZ_CHECK(language == (named ? first : blx::shell::kLangEnglish));
    FUZZ_CHECK(!start.newProject && !start.toolModeLock && !start.closeAfterJob);
  } else if (!start.fields.empty()) {
    FUZZ_CHECK(blx::shell::FieldNumber(start.fields[0]) == language);
  }
  FUZZ_CHECK(!start.toolModeLock || start.newProject);
  FUZZ_CHECK(!start.closeAfterJob || start.fields.size() >= 4);
  FUZZ_CHECK(!start.newProject || start.fields.size() >= 4);

  const std::string file = blx::shell::UiTextFileName(language);
  FUZZ_CHECK(file == "BLXUI.ini" || file == "BLXUI_CHT.ini" || file == "BLXUI_CHS.ini");
  return 0;
}

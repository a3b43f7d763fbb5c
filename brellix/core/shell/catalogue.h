// The text catalogue: UI texts ([UIStr] Str<N>) and messages ([MsgStr]
// Str<N>) of the language's UI text file beside the program. Catalogue
// texts are data, never printf formats: FormatCatalogueText replaces only
// %s (by the arguments in order) and %%.
#pragma once

#include <string>
#include <vector>

#include "common/core/text/string_table.h"

namespace blx::shell {

// %s takes the next argument (empty text when none is left), %% gives one
// %, every other character (also a lone % or %d) stays as it stands.
std::string FormatCatalogueText(const std::string& text, const std::vector<std::string>& args);

// File name of a language's UI text file: BLXUI.ini, BLXUI_CHT.ini, BLXUI_CHS.ini.
std::string UiTextFileName(int language);
// The UI text file of the language in the program folder; BLXUI.ini when
// the language's own file is missing.
std::string ChooseUiTextFile(const std::string& programFolder, int language);

class TextCatalogue {
 public:
  TextCatalogue() = default;
  // Reads the file's two tables once.
  explicit TextCatalogue(std::string path);
  const std::string& Path() const { return m_path; }

  std::string RawUiText(int id) const;
  std::string RawMessage(int id) const;
  // Kind 1: formatted only when the first argument is not empty (then with
  // one or both arguments); empty when missing.
  std::string UiText(int id, const std::string& arg1 = {}, const std::string& arg2 = {}) const;
  // UI text, or the caller's built-in default when it comes back empty.
  std::string UiTextOr(int id, const std::string& fallback) const;
  // Kind 2's shown text: always formatted, also without arguments.
  std::string MessageText(int id, const std::string& arg1 = {}, const std::string& arg2 = {}) const;

 private:
  std::string m_path;
  qrv::StringTable m_uiTexts;   // [UIStr]
  qrv::StringTable m_messages;  // [MsgStr]
};

}  // namespace blx::shell

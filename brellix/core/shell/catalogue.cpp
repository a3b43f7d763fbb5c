/*
 * Supplies the program's texts in the user's language. A language number picks a file name, the
 * file's two tables are loaded when a catalogue is constructed, and lookups by id then read only
 * those tables. Every placeholder goes through one formatter, but UI texts and messages differ in
 * when they call it.
 */
#include "brellix/core/shell/catalogue.h"

#include "platform/file_util.h"
#include "platform/ini_file.h"
#include "brellix/core/shell/start_args.h"

namespace blx::shell {

// Makes one pass over the text, so a %s or %% inside an argument is copied as it is and not
// expanded again. With the single argument A, "%s of %s at 5%%" becomes "A of  at 5%".
std::string FormatCatalogueText(const std::string& text, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(text.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size()) {
      if (text[i + 1] == 's') {
        if (next < args.size()) out += args[next];
        ++next;
        ++i;
        continue;
      }
      if (text[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string UiTextFileName(int language) {
  switch (language) {
    case kLangTraditionalChinese: return "BLXUI_CHT.ini";
    case kLangSimplifiedChinese: return "BLXUI_CHS.ini";
    default: return "BLXUI.ini";
  }
}

std::string ChooseUiTextFile(const std::string& programFolder, int language) {
  std::string own = platform::JoinPath(programFolder, UiTextFileName(language));
  if (platform::FileExists(own)) return own;
  // Not tested for existence, so the result may name a missing file.
  return platform::JoinPath(programFolder, UiTextFileName(kLangEnglish));
}

// Both tables read m_path, not the moved-from parameter, so m_path must stay declared before them
// in the class.
TextCatalogue::TextCatalogue(std::string path)
    : m_path(std::move(path)),
      m_uiTexts(qrv::StringTable::FromKeys(platform::IniSectionValues(m_path, "UIStr"), "Str")),
      m_messages(qrv::StringTable::FromKeys(platform::IniSectionValues(m_path, "MsgStr"), "Str")) {}

std::string TextCatalogue::RawUiText(int id) const { return m_uiTexts.Text(id); }

std::string TextCatalogue::RawMessage(int id) const { return m_messages.Text(id); }

// Without a first argument %s and %% stay unreplaced, and a second argument is ignored.
std::string TextCatalogue::UiText(int id, const std::string& arg1, const std::string& arg2) const {
  std::string text = RawUiText(id);
  if (arg1.empty()) return text;
  if (arg2.empty()) return FormatCatalogueText(text, {arg1});
  return FormatCatalogueText(text, {arg1, arg2});
}

std::string TextCatalogue::UiTextOr(int id, const std::string& fallback) const {
  std::string text = RawUiText(id);
  return text.empty() ? fallback : text;
}

// An empty first argument still uses up the first %s, so a second argument lands in the second
// one.
std::string TextCatalogue::MessageText(int id, const std::string& arg1, const std::string& arg2) const {
  std::string text = RawMessage(id);
  if (arg2.empty()) return FormatCatalogueText(text, {arg1});
  return FormatCatalogueText(text, {arg1, arg2});
}

}  // namespace blx::shell

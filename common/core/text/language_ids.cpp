/*
 * Translates between Windows language ids, their abbreviations and English names, and POSIX locale
 * names, using one constant table. Lookups scan it from the top and return the first match, or
 * null, which the public functions turn into nullopt or 0. LanguageFallbacks does not use the
 * table: it works on the bits of the id alone.
 */
#include "common/core/text/language_ids.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace qrv {
namespace {

// The views point at string literals and the table is constant, so row pointers handed out by the
// finders stay valid for the whole run.
struct LocaleRow {
  LangId id;
  std::string_view posix;  // language, or language_TERRITORY
  std::string_view abbreviation;
  std::string_view englishName;
};

// A bare language row (no territory) comes after its territories: it is the
// language's default when the locale names no known territory.
constexpr std::array kLocales = {
    LocaleRow{1033, "en_US", "ENU", "English"},   LocaleRow{2057, "en_GB", "ENG", "English"},
    LocaleRow{3081, "en_AU", "ENA", "English"},   LocaleRow{4105, "en_CA", "ENC", "English"},
    LocaleRow{1033, "en", "ENU", "English"},      LocaleRow{1028, "zh_TW", "CHT", "Chinese"},
    LocaleRow{2052, "zh_CN", "CHS", "Chinese"},   LocaleRow{3076, "zh_HK", "ZHH", "Chinese"},
    LocaleRow{4100, "zh_SG", "ZHI", "Chinese"},   LocaleRow{5124, "zh_MO", "ZHM", "Chinese"},
    LocaleRow{2052, "zh", "CHS", "Chinese"},      LocaleRow{1041, "ja", "JPN", "Japanese"},
    LocaleRow{1042, "ko", "KOR", "Korean"},       LocaleRow{3079, "de_AT", "DEA", "German"},
    LocaleRow{2055, "de_CH", "DES", "German"},    LocaleRow{1031, "de", "DEU", "German"},
    LocaleRow{3084, "fr_CA", "FRC", "French"},    LocaleRow{2060, "fr_BE", "FRB", "French"},
    LocaleRow{4108, "fr_CH", "FRS", "French"},    LocaleRow{1036, "fr", "FRA", "French"},
    LocaleRow{2058, "es_MX", "ESM", "Spanish"},   LocaleRow{3082, "es", "ESN", "Spanish"},
    LocaleRow{1040, "it", "ITA", "Italian"},      LocaleRow{1046, "pt_BR", "PTB", "Portuguese"},
    LocaleRow{2070, "pt", "PTG", "Portuguese"},   LocaleRow{1049, "ru", "RUS", "Russian"},
    LocaleRow{1043, "nl", "NLD", "Dutch"},        LocaleRow{1045, "pl", "PLK", "Polish"},
    LocaleRow{1053, "sv", "SVE", "Swedish"},      LocaleRow{1030, "da", "DAN", "Danish"},
    LocaleRow{1044, "nb", "NOR", "Norwegian"},    LocaleRow{1044, "no", "NOR", "Norwegian"},
    LocaleRow{1035, "fi", "FIN", "Finnish"},      LocaleRow{1029, "cs", "CSY", "Czech"},
    LocaleRow{1038, "hu", "HUN", "Hungarian"},    LocaleRow{1055, "tr", "TRK", "Turkish"},
    LocaleRow{1032, "el", "ELL", "Greek"},        LocaleRow{1037, "he", "HEB", "Hebrew"},
    LocaleRow{1025, "ar", "ARA", "Arabic"},       LocaleRow{1054, "th", "THA", "Thai"},
    LocaleRow{1066, "vi", "VIT", "Vietnamese"},   LocaleRow{1057, "id", "IND", "Indonesian"},
};

// Ids 1033, 2052 and 1044 stand in two rows each. Both rows of a pair carry the same abbreviation
// and name, so it does not matter which is found; a new duplicate must keep to that.
const LocaleRow* FindById(LangId id) {
  auto it = std::find_if(kLocales.begin(), kLocales.end(),
                         [&](const LocaleRow& r) { return r.id == id; });
  return it == kLocales.end() ? nullptr : &*it;
}

// The match is exact, case included, so the caller must pass a lower-case language and an
// upper-case territory joined by an underscore.
const LocaleRow* FindByPosix(std::string_view name) {
  auto it = std::find_if(kLocales.begin(), kLocales.end(),
                         [&](const LocaleRow& r) { return r.posix == name; });
  return it == kLocales.end() ? nullptr : &*it;
}

}  // namespace

std::vector<LangId> LanguageFallbacks(LangId id) {
  if (id == 0) return {};
  std::vector<LangId> ids{id};
  // The two conditions keep the list free of repeats. 3076 is primary language 4 with sublanguage
  // 3 and gives 3076, 4, 1028; 1028 has sublanguage 1 and gives 1028, 4; a bare 4 gives 4, 1028.
  if (SubLanguage(id) != 0) ids.push_back(PrimaryLanguage(id));
  if (SubLanguage(id) != 1) ids.push_back(static_cast<LangId>(PrimaryLanguage(id) | 0x400));
  return ids;
}

std::optional<std::string> LanguageAbbreviation(LangId id) {
  const LocaleRow* row = FindById(id);
  if (!row) return std::nullopt;
  return std::string(row->abbreviation);
}

std::optional<std::string> LanguageEnglishName(LangId id) {
  const LocaleRow* row = FindById(id);
  if (!row) return std::nullopt;
  return std::string(row->englishName);
}

LangId LanguageFromLocaleName(const std::string& locale) {
  // language[_TERRITORY][.codeset][@modifier]
  std::string name = locale.substr(0, locale.find_first_of(".@"));
  const auto sep = name.find_first_of("_-");
  // Without a separator sep is npos, and substr then takes the whole name. A hyphen also
  // separates, so "zh-tw" is found as "zh_TW".
  std::string language = name.substr(0, sep);
  // The lambda takes unsigned char because tolower is undefined for the negative values a plain
  // char may hold.
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (sep != std::string::npos) {
    std::string territory = name.substr(sep + 1);
    std::transform(territory.begin(), territory.end(), territory.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // "zh_TW.UTF-8" is found here as 1028. "de_DE@euro" has no row for its territory and goes on
    // to the bare "de" below, which gives 1031.
    if (const LocaleRow* row = FindByPosix(language + "_" + territory)) return row->id;
  }
  if (const LocaleRow* row = FindByPosix(language)) return row->id;
  // "C" arrives here as "c", which has no row, and so does an empty name.
  return 0;
}

}  // namespace qrv

// Windows language ids as the language choice uses them: the low 10
// bits name the primary language, the high 6 bits the sublanguage. The
// locale data here is the small table of languages a bundle may carry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qrv {

using LangId = std::uint16_t;

inline constexpr LangId kLangEnglishUS = 1033;
inline constexpr LangId kLangChineseTraditional = 1028;
inline constexpr LangId kLangChineseSimplified = 2052;

constexpr LangId PrimaryLanguage(LangId id) { return static_cast<LangId>(id & 0x3FF); }
constexpr int SubLanguage(LangId id) { return id >> 10; }

// The ids tried for a language, best first: itself, then its primary
// language alone (when it has a sublanguage), then the primary language
// with sublanguage 1 (unless it already had sublanguage 1). 0 gives none.
std::vector<LangId> LanguageFallbacks(LangId id);

// The three-letter abbreviation ("CHT" for 1028); nullopt when the locale
// data does not know the id (a primary language alone is not a locale).
std::optional<std::string> LanguageAbbreviation(LangId id);
// The English name of the language ("Chinese" for 1028).
std::optional<std::string> LanguageEnglishName(LangId id);

// A POSIX locale name ("zh_TW.UTF-8", "de_DE@euro", "en") as a language
// id; 0 for "C", "POSIX", empty or unknown names.
LangId LanguageFromLocaleName(const std::string& locale);

}  // namespace qrv

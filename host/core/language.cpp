/*
 * Chooses the language of the host's texts and installs its bundle as the string override.
 * LoadBestLanguage goes through the language sources by priority; TryLanguage walks the fallbacks
 * of each, ResolveExactly looks for a bundle and Activate installs it. m_current and m_satellite
 * hold the outcome. The menu side shares m_available: UpdateLanguageMenu fills it, and
 * OnLanguageCommand maps a command id back to an index in it, stores the choice and borrows the
 * chosen language only for the notice it returns.
 */
#include "host/core/language.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "common/core/text/write_failure.h"
#include "host/core/host_paths.h"
#include "host/core/host_strings.h"
#include "platform/file_util.h"
#include "platform/settings_store.h"
#include "platform/text_util.h"

namespace qrv::host {
namespace {

constexpr const char* kBundleSuffix = ".lang";

// The program's path with the extension of its file name removed.
std::string ProgramStem(const std::string& programPath) {
  // "/opt/app/Host.exe" becomes "/opt/app/Host"; bundle names are formed by appending to this.
  const std::filesystem::path p(programPath);
  return (p.parent_path() / p.stem()).string();
}

std::string ReplaceInsert(std::string text, const std::string& insert) {
  for (auto pos = text.find("%1"); pos != std::string::npos; pos = text.find("%1", pos)) {
    text.replace(pos, 2, insert);
    // Going on behind the inserted text keeps a "%1" inside insert from being replaced again,
    // which would never end.
    pos += insert.size();
  }
  return text;
}

std::string Unquote(std::string text) {
  // Only a matching pair is removed; the size test keeps a single quote character from counting as
  // both ends.
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
    text = text.substr(1, text.size() - 2);
  }
  return text;
}

}  // namespace

LanguageEnvironment LanguageEnvironment::System() {
  return {[](const std::string& name) {
            const char* v = std::getenv(name.c_str());
            return std::string(v ? v : "");
          },
          {"/etc/locale.conf", "/etc/default/locale"}};
}

LanguageSupport::LanguageSupport(std::string programPath, LanguageEnvironment environment)
    : m_programPath(std::move(programPath)), m_environment(std::move(environment)) {}

// The override is global to the process, so it is withdrawn here; otherwise the texts would stay
// translated after this object is gone.
LanguageSupport::~LanguageSupport() { UnloadSatellite(); }

std::string LanguageSupport::BundlePath(LangId id) const {
  auto abbreviation = LanguageAbbreviation(id);
  if (!abbreviation) return {};
  // With the stem "/opt/app/Host" and the abbreviation "DEU" this is "/opt/app/HostDEU.lang".
  // FindAvailableLanguages looks for the same pattern, so the two must change together.
  return ProgramStem(m_programPath) + *abbreviation + kBundleSuffix;
}

std::optional<LanguageSupport::Resolved> LanguageSupport::ResolveExactly(LangId id) const {
  // 0 stands for no language, as the locale and settings lookups return it.
  if (id == 0) return std::nullopt;
  // The program's own language needs no file: a null bundle is a success and makes Activate go
  // back to the built-in texts.
  if (id == ProgramLanguage()) return Resolved{id, nullptr};
  const std::string path = BundlePath(id);
  if (path.empty()) return std::nullopt;
  auto bundle = LanguageBundle::Load(path);
  if (!bundle) return std::nullopt;
  return Resolved{id, std::make_shared<const LanguageBundle>(std::move(*bundle))};
}

// Unlike TryLanguage this leaves m_current and the installed texts alone, so it can look up a
// language without switching to it.
std::optional<LanguageSupport::Resolved> LanguageSupport::Resolve(LangId id) const {
  for (LangId candidate : LanguageFallbacks(id)) {
    if (auto resolved = ResolveExactly(candidate)) return resolved;
  }
  return std::nullopt;
}

// Sets the bundle and the override together but not m_current, which remains the caller's
// business.
void LanguageSupport::Activate(const Resolved& resolved) {
  m_satellite = resolved.bundle;
  if (!m_satellite) {
    SetHostStringOverride({});
    return;
  }
  std::shared_ptr<const LanguageBundle> bundle = m_satellite;
  // This shared pointer points at the string table but shares ownership of the whole bundle, so
  // the table stays valid while it is installed, even once m_satellite lets go.
  SetHostStringOverride(HostStringOverride(bundle, &bundle->Strings()));
}

bool LanguageSupport::LoadLanguage() {
  auto resolved = ResolveExactly(m_current);
  // On failure the texts installed before stay in force.
  if (!resolved) return false;
  Activate(*resolved);
  return true;
}

bool LanguageSupport::TryLanguage() {
  // The current language ends as the last id tried.
  for (LangId candidate : LanguageFallbacks(m_current)) {
    m_current = candidate;
    if (LoadLanguage()) return true;
  }
  return false;
}

void LanguageSupport::UnloadSatellite() {
  // Without a bundle of its own the object leaves the global override untouched.
  if (!m_satellite) return;
  m_satellite.reset();
  SetHostStringOverride({});
}

void LanguageSupport::LoadBestLanguage() {
  // The order is the priority: the stored choice comes before the user's locale, and the messages
  // locale before the character type locale.
  const LangId sources[] = {StoredLanguageId(), GetUserUILanguage(), GetSystemUILanguage(),
                            GetUserDefaultLangID(), GetSystemDefaultLangID()};
  for (LangId source : sources) {
    m_current = source;
    if (TryLanguage()) return;
  }
  // Needs no bundle file, so a missing translation cannot make this last step fail.
  m_current = ProgramLanguage();
  LoadLanguage();
}

LangId LanguageSupport::LocaleFromVariables(std::initializer_list<const char*> names) const {
  // As with the C library, the first variable that is set decides.
  for (const char* name : names) {
    const std::string value = m_environment.variable ? m_environment.variable(name) : "";
    if (!value.empty()) return LanguageFromLocaleName(value);
  }
  return 0;
}

LangId LanguageSupport::SystemLocale() const {
  for (const std::string& file : m_environment.systemLocaleFiles) {
    auto bytes = platform::ReadFileBytes(file);
    if (!bytes) continue;
    std::istringstream lines(std::string(bytes->begin(), bytes->end()));
    for (std::string line; std::getline(lines, line);) {
      line = platform::Trim(line);
      // The first file with a LANG line decides; a file without one passes the search on to the
      // next. The name must start the line, so "#LANG=" and "LANGUAGE=" do not count.
      if (line.rfind("LANG=", 0) == 0) return LanguageFromLocaleName(Unquote(line.substr(5)));
    }
  }
  return 0;
}

// Differs from GetUserDefaultLangID only in the middle variable: with LC_ALL unset,
// LC_MESSAGES=de_DE and LC_CTYPE=fr_FR, this one evaluates de_DE and the other fr_FR.
LangId LanguageSupport::GetUserUILanguage() const {
  return LocaleFromVariables({"LC_ALL", "LC_MESSAGES", "LANG"});
}
LangId LanguageSupport::GetSystemUILanguage() const { return SystemLocale(); }
LangId LanguageSupport::GetUserDefaultLangID() const {
  return LocaleFromVariables({"LC_ALL", "LC_CTYPE", "LANG"});
}
LangId LanguageSupport::GetSystemDefaultLangID() const { return SystemLocale(); }

const std::vector<LangId>& LanguageSupport::FindAvailableLanguages() {
  m_available.clear();
  if (ProgramLanguage() != 0) m_available.push_back(ProgramLanguage());
  const std::filesystem::path stem(ProgramStem(m_programPath));
  const std::string prefix = stem.filename().string();
  std::vector<std::string> files;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty iteration instead of an
  // exception, and the list holds at most the program's language.
  for (const auto& entry : std::filesystem::directory_iterator(stem.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    // The length is compared first, so the subtraction for the suffix below cannot wrap on short
    // names. For the stem "Host" a name must have 4 + 3 + 5 = 12 characters.
    const std::string suffix = kBundleSuffix;
    // program stem + exactly three characters + suffix
    if (name.size() == prefix.size() + 3 + suffix.size() && name.rfind(prefix, 0) == 0 &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      files.push_back(entry.path().string());
    }
  }
  // Directory order is unspecified; sorting gives the menu the same order for the same files.
  std::sort(files.begin(), files.end());
  for (const std::string& file : files) {
    // The id comes from the file, not from its name, so two files may yield the same id; files
    // that give 0 are left out.
    if (LangId id = GetFileLanguage(file)) m_available.push_back(id);
  }
  return m_available;
}

std::string LanguageSupport::GetLanguageDisplayName(LangId id) {
  auto name = LanguageEnglishName(id);
  auto abbreviation = LanguageAbbreviation(id);
  if (name && abbreviation) return *name + " (" + *abbreviation + ")";
  return platform::FormatC("%u - ???", static_cast<unsigned>(id));
}

std::vector<LanguageMenuItem> LanguageSupport::UpdateLanguageMenu() {
  FindAvailableLanguages();
  std::vector<LanguageMenuItem> items;
  for (std::size_t i = 0; i < m_available.size(); ++i) {
    // The command id carries the index into m_available: the third entry gets ID_LANGUAGE_FIRST +
    // 2.
    items.push_back({ID_LANGUAGE_FIRST + static_cast<int>(i),
                     GetLanguageDisplayName(m_available[i]), false});
  }
  // With several equal entries the last one carries the mark.
  for (std::size_t i = items.size(); i-- > 0;) {
    if (m_available[i] == m_current) {
      items[i].checked = true;
      break;
    }
  }
  return items;
}

// Relies on m_available being unchanged since the menu was built. An id outside the list gives
// nullopt and stores nothing.
std::optional<std::string> LanguageSupport::OnLanguageCommand(int commandId) {
  const int index = commandId - ID_LANGUAGE_FIRST;
  if (index < 0 || static_cast<std::size_t>(index) >= m_available.size()) return std::nullopt;
  const LangId chosen = m_available[static_cast<std::size_t>(index)];
  // A choice the settings store did not take would not come with a restart:
  // the user is told that instead of being asked to restart.
  WriteFailures store;
  const std::string settings = platform::SettingsStore::FilePath(platform::SettingsRoot::CurrentUser);
  if (!store.Run(settings, [chosen] { return StoreLanguageId(chosen); })) {
    return WriteFailureText(store.Path(), store.Reason());
  }

  // The notice is read in the chosen language when its bundle loads; the
  // host keeps its own language for the rest of the run.
  std::string notice;
  auto resolved = Resolve(chosen);
  if (resolved) {
    // Holds a share of the running bundle, so that it outlives the switch and can be put back.
    // Both Activate calls belong together: without the second the host would go on in the chosen
    // language.
    const Resolved previous{m_current, m_satellite};
    Activate(*resolved);
    notice = HostString(IDS_RESTART_FOR_LANGUAGE);
    Activate(previous);
  } else {
    notice = HostString(IDS_RESTART_FOR_LANGUAGE);
  }
  // The application name is looked up after the switch back, hence in the running language. A
  // notice without "%1" passes unchanged.
  return ReplaceInsert(notice, HostString(IDS_APP_NAME));
}

LangId StoredLanguageId() {
  auto value = platform::SettingsStore::GetDword(platform::SettingsRoot::CurrentUser, kProfileKey,
                                                 kLanguageValue);
  // A value beyond 16 bits counts as no choice instead of being cut down: 66569 (0x10409) gives 0,
  // not 1033.
  return value && *value <= 0xFFFF ? static_cast<LangId>(*value) : 0;
}

bool StoreLanguageId(LangId id) {
  return platform::SettingsStore::SetDword(platform::SettingsRoot::CurrentUser, kProfileKey,
                                           kLanguageValue, id);
}

}  // namespace qrv::host

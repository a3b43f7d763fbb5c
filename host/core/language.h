// LanguageSupport: chooses the host's language bundle at start-up, lists the
// installed bundles for the Language menu and stores the user's choice as
// the profile value LanguageID, which takes effect at the next start.
//
// The program's own texts are English (1033). A bundle is found by the
// program's path without its extension + the language's three-letter
// abbreviation + ".lang"; a loaded bundle overrides the host string table.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/core/text/language_bundle.h"
#include "common/core/text/language_ids.h"

namespace qrv::host {

enum LanguageCommandId : int {
  ID_LANGUAGE_FIRST = 0x6F00,
  ID_LANGUAGE_LAST = 0x6FFF,
  IDS_RESTART_FOR_LANGUAGE = 500,
};

// Where the user's and the system's languages come from; tests replace it.
struct LanguageEnvironment {
  std::function<std::string(const std::string& name)> variable;  // "" when unset
  std::vector<std::string> systemLocaleFiles;  // files with a LANG= line

  static LanguageEnvironment System();
};

struct LanguageMenuItem {
  int commandId = 0;
  std::string label;
  bool checked = false;
};

class LanguageSupport {
 public:
  explicit LanguageSupport(std::string programPath,
                           LanguageEnvironment environment = LanguageEnvironment::System());
  ~LanguageSupport();
  LanguageSupport(const LanguageSupport&) = delete;
  LanguageSupport& operator=(const LanguageSupport&) = delete;

  // Start-up: the stored LanguageID, then the user's and the system's
  // languages, then the program's own; the first whose bundle (or one of
  // its fall-backs) loads wins.
  void LoadBestLanguage();
  bool TryLanguage();   // the current language and its fall-backs
  bool LoadLanguage();  // exactly the current language
  void UnloadSatellite();

  const std::vector<LangId>& FindAvailableLanguages();
  static std::string GetLanguageDisplayName(LangId id);
  LangId GetUserUILanguage() const;
  LangId GetSystemUILanguage() const;
  LangId GetUserDefaultLangID() const;
  LangId GetSystemDefaultLangID() const;

  // The Language submenu: one item per available language, the current one
  // marked.
  std::vector<LanguageMenuItem> UpdateLanguageMenu();
  // Stores the chosen language and returns the restart notice (string 500
  // in the chosen language when its bundle loads); nullopt for an id
  // outside the list.
  std::optional<std::string> OnLanguageCommand(int commandId);

  LangId ProgramLanguage() const { return kLangEnglishUS; }
  LangId CurrentLanguage() const { return m_current; }
  void SetCurrentLanguage(LangId id) { m_current = id; }
  const LanguageBundle* Satellite() const { return m_satellite.get(); }
  // The bundle path for a language; empty when the language has no abbreviation.
  std::string BundlePath(LangId id) const;

 private:
  // The bundle a language (with fall-backs) resolves to: the language that
  // loaded and its bundle (null for the program's own texts).
  struct Resolved {
    LangId language = 0;
    std::shared_ptr<const LanguageBundle> bundle;
  };
  std::optional<Resolved> Resolve(LangId id) const;
  std::optional<Resolved> ResolveExactly(LangId id) const;
  void Activate(const Resolved& resolved);
  LangId LocaleFromVariables(std::initializer_list<const char*> names) const;
  LangId SystemLocale() const;

  std::string m_programPath;
  LanguageEnvironment m_environment;
  std::vector<LangId> m_available;
  LangId m_current = 0;
  std::shared_ptr<const LanguageBundle> m_satellite;
};

// Reads the profile value LanguageID (0 when unset).
LangId StoredLanguageId();
bool StoreLanguageId(LangId id);

}  // namespace qrv::host

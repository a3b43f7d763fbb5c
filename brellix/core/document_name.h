// The file an open project belongs to and the title its window's tab and
// its close question show. A project read from or saved to a file goes by
// the file's name, so two projects that carry the same project name stay
// apart; one never saved goes by the name it was made with, which holds
// the running number of new projects ("BLX Project0", "BLX Project1").
// A project taken from a controller tool's exchange folder has no project
// file of its own: it goes by its project name and File Save writes the
// folder's exchange file, until Save As gives it a project file.
// The title lives only here: nothing of it is written into the file.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace blx {

class DocumentName {
 public:
  // A new project, known by the name it was made with until it is saved.
  explicit DocumentName(std::string madeAs = {}) : m_madeAs(std::move(madeAs)) {}
  // A project read from the file at path.
  static DocumentName Opened(const std::string& path);
  // A project read from the exchange file at exchangeFile, by its project name.
  static DocumentName Exchange(const std::string& exchangeFile, std::string projectName);

  const std::string& Path() const { return m_path; }
  bool HasFile() const { return !m_path.empty(); }
  // The exchange file File Save writes ("" when it writes a project file).
  std::string ExchangeFile() const { return m_path.empty() ? m_exchange : std::string(); }
  // The file's name with its extension ("Line 4.blx"); without a file, the
  // name the project was made with (or the exchange file's project name).
  std::string Title() const;
  // What Save As proposes: the project's own file (its name in its folder),
  // or for a project without one the name given with ".blx" after it (in
  // the exchange file's folder for a project taken from one).
  std::string SaveProposal(const std::string& nameWithoutFile) const;

  // File Save, and File Save As with askName or for a project without a
  // file: choose names the file (empty: the chooser was cancelled), write
  // writes it. File Save of a project with an exchange file and no project
  // file runs writeExchange instead and asks for nothing. Only a write that
  // worked makes the file the project's; a cancelled or failed one leaves
  // path and title as they were, so the next File Save goes to the file the
  // project had (or asks again).
  bool Save(bool askName, const std::function<std::string()>& choose,
            const std::function<bool(const std::string& path)>& write,
            const std::function<bool()>& writeExchange = {});

 private:
  std::string m_madeAs;
  std::string m_path;
  std::string m_exchange;
};

}  // namespace blx

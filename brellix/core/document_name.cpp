/*
 * Works out a project's title, its proposed file name and the target of a save from three strings:
 * project path, exchange path and made name. A path that is set wins over the other two
 * everywhere, so the first successful save to a project file switches them all at once.
 */
#include "brellix/core/document_name.h"

#include "platform/file_util.h"

namespace blx {

DocumentName DocumentName::Opened(const std::string& path) {
  DocumentName name;
  name.m_path = path;
  return name;
}

DocumentName DocumentName::Exchange(const std::string& exchangeFile, std::string projectName) {
  DocumentName name(std::move(projectName));
  name.m_exchange = exchangeFile;
  return name;
}

std::string DocumentName::Title() const { return m_path.empty() ? m_madeAs : platform::BaseName(m_path); }

std::string DocumentName::SaveProposal(const std::string& nameWithoutFile) const {
  if (!m_path.empty()) return m_path;
  const std::string file = nameWithoutFile + ".blx";
  return m_exchange.empty() ? file : platform::JoinPath(platform::DirName(m_exchange), file);
}

bool DocumentName::Save(bool askName, const std::function<std::string()>& choose,
                        const std::function<bool(const std::string& path)>& write,
                        const std::function<bool()>& writeExchange) {
  // Without a writeExchange callback this counts as a failed save.
  if (!askName && !ExchangeFile().empty()) return writeExchange && writeExchange();
  std::string target = m_path;
  if (askName || target.empty()) target = choose ? choose() : std::string();
  if (target.empty() || !write || !write(target)) return false;
  m_path = target;
  return true;
}

}  // namespace blx

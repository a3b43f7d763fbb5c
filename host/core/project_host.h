// What saving and loading a project needs from the running host: its open
// documents, the open-module list, the module table and the way to open a
// module. The application implements it; tests fake it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/core/module_registry.h"

namespace qrv::host {

class ProjectHost {
 public:
  virtual ~ProjectHost() = default;

  // Titles of every open document, the last document of the last template
  // first (the order in which module commands are sent).
  virtual std::vector<std::string> OpenDocumentTitles() = 0;
  // Sends a module command to the document at that index of the latest
  // OpenDocumentTitles() answer.
  virtual void SendModuleCommand(std::size_t documentIndex, int command) = 0;

  virtual const OpenModuleList& OpenModules() = 0;
  virtual void ClearOpenModules() = 0;
  virtual std::string ModuleNameByCode(const std::string& code) = 0;
  virtual bool OpenModuleByCode(const std::string& code) = 0;

  // Closes every document without asking, empties the device tree and the
  // output window and repaints: the clean slate a project loads into.
  virtual void CloseAllDocuments() = 0;
};

}  // namespace qrv::host

// Saving the open module documents into a project file and opening them
// again from one. Module states cross through the process-wide serialize
// buffer: 10902 asks a document to store its state there, 10901 to take it.
#pragma once

#include <string>
#include <vector>

#include "host/core/project_file.h"
#include "host/core/project_host.h"

namespace qrv::host {

struct ProjectCollection {
  std::vector<ProjectItem> items;
};

// Asks every open module document for its state, in the order of
// OpenDocumentTitles(). Documents that are not in the open-module list
// (the host's own) are not asked; every other one is an item, with no
// bytes when it stored none.
ProjectCollection CollectProjectItems(ProjectHost& host);

struct ProjectSaveResult {
  bool saved = false;
  std::string error;  // why the file could not be written (WriteFailureReason)
};

// Collects the states and writes the file through a temporary file and a
// rename, so a failed save leaves the previous file as it was.
ProjectSaveResult SaveProjectFile(ProjectHost& host, const std::string& path);

enum class ProjectLoadStatus { Loaded, CannotRead, Invalid };

struct ProjectLoadResult {
  ProjectLoadStatus status = ProjectLoadStatus::Loaded;
  std::string error;             // with CannotRead
  std::size_t itemsLoaded = 0;   // items opened
};

// A project read and checked as a whole, its items included: every code is
// in the module table under the stored title. Nothing is opened.
struct ProjectReadResult {
  ProjectLoadStatus status = ProjectLoadStatus::Loaded;
  std::string error;  // with CannotRead
  std::vector<ProjectItem> items;
  bool Ok() const { return status == ProjectLoadStatus::Loaded; }
};
ProjectReadResult ReadProjectFile(ProjectHost& host, const std::string& path);

// Empties the open-module list, then per item puts the state into the
// serialize buffer, opens the module and sends 10901 to the documents of
// that title. The items come from ReadProjectFile.
std::size_t OpenProjectItems(ProjectHost& host, const std::vector<ProjectItem>& items);

// ReadProjectFile, then OpenProjectItems. A file that is refused, at any
// item, opens nothing and leaves the open-module list as it was.
ProjectLoadResult LoadProjectFile(ProjectHost& host, const std::string& path);

}  // namespace qrv::host

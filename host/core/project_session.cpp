#include "host/core/project_session.h"

#include <algorithm>
#include <array>

#include "comm/ravlink.h"
#include "common/core/app/host_services.h"
#include "common/core/text/write_failure.h"
#include "host/core/module_table.h"
#include "platform/file_util.h"

namespace qrv::host {
namespace {

const OpenModule* FindOpenModule(const OpenModuleList& open, const std::string& title) {
  const std::string library = LibraryForModuleTitle(title);
  const auto& modules = open.Modules();
  auto it = std::find_if(modules.begin(), modules.end(),
                         [&](const OpenModule& m) { return m.library == library; });
  return it == modules.end() ? nullptr : &*it;
}

}  // namespace

ProjectCollection CollectProjectItems(ProjectHost& host) {
  CRavlink link;
  ProjectCollection out;
  std::array<unsigned char, kMaxModuleStateSize> buffer{};
  const std::vector<std::string> titles = host.OpenDocumentTitles();
  for (std::size_t i = 0; i < titles.size(); ++i) {
    const OpenModule* module = FindOpenModule(host.OpenModules(), titles[i]);
    if (!module) continue;  // the host's own document keeps no state
    // Emptied first, so a document that stores nothing cannot hand on the
    // state of the document asked before it.
    link.SetSerializeData(nullptr, 0);
    host.SendModuleCommand(i, ID_MODULE_STORE_STATE);
    // A document that left the buffer empty is written with no bytes and
    // reopened with an empty 10901. (A state too large for the buffer was
    // refused there, and its module said so.)
    const int got = link.GetSerializeData(buffer.data());
    const std::size_t n = got > 0 ? std::min(static_cast<std::size_t>(got), buffer.size()) : 0;
    out.items.push_back({module->code, titles[i],
                         std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + n)});
  }
  link.SetSerializeData(nullptr, 0);
  return out;
}

ProjectSaveResult SaveProjectFile(ProjectHost& host, const std::string& path) {
  ProjectCollection collected = CollectProjectItems(host);
  ProjectSaveResult result;
  const std::vector<std::uint8_t> bytes = EncodeProject(collected.items);
  WriteFailures writes;
  result.saved = writes.Run(path, [&] { return platform::WriteFileAtomic(path, bytes); });
  result.error = writes.Reason();
  return result;
}

ProjectReadResult ReadProjectFile(ProjectHost& host, const std::string& path) {
  ProjectReadResult result;
  std::string error;
  auto bytes = platform::ReadFileBytes(path, &error);
  if (!bytes) {
    result.status = ProjectLoadStatus::CannotRead;
    result.error = error;
    return result;
  }
  ProjectDecodeResult decoded = DecodeProject(bytes->data(), bytes->size());
  if (!decoded.Ok()) {
    result.status = ProjectLoadStatus::Invalid;
    return result;
  }
  // Every item is checked before the first opens: a project that is
  // refused half way would leave some of its modules open and others not.
  for (const ProjectItem& item : decoded.items) {
    const std::string name = host.ModuleNameByCode(item.code);
    if (name.empty() || name != item.title) {
      result.status = ProjectLoadStatus::Invalid;
      return result;
    }
  }
  result.items = std::move(decoded.items);
  return result;
}

std::size_t OpenProjectItems(ProjectHost& host, const std::vector<ProjectItem>& items) {
  host.ClearOpenModules();
  CRavlink link;
  std::size_t opened = 0;
  for (const ProjectItem& item : items) {
    link.SetSerializeData(item.state.data(), static_cast<int>(item.state.size()));
    host.OpenModuleByCode(item.code);
    const std::vector<std::string> titles = host.OpenDocumentTitles();
    for (std::size_t i = 0; i < titles.size(); ++i) {
      if (titles[i] == item.title) host.SendModuleCommand(i, ID_MODULE_LOAD_STATE);
    }
    ++opened;
  }
  link.SetSerializeData(nullptr, 0);
  return opened;
}

ProjectLoadResult LoadProjectFile(ProjectHost& host, const std::string& path) {
  ProjectReadResult read = ReadProjectFile(host, path);
  ProjectLoadResult result;
  result.status = read.status;
  result.error = read.error;
  if (read.Ok()) result.itemsLoaded = OpenProjectItems(host, read.items);
  return result;
}

}  // namespace qrv::host

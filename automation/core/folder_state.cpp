/*
 * Holds a folder tree in memory and later brings the tree on disk back to it. The constructor and
 * Restore both go over the disk through ForEachEntry, so a path left out of the record is not
 * mistaken later for one that a run made. The generic path relative to the root is the key that
 * joins the two passes.
 */
#include "automation/core/folder_state.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <system_error>

namespace qrv::explore {
namespace fs = std::filesystem;
namespace {

// Above this a file is the program's own (its copy, a module library),
// which no run writes.
constexpr std::uintmax_t kLargestData = 4u << 20;

std::string Content(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

FolderState::FolderState(std::string root, std::vector<std::string> leftOut)
    : m_root(std::move(root)), m_leftOut(std::move(leftOut)) {
  ForEachEntry([this](const fs::directory_entry& entry, const std::string& relative) {
    if (entry.is_directory()) {
      m_folders.push_back(relative);
    } else if (entry.is_regular_file()) {
      File file;
      file.size = entry.file_size();
      file.large = file.size > kLargestData;
      // The content of a large file stays empty, but its entry still keeps Restore from removing
      // the file as a new one.
      if (!file.large) file.content = Content(entry.path());
      file.perms = entry.status().permissions();
      m_files[relative] = std::move(file);
    }
  });
}

void FolderState::ForEachEntry(const std::function<void(const fs::directory_entry&, const std::string&)>& visit) const {
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(m_root, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    const std::string relative = fs::relative(it->path(), m_root).generic_string();
    if (LeftOut(relative)) {
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    visit(*it, relative);
  }
}

bool FolderState::LeftOut(const std::string& relative) const {
  // This compares characters, not path parts: a prefix "out" leaves out "output.txt" as well as
  // "out/a".
  return std::any_of(m_leftOut.begin(), m_leftOut.end(),
                     [&relative](const std::string& prefix) { return relative.rfind(prefix, 0) == 0; });
}

void FolderState::Restore() const {
  std::error_code error;
  std::vector<fs::path> madeFolders;
  ForEachEntry([&](const fs::directory_entry& entry, const std::string& relative) {
    if (entry.is_directory()) {
      // Made folders are only collected here, since removing one now would take away the tree the
      // iterator is about to enter.
      if (std::find(m_folders.begin(), m_folders.end(), relative) == m_folders.end()) madeFolders.push_back(entry.path());
    } else if (entry.is_regular_file() && m_files.count(relative) == 0) {
      fs::remove(entry.path(), error);
    }
  });
  // Deepest first: a made folder holds only what runs made.
  std::sort(madeFolders.rbegin(), madeFolders.rend());
  for (const fs::path& folder : madeFolders) fs::remove_all(folder, error);
  // Folders come back before files, because opening an output file does not create its missing
  // parent folders.
  for (const std::string& folder : m_folders) fs::create_directories(fs::path(m_root) / folder, error);
  for (const auto& [relative, file] : m_files) {
    const fs::path path = fs::path(m_root) / relative;
    if (file.large) continue;
    std::error_code sizeError;
    // Comparing the sizes first spares reading a file whose length already tells that it changed.
    if (fs::is_regular_file(path) && fs::file_size(path, sizeError) == file.size && Content(path) == file.content)
      continue;
    // With the old entry gone the write makes a new file, instead of going through a link left at
    // the path.
    fs::remove(path, error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(file.content.data(), static_cast<std::streamsize>(file.content.size()));
    out.close();
    fs::permissions(path, file.perms, fs::perm_options::replace, error);
  }
}

}  // namespace qrv::explore

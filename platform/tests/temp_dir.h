// A temporary folder for one test, removed with everything in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/file_util.h"

class TempDir {
 public:
  TempDir() {
    // mkdtemp writes the folder's real name over the six X, so the template has to be a writable
    // string of our own.
    std::string tmpl = (std::filesystem::temp_directory_path() / "qrvtestXXXXXX").string();
    m_path = ::mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code form does not throw for a folder that cannot be removed, which in a
    // destructor would end the whole test run.
    std::filesystem::remove_all(m_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return m_path; }
  std::string File(const std::string& name) const { return platform::JoinPath(m_path, name); }

 private:
  std::string m_path;
};

inline std::string ReadText(const std::string& path) {
  auto bytes = platform::ReadFileBytes(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

inline void WriteText(const std::string& path, const std::string& text) {
  platform::WriteFileAtomic(path, text.data(), text.size());
}

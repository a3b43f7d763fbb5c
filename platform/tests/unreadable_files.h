// Paths that a careless reader hangs or drowns on, for the tests of every
// reader of a user's file: a named pipe nobody writes, a link to a device
// that never ends, and a regular file that never ends either (the kernel's
// page map: its size reads 0, its content goes on for gigabytes).
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/file_util.h"
#include "platform/tests/time_bound.h"

struct UnreadableFile {
  const char* kind;
  std::string path;
  const char* why;  // what the refusal says
};

// Made in folder, named <stem>-<kind><extension>.
inline std::vector<UnreadableFile> MakeUnreadableFiles(const std::string& folder, const std::string& stem,
                                                       const std::string& extension) {
  const auto name = [&](const char* kind) { return platform::JoinPath(folder, stem + "-" + kind + extension); };
  std::vector<UnreadableFile> files = {
      {"pipe", name("pipe"), "it is a named pipe, not a file"},
      {"device", name("device"), "it is a device, not a file"},
      {"endless", name("endless"), "it is larger than a file of this kind can be"},
  };
  ::mkfifo(files[0].path.c_str(), 0600);
  ::symlink("/dev/zero", files[1].path.c_str());
  ::symlink("/proc/self/pagemap", files[2].path.c_str());
  return files;
}

// How long a refusal may take: a second (more in the sanitizer build).
inline constexpr std::chrono::milliseconds kRefusalBound = qrvtest::TimeBound(std::chrono::seconds(1));

// Runs read and returns how long it took.
template <typename Read>
std::chrono::milliseconds TimeRead(Read read) {
  const auto start = std::chrono::steady_clock::now();
  read();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

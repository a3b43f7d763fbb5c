#include "common/core/text/write_failure.h"

#include <cerrno>
#include <cstring>

#include "platform/file_util.h"

namespace qrv {

std::string WriteFailureText(const std::string& path, const std::string& reason) {
  return "Could not write \"" + path + "\": " + reason + ".";
}

std::string WriteFailureReason(const std::string& path, int err, const std::string& writerText) {
  (void)path;
  // The writer's own words for a refusal that errno cannot say (another
  // user's link, a read-only file, a named pipe at the name).
  if (!writerText.empty()) return writerText;
  // A folder on the way that cannot be made because a file has its name
  // fails mkdir with EEXIST, which would read as if all were well.
  if (err == EEXIST) return std::strerror(ENOTDIR);
  if (err != 0) return std::strerror(err);
  return "the file cannot be written there";
}

bool WriteFailures::Run(const std::string& path, const std::function<bool()>& write) {
  errno = 0;
  platform::ClearWriteRefusal();
  if (write()) return true;
  const int err = errno;
  Note(path, WriteFailureReason(path, err, platform::LastWriteRefusal()));
  return false;
}

void WriteFailures::Note(const std::string& path, const std::string& reason) {
  if (m_failed) return;
  m_failed = true;
  m_path = path;
  m_reason = reason;
}

}  // namespace qrv

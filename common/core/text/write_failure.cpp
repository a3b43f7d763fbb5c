#include "common/core/text/write_failure.h"

#include <cerrno>
#include <cstring>

#include "platform/file_util.h"

namespace qrv {

std::string WriteFailureText(const std::string& path, const std::string& reason) {
  return "Could not write \"" + path + "\": " + reason + ".";
}

std::string WriteFailureReason(const std::string& path, int err, const std::string& writerText) {
  // A folder on the way that cannot be made because a file has its name
  // fails mkdir with EEXIST, which would read as if all were well.
  if (err == EEXIST) return std::strerror(ENOTDIR);
  // The shared-folder rule refuses another user's link with EPERM: its own
  // words say why.
  if (err == EPERM) {
    std::string refusal;
    if (!platform::WriteTarget(path, &refusal) && !refusal.empty()) return refusal;
  }
  if (err != 0) return std::strerror(err);
  if (!writerText.empty()) return writerText;
  return "the file cannot be written there";
}

bool WriteFailures::Run(const std::string& path, const std::function<bool()>& write) {
  errno = 0;
  if (write()) return true;
  Note(path, WriteFailureReason(path, errno));
  return false;
}

void WriteFailures::Note(const std::string& path, const std::string& reason) {
  if (m_failed) return;
  m_failed = true;
  m_path = path;
  m_reason = reason;
}

}  // namespace qrv

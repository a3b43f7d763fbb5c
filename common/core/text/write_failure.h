// What the programs tell the user about a file they could not write: one
// sentence, said alike everywhere (Brellix, blxcli, Quorvin, the modules),
// and the cause found for it.
#pragma once

#include <functional>
#include <string>

namespace qrv {

// Could not write "<path>": <reason>.
std::string WriteFailureText(const std::string& path, const std::string& reason);

// The cause of a failed write of path: the writer's own words for a
// refusal (platform::LastWriteRefusal after the failed call: a link, a
// read-only file, no file at the name) when it has them; else the text of
// err (errno after the failed call); else a plain cause. Nothing is looked
// up again: a path changed since cannot change the cause.
std::string WriteFailureReason(const std::string& path, int err, const std::string& writerText = {});

// A series of writes that reports once: the keys of an INI file, or the
// files of one command. Run does each write with errno cleared first, so
// that a cause left from an earlier call is not taken for this one, and
// keeps the first failure.
class WriteFailures {
 public:
  // False when write() failed.
  bool Run(const std::string& path, const std::function<bool()>& write);
  // A failure found without Run (a folder that cannot be made, say).
  void Note(const std::string& path, const std::string& reason);

  bool Any() const { return m_failed; }
  const std::string& Path() const { return m_path; }
  const std::string& Reason() const { return m_reason; }

 private:
  bool m_failed = false;
  std::string m_path;
  std::string m_reason;
};

}  // namespace qrv

/*
 * Writes a whole file and reports a failure to the notifier before returning false.
 */
#include "brellix/core/whole_file_write.h"

#include "common/core/text/write_failure.h"
#include "platform/file_util.h"

namespace blx {

bool WriteWholeFile(Notifier& notifier, const std::string& path, const std::vector<std::uint8_t>& bytes,
                    bool makeFolder) {
  qrv::WriteFailures writes;
  const bool written = writes.Run(path, [&] {
    // A folder that cannot be made ends the attempt here, and counts as a failed write.
    return (!makeFolder || platform::MakeDirectories(platform::DirName(path))) && platform::WriteFileAtomic(path, bytes);
  });
  if (!written) notifier.WriteFailed(writes.Path(), writes.Reason());
  return written;
}

}  // namespace blx

// Where the communication libraries tell why a link failed (a missing
// device, a permission problem, a refused connection). Exported from
// libRavlink.so; Zentlink and Halvo report through the same sink.
#pragma once

#include <string>

#if defined(__GNUC__)
#define RAVLINK_API __attribute__((visibility("default")))
#endif

namespace comm {

using LogSink = void (*)(const std::string& line);

// nullptr restores the default, which writes to standard error.
RAVLINK_API void SetLogSink(LogSink sink);
RAVLINK_API void Log(const std::string& line);

}  // namespace comm

/*
 * Passes each log line to the installed sink, or to stderr with a prefix while none is set.
 */
#include "comm/comm_log.h"

#include <atomic>
#include <cstdio>

namespace comm {
namespace {
std::atomic<LogSink> g_sink{nullptr};
}

void SetLogSink(LogSink sink) { g_sink = sink; }

void Log(const std::string& line) {
  if (LogSink sink = g_sink.load()) {
    sink(line);
  } else {
    std::fprintf(stderr, "comm: %s\n", line.c_str());
  }
}

}  // namespace comm

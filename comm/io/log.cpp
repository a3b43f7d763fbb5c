/*
 * Passes log lines to the installed function, or to stderr while none is set.
 */
#include "comm/io/log.h"

#include <atomic>
#include <cstdio>

namespace comm::io {
namespace {
std::atomic<LogFunction> g_function{nullptr};
}

void SetLogFunction(LogFunction function) { g_function = function; }

void Log(const std::string& line) {
  // Loaded once, so the pointer tested is the pointer called.
  if (LogFunction f = g_function.load()) {
    f(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

}  // namespace comm::io

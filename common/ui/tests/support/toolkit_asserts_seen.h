// The program tests run Quorvin and Brellix as processes: a toolkit
// assertion in them (written to stderr as a line starting "assert ", see
// common/ui/toolkit_asserts.h) fails the running test, as a box a user
// would have met.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace qrv::test {

// The assertion lines of a program's stderr, one per line.
inline std::string ToolkitAssertLines(const std::string& errors) {
  std::string lines;
  for (std::size_t at = 0; at < errors.size();) {
    std::size_t end = errors.find('\n', at);
    if (end == std::string::npos) end = errors.size();
    if (errors.compare(at, 7, "assert ") == 0) lines += errors.substr(at, end - at) + "\n";
    at = end + 1;
  }
  return lines;
}

inline void ExpectNoToolkitAssert(const std::string& errors) {
  EXPECT_EQ(ToolkitAssertLines(errors), "") << "toolkit assertion in the program:\n" << errors;
}

}  // namespace qrv::test

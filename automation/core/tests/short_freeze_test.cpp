/*
 * Checks that PeerOrFileWait names the system call a thread is blocked in, or gives nothing when
 * that is no wait on a peer or a file.
 */
#include "automation/core/short_freeze.h"

#include <gtest/gtest.h>

namespace qrv::explore {
namespace {

TEST(ExploreShortFreeze, TheWaitsOnAPeerOrAFileAreNamed) {
  struct Case {
    const char* line;  // as /proc/<pid>/task/<tid>/syscall has it
    const char* wait;  // nullptr: none
  };
  // The first field is the x86-64 system call number, such as 7 for poll. A running thread has no
  // number, and -1 means blocked outside a system call.
  const Case cases[] = {
      {"7 0x7ffd1 0x1 0x7d0 0x0 0x0 0x0 0x7ffd0 0x7f12", "poll"},
      {"45 0x5 0x7ffd 0x200 0x0 0x0 0x0 0x7ffd0 0x7f12", "recvfrom"},
      {"230 0x1 0x0 0x7ffd 0x0 0x0 0x0 0x7ffd0 0x7f12", "clock_nanosleep"},
      {"0 0x3 0x7ffd 0x1000 0x0 0x0 0x0 0x7ffd0 0x7f12", "read"},
      {"202 0x7f 0x80 0x0 0x0 0x0 0x0 0x7ffd0 0x7f12", nullptr},  // futex: a lock, no peer
      {"running", nullptr},
      {"-1 0x7ffd0 0x7f12", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const auto wait = PeerOrFileWait(c.line);
    if (c.wait) {
      // Comparing with an optional makes a missing name fail the check instead of being
      // dereferenced.
      EXPECT_EQ(wait, std::optional<std::string>(c.wait)) << c.line;
    }
    else EXPECT_FALSE(wait) << c.line;
  }
}

}  // namespace
}  // namespace qrv::explore

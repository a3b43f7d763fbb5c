// The search's UDP port: 20006 unless QRV_CONFIG_PORT gives a whole number
// from 1 to 65535, the rule of every other reader of the variable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/core/search_library_transport.h"

namespace qrv::host {
namespace {

TEST(SearchUdpPort, TakesOnlyAWholePortNumber) {
  const struct {
    const char* value;  // nullptr: unset
    int expected;
  } cases[] = {
      {nullptr, 20006}, {"", 20006},      {"20007", 20007}, {"20007x", 20006},
      {"1", 1},         {"65535", 65535}, {"0", 20006},     {"65536", 20006},
      {"-5", 20006},    {"port", 20006},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    if (c.value) setenv("QRV_CONFIG_PORT", c.value, 1);
    else unsetenv("QRV_CONFIG_PORT");
    EXPECT_EQ(SearchUdpPort(), c.expected);
  }
  unsetenv("QRV_CONFIG_PORT");
}

}  // namespace
}  // namespace qrv::host

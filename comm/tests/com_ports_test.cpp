// The serial port list that both programs' settings dialogs show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "comm/com_ports.h"
#include "support/test_env.h"

namespace {

// COM200 leads to a live pseudo-terminal and COM201 to a path that does not exist, so just the
// first may be listed.
TEST(ComPorts, ListsMappedPortsThatExist) {
  commtest::PtyPair pty;
  setenv("QRV_COM200", pty.SlavePath().c_str(), 1);
  setenv("QRV_COM201", "/nonexistent/ttyUSB9", 1);
  const auto ports = comm::ListComPorts();
  EXPECT_NE(std::find(ports.begin(), ports.end(), "COM200"), ports.end());
  // Compares the prefix, so COM201 with text after it is caught too.
  EXPECT_TRUE(std::none_of(ports.begin(), ports.end(), [](const std::string& p) { return p.rfind("COM201", 0) == 0; }));
  unsetenv("QRV_COM200");
  unsetenv("QRV_COM201");
}

}  // namespace

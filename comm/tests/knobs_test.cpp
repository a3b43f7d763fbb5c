// The environment variables of the communication code: each wait and port
// falls back to its default when unset, not a number, or out of range.
#include "comm/io/knobs.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "comm/io/modbus_master.h"
#include "comm/io/receive_burst.h"
#include "comm/io/sockets.h"

namespace {

using namespace comm::io;

// One setting and the value it must give. read takes no arguments, so a function that needs one is
// wrapped, as ConfigPort does.
struct Case {
  const char* variable;
  const char* value;  // nullptr: unset
  int (*read)();
  int expected;
};

int ConfigPort() { return MapWellKnownPort(20006); }
int ModbusPort() { return MapWellKnownPort(502); }

// The ranges differ by variable: 0 is a valid serial wait but makes the Modbus time-out fall back
// to 1000. Trailing text differs too: 40ms counts as 40 for a wait, while 40001x is refused as a
// port and gives 20006.
TEST(Knobs, EachVariableTakesItsRangeAndFallsBackOutsideIt) {
  const Case cases[] = {
      {"QRV_SERIAL_WAIT_MS", nullptr, SerialFirstWaitMs, 1000},
      {"QRV_SERIAL_WAIT_MS", "0", SerialFirstWaitMs, 0},
      {"QRV_SERIAL_WAIT_MS", "250", SerialFirstWaitMs, 250},
      {"QRV_SERIAL_WAIT_MS", "600000", SerialFirstWaitMs, 1000},
      {"QRV_SERIAL_WAIT_MS", "-1", SerialFirstWaitMs, 1000},
      {"QRV_MODBUS_TIMEOUT_MS", nullptr, ModbusReplyTimeoutMs, 1000},
      {"QRV_MODBUS_TIMEOUT_MS", "0", ModbusReplyTimeoutMs, 1000},
      {"QRV_MODBUS_TIMEOUT_MS", "40ms", ModbusReplyTimeoutMs, 40},
      {"QRV_MODBUS_TIMEOUT_MS", "599999", ModbusReplyTimeoutMs, 599999},
      {"QRV_TCP_CONNECT_TIMEOUT_MS", nullptr, TcpConnectTimeoutMs, 3000},
      {"QRV_TCP_CONNECT_TIMEOUT_MS", "", TcpConnectTimeoutMs, 3000},
      {"QRV_TCP_CONNECT_TIMEOUT_MS", "15", TcpConnectTimeoutMs, 15},
      {"QRV_CONFIG_PORT", nullptr, ConfigPort, 20006},
      {"QRV_CONFIG_PORT", "40001", ConfigPort, 40001},
      {"QRV_CONFIG_PORT", "40001x", ConfigPort, 20006},
      {"QRV_MODBUS_TCP_PORT", "65535", ModbusPort, 65535},
      {"QRV_MODBUS_TCP_PORT", "65536", ModbusPort, 502},
      {"QRV_MODBUS_TCP_PORT", "0", ModbusPort, 502},
  };
  for (const Case& c : cases) {
    // A null value is shown as (unset), since appending a null pointer to a string is undefined.
    SCOPED_TRACE(std::string(c.variable) + "=" + (c.value ? c.value : "(unset)"));
    if (c.value) setenv(c.variable, c.value, 1);
    else unsetenv(c.variable);
    EXPECT_EQ(c.read(), c.expected);
    // Cleared after each row so that no value leaks into a later row or test.
    unsetenv(c.variable);
  }
  // Ports other than the two well-known ones pass unchanged.
  setenv("QRV_MODBUS_TCP_PORT", "1502", 1);
  // The variable is set to show that it moves port 502 alone and leaves its neighbour as it is.
  EXPECT_EQ(MapWellKnownPort(503), 503);
  unsetenv("QRV_MODBUS_TCP_PORT");
}

// An unset variable gives 2000 here, and 0 is taken as a real value, not as a reason to fall back.
TEST(Knobs, ManagerWaitHasItsOwnDefault) {
  unsetenv("QRV_MANAGER_REPLY_MS");
  EXPECT_EQ(KnobValue(kManagerReplyMs), 2000);
  setenv("QRV_MANAGER_REPLY_MS", "0", 1);
  EXPECT_EQ(KnobValue(kManagerReplyMs), 0);
  unsetenv("QRV_MANAGER_REPLY_MS");
}

}  // namespace

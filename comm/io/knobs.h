// Every environment variable the communication code reads, in one place.
// Tests set them to shorten waits and to point the programs at their
// simulators; an unset variable, or one that is not a number in its range,
// leaves the default.
//
//   variable                    meaning                                          default
//   QRV_SERIAL_WAIT_MS          wait for the first byte of a serial reply         1000 ms (0..599999)
//   QRV_MODBUS_TIMEOUT_MS       wait for a Modbus reply                           1000 ms (1..599999)
//   QRV_TCP_CONNECT_TIMEOUT_MS  wait for a TCP connection                         3000 ms (1..599999)
//   QRV_MANAGER_REPLY_MS        wait for a frame relayed by the manager           2000 ms (0..599999)
//   QRV_CONFIG_PORT             port used where the programs name 20006           20006 (1..65535)
//   QRV_MODBUS_TCP_PORT         port used where the programs name 502             502 (1..65535)
//   QRV_MANAGER_SOCKET          the manager's socket path                         see manager_query.h
//   QRV_COM<n>                  the device behind COM<n>                          see com_map.h
#pragma once

#include <string>

namespace comm::io {

struct NumberKnob {
  const char* name;
  int fallback;
  int min;
  int max;
  // Ports take only a whole number; waits take the number a text starts with.
  bool wholeText;
};

inline constexpr NumberKnob kSerialWaitMs{"QRV_SERIAL_WAIT_MS", 1000, 0, 599999, false};
inline constexpr NumberKnob kModbusTimeoutMs{"QRV_MODBUS_TIMEOUT_MS", 1000, 1, 599999, false};
inline constexpr NumberKnob kTcpConnectTimeoutMs{"QRV_TCP_CONNECT_TIMEOUT_MS", 3000, 1, 599999, false};
inline constexpr NumberKnob kManagerReplyMs{"QRV_MANAGER_REPLY_MS", 2000, 0, 599999, false};
inline constexpr NumberKnob kConfigPort{"QRV_CONFIG_PORT", 20006, 1, 65535, true};
inline constexpr NumberKnob kModbusTcpPort{"QRV_MODBUS_TCP_PORT", 502, 1, 65535, true};

inline constexpr const char* kManagerSocketVariable = "QRV_MANAGER_SOCKET";
inline constexpr const char* kComPortVariablePrefix = "QRV_COM";

// The knob's value now (read at each call: tests set it per case).
int KnobValue(const NumberKnob& knob);
// A text variable's value, empty when unset.
std::string KnobText(const std::string& name);

}  // namespace comm::io

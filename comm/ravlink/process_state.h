// The state every CRavlink object of the process shares: link settings and
// the open links by handle. One lock guards it (the I/O monitor thread of a
// module shares a link with the UI thread).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "comm/io/manager_serial_frame.h"
#include "comm/io/manager_stream.h"
#include "comm/io/modbus_master.h"
#include "comm/io/serial_port.h"
#include "comm/ravlink.h"

namespace comm::ravlink {

struct Settings {
  int commType = 0;
  int serialNum = 1;
  int station = 0;
  int modbusMode = 1;
  int baudRate = 9600;
  int dataBits = 7;
  int parity = 2;
  int stopBits = 1;
  int talvexPort = 0;
  std::uint32_t remoteNet = 0xFFFFFFFFu;
  std::uint32_t hostNet = 0xFFFFFFFFu;
};

struct SerialEntry {
  std::unique_ptr<io::SerialPort> port;
  io::ModbusMaster modbus;
  RavlinkLineSettings lineSettings;
  // The manager-route frame last sent on the port, which its reply must answer.
  bool managerPending = false;
  io::ManagerSerialExpectation managerExpect;
};

// Where the manager-route frame last sent on a connection went: only a
// frame from there answers it.
struct ManagerTarget {
  std::uint32_t address = 0;  // host order
  std::uint16_t port = 0;
};

struct SocketEntry {
  std::unique_ptr<io::ByteLink> link;
  io::ModbusMaster modbus;
  io::ManagerStream manager;
  std::optional<ManagerTarget> managerTarget;
};

// The relay number the manager's port query answered and the socket that
// answered it: a TCP open of 127.0.0.1 with that number reaches the manager.
struct ManagerEndpoint {
  int number = -1;
  std::string socketPath;
};

struct ProcessState {
  std::recursive_mutex mutex;
  Settings settings;
  ManagerEndpoint manager;
  std::map<int, SerialEntry> serial;   // by COM port number
  std::map<int, SocketEntry> sockets;  // by connection number
};

ProcessState& State();

// The link behind a handle: linkType 0 a serial port, else a connection.
io::ByteLink* LinkOf(ProcessState& state, int linkType, int handle);
io::ModbusMaster* ModbusOf(ProcessState& state, int linkType, int handle);

}  // namespace comm::ravlink

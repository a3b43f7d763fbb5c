/*
 * Creates the one shared state on first use and finds a link or its Modbus master by handle. The
 * lookups take no lock and return pointers into the maps, so callers must hold state.mutex for as
 * long as they use the result.
 */
#include "comm/ravlink/process_state.h"

#include "comm/comm_log.h"
#include "comm/io/log.h"

namespace comm::ravlink {

ProcessState& State() {
  // Never destroyed: modules may still close links while the process exits.
  static ProcessState* state = [] {
    // Runs once, before any caller gets the state.
    io::SetLogFunction(&comm::Log);
    return new ProcessState();
  }();
  return *state;
}

io::ByteLink* LinkOf(ProcessState& state, int linkType, int handle) {
  if (linkType == 0) {
    auto it = state.serial.find(handle);
    return it == state.serial.end() ? nullptr : it->second.port.get();
  }
  auto it = state.sockets.find(handle);
  return it == state.sockets.end() ? nullptr : it->second.link.get();
}

io::ModbusMaster* ModbusOf(ProcessState& state, int linkType, int handle) {
  if (linkType == 0) {
    auto it = state.serial.find(handle);
    return it == state.serial.end() ? nullptr : &it->second.modbus;
  }
  auto it = state.sockets.find(handle);
  return it == state.sockets.end() ? nullptr : &it->second.modbus;
}

}  // namespace comm::ravlink

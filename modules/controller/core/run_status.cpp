#include "modules/controller/core/run_status.h"

#include <arpa/inet.h>

#include "modules/framework/core/protocol/deadline_wait.h"
#include "modules/framework/core/protocol/device_link.h"

namespace ctl {

namespace {

// Past the served wait for the connect, the last look that decides it.
constexpr int kLastLookMs = 1;

int OpenModbusTcpServing(RunStatusPort& port, std::uint32_t addrNetworkOrder, fw::ProgressSink& sink) {
  const int handle = port.OpenModbusTcp(addrNetworkOrder);
  if (handle < 0) return -1;
  const int connectMs = port.ConnectTimeoutMs();
  const bool decided =
      fw::SelectServing(connectMs, [&port, handle](int ms) { return port.ConnectSelect(handle, ms); }, sink) == 1;
  return port.FinishModbusTcp(handle, comm::io::ReplyWait::Ms(decided ? connectMs : kLastLookMs)) < 0 ? -1 : handle;
}

}  // namespace

RunStatus ReadPlcRunStatus(RunStatusPort& port, int linkType, std::uint32_t nodeIp, fw::ProgressSink& sink) {
  int handle = -1;
  if (linkType == fw::kLinkEthernet)
    handle = OpenModbusTcpServing(port, htonl(nodeIp), sink);
  else if (linkType == fw::kLinkSerial)
    handle = port.OpenHostSerial();
  if (handle < 0) return RunStatus::Unreadable;

  const int savedMode = port.GetModbusMode();
  if (linkType == fw::kLinkEthernet) port.SetModbusMode(kModbusRtuMode);
  const std::uint8_t request[4] = {static_cast<std::uint8_t>(kRunStatusInput >> 8),
                                   static_cast<std::uint8_t>(kRunStatusInput), 0x00, 0x01};
  std::uint8_t data[256] = {};
  int length = 0, function = 0, result = -1;
  if (port.Request(linkType, handle, 0, 2, request, 4) > 0) {
    if (linkType == fw::kLinkEthernet)
      fw::SelectServing(kRunStatusWaitMs, [&port, handle](int ms) { return port.ReadSelect(handle, ms); }, sink);
    result = port.Response(linkType, handle, &length, &function, data);
  }
  port.SetModbusMode(savedMode);
  port.Close(linkType, handle);

  // Only a checked answer of function 2 with its data byte says anything;
  // an exception, a time-out or a short answer leaves the state unknown.
  if (result < 1 || function != 2 || length < 1) return RunStatus::Unreadable;
  // The input's bit is the lowest of the first data byte (the controller's
  // own answer for a running state, 0x31, has it set as well).
  return (data[0] & 0x01) ? RunStatus::Running : RunStatus::Stopped;
}

}  // namespace ctl

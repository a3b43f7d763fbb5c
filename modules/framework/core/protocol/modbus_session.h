// The Modbus side link of a module document: the Modbus master library the
// pages poll through, opened to the current node (Modbus TCP to its address,
// Modbus RTU on the configured COM port), and reads whose replies are checked
// before a value is used. One session per document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "modules/framework/core/protocol/device_link.h"
#include "modules/framework/core/protocol/modbus_link.h"
#include "modules/framework/core/document/module_ui.h"
#include "modules/framework/core/protocol/module_profile.h"

namespace fw {

class NodeRecord;

struct ModbusServices {
  ModbusLink& link;
  // The communication library's remote address (network byte order), which
  // the Modbus TCP link borrows while it is open.
  std::function<void(std::uint32_t addrNetworkOrder)> setRemoteIPAddr;
  // Served while a reply is awaited (the document's); none: one wait.
  ProgressSink* progress = nullptr;
};

enum class ModbusRead {
  NotSent,       // the request did not go out
  NoValidReply,  // nothing came, or a reply that is not this request's answer
  Ok,
};

class ModbusSession {
 public:
  static constexpr int kSerialBaud = 19200;
  static constexpr int kModeRtu = 1;

  // cannotOpen: the module's own words for a link that does not open.
  ModbusSession(ModbusServices services, DeviceLink& device, ModuleUi& ui, ModuleMessage cannotOpen)
      : m_s(std::move(services)), m_device(device), m_ui(ui), m_cannotOpen(std::move(cannotOpen)) {}

  // Opens the link of the host's link type to node; cannotOpen shown when it
  // does not open.
  bool Open(const NodeRecord* node);
  bool Close();
  std::uint32_t SavedRemoteIPAddr() const { return m_savedRemote; }

  // Holding registers (function 3): count words into out, 2 bytes each,
  // high byte first. On Ethernet the reply is awaited up to replyWaitMs.
  // out changes only with a reply that answers the request: the same
  // function and exactly the bytes asked for.
  ModbusRead ReadRegisters(int station, std::uint16_t first, std::uint16_t count,
                           std::uint8_t* out, int replyWaitMs);
  // Coils (function 1) or discrete inputs (function 2): count bits packed
  // into (count + 7) / 8 bytes, first bit in bit 0.
  ModbusRead ReadBits(int station, int function, std::uint16_t first, std::uint16_t count,
                      std::uint8_t* out, int replyWaitMs);
  // Any function (vendor ones included) with the caller's data as given.
  // reply receives the data after the reply's byte count, and changes only
  // when the reply carries the request's function.
  ModbusRead Request(int station, int function, std::span<const std::uint8_t> data,
                     std::vector<std::uint8_t>& reply, int replyWaitMs);

 private:
  ModbusRead Read(int station, int function, std::uint16_t first, std::uint16_t count,
                  std::size_t replyBytes, std::uint8_t* out, int replyWaitMs);
  // ReadSelect's wait for a TCP reply, the windows served meanwhile.
  int AwaitReply(int replyWaitMs);

  ModbusServices m_s;
  DeviceLink& m_device;
  ModuleUi& m_ui;
  ModuleMessage m_cannotOpen;
  std::uint32_t m_savedRemote = 0xFFFFFFFF;
};

}  // namespace fw

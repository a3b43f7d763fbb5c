// The protocol's link through the Zentlink library the document bound by
// name, and that binding: 20 names, a fatal message and a non-zero exit
// when the library or a name is missing.
#pragma once

#include "comm/library_binding.h"
#include "comm/zentlink_api.h"
#include "modules/framework/core/protocol/device_link.h"
#include "modules/framework/core/document/module_ui.h"
#include "modules/framework/core/document/state_buffer.h"

namespace fw {

class ZentlinkDeviceLink : public DeviceLink {
 public:
  // The table must hold the module binding's 20 functions.
  explicit ZentlinkDeviceLink(const ZentlinkApi& api) : m_api(api) {}

  int GetCommType() override { return m_api.GetCommType(); }
  int GetCOMPortNum() override { return m_api.GetCOMPortNum(); }
  std::uint32_t GetRemoteIPAddr() override { return m_api.GetRemoteIPAddr(); }
  int OpenSerialEx(int port, int baud, int dataBits, char parity, int stopBits) override {
    return m_api.OpenSerialEx(port, baud, dataBits, parity, stopBits);
  }
  int OpenSocket(int protocol, std::uint32_t addr, int localPort, int remotePort,
                 int options) override {
    return m_api.OpenSocket(protocol, addr, localPort, remotePort, options);
  }
  int CloseSerial() override { return m_api.CloseSerial(); }
  int CloseSocket() override { return m_api.CloseSocket(); }
  int ReadSelect(int milliseconds) override { return m_api.ReadSelect(milliseconds); }
  int SendData(const std::uint8_t* data, int length) override {
    return m_api.SendData(data, length);
  }
  int RecvData(std::uint8_t* buffer, int capacity) override {
    return m_api.RecvData(buffer, capacity);
  }

 private:
  ZentlinkApi m_api;
};

// A document's own binding of Zentlink: the library is released with the link.
class BoundZentlinkLink : public ZentlinkDeviceLink {
 public:
  explicit BoundZentlinkLink(const ZentlinkApi& api) : ZentlinkDeviceLink(api), m_library(api.library) {}
  ~BoundZentlinkLink() override { comm::ReleaseLibrary(m_library); }
  BoundZentlinkLink(const BoundZentlinkLink&) = delete;
  BoundZentlinkLink& operator=(const BoundZentlinkLink&) = delete;

 private:
  void* m_library;
};

// Binds Zentlink for a module document (the framework's table of names, or
// another family's). On failure shows the fatal text in a message box and
// ends the process with a non-zero code.
ZentlinkApi BindZentlinkOrExit(ModuleUi& ui,
                               comm::ZentlinkBinding which = comm::ZentlinkBinding::Module);

// The serialize buffer of the communication library.
class RavlinkStateBuffer : public StateBuffer {
 public:
  std::vector<std::uint8_t> Get() override;
  bool Set(const std::uint8_t* data, std::size_t length) override;
};

}  // namespace fw

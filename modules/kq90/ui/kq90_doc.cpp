/*
 * Joins one bound Zentlink library to two interfaces, the framework's device link and the HostLink
 * that KQ-90's core receives, and builds the document's parts from it. HostLink calls go straight
 * to the library, except that reading a reply reshapes the result. MakeLink has to run before
 * MakeCore, since it sets the pointer that MakeCore dereferences.
 */
#include "modules/kq90/ui/kq90_doc.h"

#include <algorithm>

#include "comm/library_binding.h"
#include "modules/kq90/core/kq90_profile.h"

namespace kq90 {

// Zentlink as the framework's link and as KQ-90's settings and Modbus TCP.
class ZentlinkHostLink : public fw::BoundZentlinkLink, public HostLink {
 public:
  explicit ZentlinkHostLink(const ZentlinkApi& api) : fw::BoundZentlinkLink(api), m_zl(api) {}

  int GetCommType() override { return m_zl.GetCommType(); }
  int GetCOMPortNum() override { return m_zl.GetCOMPortNum(); }
  std::uint32_t GetRemoteIPAddr() override { return m_zl.GetRemoteIPAddr(); }
  void SetRemoteIPAddr(std::uint32_t addrNetworkOrder) override { m_zl.SetRemoteIPAddr(addrNetworkOrder); }
  int GetModbusMode() override { return m_zl.GetModbusMode(); }
  int GetCOMPortBaudrate() override { return m_zl.GetCOMPortBaudrate(); }
  void GetCOMPortParam(int* dataBits, int* parity, int* stopBits) override {
    m_zl.GetCOMPortParam(dataBits, parity, stopBits);
  }
  int GetCOMPortFormat() override { return m_zl.GetCOMPortFormat(); }
  int GetStationAddr() override { return m_zl.GetStationAddr(); }
  int OpenModbusTCPSocket(std::uint32_t addrNetworkOrder) override {
    return m_zl.OpenModbusTCPSocket(addrNetworkOrder);
  }
  int RequestData(int station, int function, const std::uint8_t* data, int length) override {
    return m_zl.RequestData(station, function, data, length);
  }
  // A library result or length of zero or less becomes 0, so the caller cannot tell failure from
  // an empty reply; the function code is dropped. A 9-byte reply with capacity 5 copies 5 bytes
  // and returns 5.
  int ResponseData(std::uint8_t* buffer, int capacity) override {
    unsigned char reply[256] = {};
    int length = 0, function = 0;
    if (m_zl.ResponseData(&length, &function, reply) <= 0 || length <= 0) return 0;
    const int n = std::min(length, capacity);
    std::copy_n(reply, n, buffer);
    return n;
  }
  void CloseModbusSocket() override { m_zl.CloseSocket(); }

 private:
  ZentlinkApi m_zl;
};

CQRVDllDoc::CQRVDllDoc() : fw::ui::ModuleDocument(kq90::Profile()) {}

CQRVDllDoc::~CQRVDllDoc() = default;

std::unique_ptr<fw::DeviceLink> CQRVDllDoc::MakeLink() {
  auto link = std::make_unique<ZentlinkHostLink>(fw::BindZentlinkOrExit(Ui(), comm::ZentlinkBinding::BlxFinder));
  // Moving the unique_ptr out leaves the object at its heap address, so this pointer stays valid
  // while the link lives.
  m_host = link.get();
  return link;
}

std::unique_ptr<fw::ModuleDocumentCore> CQRVDllDoc::MakeCore(fw::DocumentServices services) {
  return std::make_unique<CQRVDllDocCore>(std::move(services), m_probe, *m_host);
}

}  // namespace kq90

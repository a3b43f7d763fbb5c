// CRavlink: the process-wide link settings and the serialize buffer.
#include <mutex>

#include "comm/io/line_settings.h"
#include "comm/ravlink/process_state.h"
#include "comm/serialize_buffer.h"

namespace {
using comm::ravlink::State;

// Runs f on the settings under the state lock. The plain auto return type makes the result a copy,
// so no getter hands out a reference that outlives the lock.
template <typename F>
auto WithSettings(F f) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  return f(state.settings);
}
}  // namespace

// Makes sure the shared state exists and the log function is installed before the object is used.
CRavlink::CRavlink() { State(); }
// Closes no links: they belong to the shared state and stay open for other objects.
CRavlink::~CRavlink() = default;

void CRavlink::SetCommType(int type) { WithSettings([&](auto& s) { s.commType = type; }); }
int CRavlink::GetCommType() const { return WithSettings([](auto& s) { return s.commType; }); }
void CRavlink::SetSerialNum(int port) { WithSettings([&](auto& s) { s.serialNum = port; }); }
int CRavlink::GetSerialNum() const { return WithSettings([](auto& s) { return s.serialNum; }); }
void CRavlink::SetStationAddr(int station) { WithSettings([&](auto& s) { s.station = station; }); }
int CRavlink::GetStationAddr() const { return WithSettings([](auto& s) { return s.station; }); }
// Read again at each serial send and each manager-frame receive, so changing it between a manager
// frame and its reply would decode the reply with the wrong framing.
void CRavlink::SetModbusMode(int mode) { WithSettings([&](auto& s) { s.modbusMode = mode; }); }
int CRavlink::GetModbusMode() const { return WithSettings([](auto& s) { return s.modbusMode; }); }
// Stores the value only; a port already open keeps its speed until SetDeviceCB or a reopen.
void CRavlink::SetSerialBaudrate(int baud) { WithSettings([&](auto& s) { s.baudRate = baud; }); }
int CRavlink::GetSerialBaudrate() const { return WithSettings([](auto& s) { return s.baudRate; }); }

// All three change under one lock, so GetSerialParams cannot see a mix of old and new.
void CRavlink::SetSerialParams(int dataBits, int parity, int stopBits) {
  WithSettings([&](auto& s) {
    s.dataBits = dataBits;
    s.parity = parity;
    s.stopBits = stopBits;
  });
}

void CRavlink::GetSerialParams(int* dataBits, int* parity, int* stopBits) const {
  WithSettings([&](auto& s) {
    if (dataBits) *dataBits = s.dataBits;
    if (parity) *parity = s.parity;
    if (stopBits) *stopBits = s.stopBits;
  });
}

// Works from its arguments alone, not from the stored settings.
int CRavlink::GetSerialFormat(int dataBits, int parity, int stopBits) const {
  return comm::io::FormatCodeOf(dataBits, parity, stopBits);
}

void CRavlink::SetTalvexPort(int port) { WithSettings([&](auto& s) { s.talvexPort = port; }); }
int CRavlink::GetTalvexPort() const { return WithSettings([](auto& s) { return s.talvexPort; }); }
void CRavlink::SetRemoteIPAddr(std::uint32_t a) { WithSettings([&](auto& s) { s.remoteNet = a; }); }
std::uint32_t CRavlink::GetRemoteIPAddr() const { return WithSettings([](auto& s) { return s.remoteNet; }); }
// Expects network order, as BeginSocket applies ntohl to the value when it opens a UDP link.
void CRavlink::SetHostIPAddr(std::uint32_t a) { WithSettings([&](auto& s) { s.hostNet = a; }); }
std::uint32_t CRavlink::GetHostIPAddr() const { return WithSettings([](auto& s) { return s.hostNet; }); }

int CRavlink::SetSerializeData(const unsigned char* data, int length) {
  return comm::StoreSerializeData(data, length) ? 1 : 0;
}

int CRavlink::GetSerializeData(unsigned char* buffer) const { return comm::LoadSerializeData(buffer); }

// Zentlink: settings the host sets and the modules read back.
#include <arpa/inet.h>

#include <mutex>

#include "comm/comm_log.h"
#include "comm/io/line_settings.h"
#include "comm/io/log.h"
#include "comm/serialize_buffer.h"
#include "comm/zentlink/zentlink_state.h"
#include "comm/zentlink_api.h"

namespace comm::zentlink {

// The first call creates the state, and the language runs this initialisation once even when
// threads race for it. The log function is set before the State is constructed, so it is in place
// when the link is built. The object is never deleted, so it stays usable while static destructors
// run at exit.
State& TheState() {
  static State* state = [] {
    io::SetLogFunction(&comm::Log);  // report through the process's one sink in Ravlink
    return new State();
  }();
  return *state;
}

}  // namespace comm::zentlink

namespace {
// Runs f on the settings with the link's mutex held and returns its result by value. Calling one
// of the setters or getters below from inside f would ask for the same mutex again.
template <typename F>
auto WithSettings(F f) {
  auto& state = comm::zentlink::TheState();
  std::lock_guard lock(state.link.Mutex());
  return f(state.settings);
}
}  // namespace

extern "C" {

void SetCOMPortNum(int port) { WithSettings([&](auto& s) { s.comPort = port; }); }
int GetCOMPortNum(void) { return WithSettings([](auto& s) { return s.comPort; }); }
void SetStationAddr(int station) { WithSettings([&](auto& s) { s.station = station; }); }
int GetStationAddr(void) { return WithSettings([](auto& s) { return s.station; }); }

void SetCOMPortParam(int dataBits, int parity, int stopBits) {
  // One lock covers all three values, so GetCOMPortParam cannot see a mix of old and new ones.
  WithSettings([&](auto& s) {
    s.dataBits = dataBits;
    s.parity = parity;
    s.stopBits = stopBits;
  });
}

void GetCOMPortParam(int* dataBits, int* parity, int* stopBits) {
  WithSettings([&](auto& s) {
    if (dataBits) *dataBits = s.dataBits;
    if (parity) *parity = s.parity;
    if (stopBits) *stopBits = s.stopBits;
  });
}

void SetCOMPortBaudrate(int baud) { WithSettings([&](auto& s) { s.baudRate = baud; }); }
int GetCOMPortBaudrate(void) { return WithSettings([](auto& s) { return s.baudRate; }); }

void SetCOMPortFormat(int formatCode) {
  auto line = comm::io::SettingsFromFormatCode(formatCode, 0);
  if (!line) return;  // an unknown code changes nothing
  // The stored baud rate is left alone; only the three format values are taken over.
  SetCOMPortParam(line->dataBits, line->parity, line->stopBits);
}

// A getter gives back what its setter stored, like the other settings.
int GetCOMPortFormat(void) {
  // No format code is stored; it is worked out from the three values at each call.
  return WithSettings([](auto& s) { return comm::io::FormatCodeOf(s.dataBits, s.parity, s.stopBits); });
}

// Stored unchecked. OpenSerial and OpenSerialEx read it when they open the link, so set it before
// them.
void SetModbusMode(int mode) { WithSettings([&](auto& s) { s.modbusMode = mode; }); }
int GetModbusMode(void) { return WithSettings([](auto& s) { return s.modbusMode; }); }
void SetRemoteIPAddr(std::uint32_t addr) { WithSettings([&](auto& s) { s.remoteNet = addr; }); }
// Converted on reading only, so on a little-endian machine a stored 0x0100007F comes back as
// 0x7F000001.
std::uint32_t GetRemoteIPAddr(void) { return WithSettings([](auto& s) { return ntohl(s.remoteNet); }); }
void SetHostIPAddr(std::uint32_t addr) { WithSettings([&](auto& s) { s.hostNet = addr; }); }
void SetCommType(int type) { WithSettings([&](auto& s) { s.commType = type; }); }
int GetCommType(void) { return WithSettings([](auto& s) { return s.commType; }); }

// Bypasses the settings and their mutex: the bytes go to the serialize buffer, and success is
// reported as 1, not as a count.
int SetSerializeData(const unsigned char* data, int length) {
  return comm::StoreSerializeData(data, length) ? 1 : 0;
}

int GetSerializeData(unsigned char* buffer) { return comm::LoadSerializeData(buffer); }

}  // extern "C"

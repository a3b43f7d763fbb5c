#include "host/core/link_settings_apply.h"

#include <arpa/inet.h>

#include "comm/ravlink.h"
#include "comm/zentlink_api.h"

namespace qrv::host {

void ApplyLinkSettings(const LinkSettings& s, const ZentlinkApi& z, CRavlink& r,
                       TalvexPortUpdate port) {
  // The host binds every name before it runs, so a null entry means a
  // half-bound table; skip it rather than call through null.
  auto call = [](auto fn, auto... args) {
    if (fn) fn(args...);
  };
  call(z.SetCommType, s.CommType);
  call(z.SetCOMPortNum, s.ComPortNum);
  call(z.SetStationAddr, s.StationAddr);
  call(z.SetModbusMode, s.ModbusMode + 1);
  call(z.SetCOMPortBaudrate, s.BaudRate);
  call(z.SetCOMPortParam, s.DataLen, s.Parity, s.StopBits);
  call(z.SetRemoteIPAddr, htonl(s.IPAddress));
  call(z.SetHostIPAddr, htonl(s.HostIPAddr));

  r.SetCommType(s.CommType);
  r.SetSerialNum(s.ComPortNum);
  r.SetStationAddr(s.StationAddr);
  r.SetModbusMode(s.ModbusMode + 1);
  r.SetSerialBaudrate(s.BaudRate);
  r.SetSerialParams(s.DataLen, s.Parity, s.StopBits);
  if (port == TalvexPortUpdate::Apply) r.SetTalvexPort(s.TalvexPort);
  r.SetRemoteIPAddr(htonl(s.IPAddress));
  r.SetHostIPAddr(htonl(s.HostIPAddr));
}

}  // namespace qrv::host

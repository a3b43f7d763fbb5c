/*
 * Makes a request and reply over the controller's registers look like a plain send and receive. On
 * serial, SendData runs the whole exchange and keeps the reply in m_reply; ReadSelect reports it
 * and RecvData hands it out once. On other links these three calls go to the base class.
 */
#include "modules/controller/core/ravlink/tunnel_device_link.h"

#include <algorithm>
#include <cstring>

namespace ctl {

int TunnelDeviceLink::OpenSerialEx(int, int, int, char, int) {
  // A reply left from an earlier session must not answer the first request of this one.
  m_reply.reset();
  return OpenHostSerial();
}

int TunnelDeviceLink::SendData(const std::uint8_t* data, int length) {
  if (!Serial()) return RavlinkDeviceLink::SendData(data, length);
  if (length < 0) return -1;
  // The whole exchange runs here; a failed one leaves nothing to receive.
  m_reply = m_tunnel.Exchange(data, static_cast<std::size_t>(length));
  // A failed exchange also returns the length; it shows up as silence in ReadSelect and -2 in
  // RecvData.
  return length;
}

int TunnelDeviceLink::RecvData(std::uint8_t* buffer, int capacity) {
  if (!Serial()) return RavlinkDeviceLink::RecvData(buffer, capacity);
  if (!m_reply) return -2;
  // A reply longer than the buffer is cut, and the rest is dropped by the reset.
  const int n = std::min<int>(capacity, static_cast<int>(m_reply->size()));
  std::memcpy(buffer, m_reply->data(), static_cast<std::size_t>(n));
  m_reply.reset();
  return n;
}

int TunnelDeviceLink::ReadSelect(int milliseconds) {
  if (!Serial()) return RavlinkDeviceLink::ReadSelect(milliseconds);
  // No wait is needed, as the exchange has already ended.
  return m_reply ? 1 : 0;
}

int TunnelDeviceLink::RequestKestoCR(int unit, int function, int position, int controlRegister, int wordCount,
                                     const std::uint8_t* data) {
  return Ravlink().RequestKestoCR(fw::kLinkSerial, Handle(), Ravlink().GetStationAddr(), unit, function, position,
                                  controlRegister, wordCount, data);
}

int TunnelDeviceLink::ResponseKestoCR(int* status, std::uint8_t* buffer) {
  return Ravlink().ResponseKestoCR(fw::kLinkSerial, Handle(), status, buffer);
}

int TunnelDeviceLink::Request(int function, const std::uint8_t* data, int length) {
  return Ravlink().Request(fw::kLinkSerial, Handle(), 0, function, data, length);
}

int TunnelDeviceLink::Response(int* length, int* function, std::uint8_t* buffer) {
  return Ravlink().Response(fw::kLinkSerial, Handle(), length, function, buffer);
}

}  // namespace ctl

// UDP and TCP links. Addresses here are IPv4 numbers in host byte order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "comm/io/byte_link.h"

namespace comm::io {

inline constexpr std::uint32_t kBroadcastAddress = 0xFFFFFFFFu;

// A UDP socket with SO_BROADCAST, bound to the wildcard address so that
// replies to a broadcast arrive, and never connect()ed: it sends every
// datagram to the remote address and takes datagrams from anyone.
class UdpLink final : public ByteLink {
 public:
  // localAdapter (0 or 0xFFFFFFFF = let the routing decide) picks the
  // interface a broadcast leaves from. localPort 0 = any.
  static std::unique_ptr<UdpLink> Open(std::uint32_t remote, int remotePort, int localPort,
                                       std::uint32_t localAdapter, std::string* error);
  ~UdpLink() override;

  int Send(const std::uint8_t* data, std::size_t length) override;
  int Receive(std::uint8_t* buffer, std::size_t capacity, int timeoutMs) override;
  int WaitReadable(int timeoutMs) override;
  void DiscardInput() override;
  bool IsStream() const override { return false; }
  int Descriptor() const override { return m_fd; }
  int LocalPort() const;

 private:
  UdpLink() = default;
  int m_fd = -1;
  std::uint32_t m_remote = 0;
  int m_remotePort = 0;
  int m_interfaceIndex = 0;  // 0 = routing decides
  std::uint32_t m_adapter = 0;
};

// A TCP connection made with a non-blocking connect and a time-out.
class TcpLink final : public ByteLink {
 public:
  static std::unique_ptr<TcpLink> Connect(std::uint32_t remote, int port, int timeoutMs,
                                          std::string* error);
  // Takes an accepted or otherwise connected descriptor.
  static std::unique_ptr<TcpLink> Adopt(int fd);
  ~TcpLink() override;

  int Send(const std::uint8_t* data, std::size_t length) override;
  int Receive(std::uint8_t* buffer, std::size_t capacity, int timeoutMs) override;
  int WaitReadable(int timeoutMs) override;
  void DiscardInput() override;
  bool IsStream() const override { return true; }
  int Descriptor() const override { return m_fd; }

 private:
  TcpLink() = default;
  int m_fd = -1;
};

// Index of the interface that holds the address (host order), 0 for none.
int InterfaceIndexOf(std::uint32_t address);
std::string AddressText(std::uint32_t address);
// The two well-known ports the programs pass as numbers, redirectable for
// tests (comm/io/knobs.h): 20006 (module configuration) and 502 (Modbus
// TCP). Any other port is returned unchanged.
int MapWellKnownPort(int port);
// TCP connect time-out (comm/io/knobs.h).
int TcpConnectTimeoutMs();

}  // namespace comm::io

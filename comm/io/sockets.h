// UDP and TCP links. Addresses here are IPv4 numbers in host byte order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "comm/io/byte_link.h"
#include "comm/io/reply_wait.h"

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

// A TCP connection made with a non-blocking connect and a time-out. The
// connect goes in two steps where its caller serves windows meanwhile: Begin
// starts it, WaitConnectDecided waits in slices of the caller's choosing,
// FinishConnect ends it within the wait passed, as a receive ends its reply's.
class TcpLink final : public ByteLink {
 public:
  // Begin and FinishConnect in one wait of timeoutMs.
  static std::unique_ptr<TcpLink> Connect(std::uint32_t remote, int port, int timeoutMs,
                                          std::string* error);
  // The link with its connect begun (or made at once), or nullptr with the
  // reason when the connect fails at once.
  static std::unique_ptr<TcpLink> Begin(std::uint32_t remote, int port, std::string* error);
  // Waits up to milliseconds for a connect begun to be decided: 1 decided
  // (or none under way), 0 not yet, -1 the wait failed.
  int WaitConnectDecided(int milliseconds);
  // Ends the connect within wait, begun now (ReplyWait::Own: ownMs): true
  // connected; false with the reason (refused, timed out) in error.
  bool FinishConnect(ReplyWait wait, int ownMs, std::string* error);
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
  bool m_connecting = false;
  std::string m_target;  // address:port, for the reasons of a failed connect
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

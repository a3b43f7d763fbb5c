// The link operations the module configuration protocol needs, in the shape
// of the communication library that the host configured: it holds the link
// settings and the one open link, so sends and receives take only a buffer.
// ZentlinkDeviceLink forwards to the bound library; tests script their own.
#pragma once

#include <cstdint>

namespace fw {

enum LinkType : int { kLinkSerial = 0, kLinkEthernet = 1, kLinkManager = 2 };

class DeviceLink {
 public:
  virtual ~DeviceLink() = default;
  virtual int GetCommType() = 0;
  virtual int GetCOMPortNum() = 0;
  virtual std::uint32_t GetRemoteIPAddr() = 0;  // host byte order
  // Negative on failure.
  virtual int OpenSerialEx(int port, int baud, int dataBits, char parity, int stopBits) = 0;
  virtual int OpenSocket(int protocol, std::uint32_t addrNetworkOrder, int localPort,
                         int remotePort, int options) = 0;
  virtual int CloseSerial() = 0;
  virtual int CloseSocket() = 0;
  // Above 0 when received data waits within the time.
  virtual int ReadSelect(int milliseconds) = 0;
  virtual int SendData(const std::uint8_t* data, int length) = 0;
  virtual int RecvData(std::uint8_t* buffer, int capacity) = 0;
};

// Sleeps and the clock of the transactions, so tests of retries and of
// deadlines take no real time.
class Pacer {
 public:
  virtual ~Pacer() = default;
  virtual void SleepMs(int milliseconds) = 0;
  // A steady clock in milliseconds: where a wait's deadline lies.
  virtual std::int64_t NowMs();
};

class RealPacer : public Pacer {
 public:
  void SleepMs(int milliseconds) override;
};

}  // namespace fw

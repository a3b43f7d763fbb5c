// The stand-in communication manager: answers the port query on a unix
// socket and relays frames from its TCP clients to a target (UDP address
// or serial port), sending back "delivered" and every frame that returns.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "comm/io/manager_stream.h"
#include "comm/io/serial_port.h"
#include "comm/io/sockets.h"
#include "sim/manager/manager_options.h"

namespace qrvmanager {

class ManagerRelay {
 public:
  explicit ManagerRelay(Options options) : m_options(std::move(options)) {}
  ~ManagerRelay();
  ManagerRelay(const ManagerRelay&) = delete;
  ManagerRelay& operator=(const ManagerRelay&) = delete;

  bool Start(std::string* error);
  // Serves whatever is ready within timeoutMs.
  void RunOnce(int timeoutMs);
  int TcpPort() const { return m_tcpPort; }

 private:
  struct Client {
    std::unique_ptr<comm::io::TcpLink> link;
    comm::io::ManagerStream stream;
    std::unique_ptr<comm::io::UdpLink> udp;  // per client, so replies find their way back
    std::uint16_t lastDriver = 0;
  };
  struct SerialRoute {
    std::unique_ptr<comm::io::SerialPort> port;
    int owner = -1;  // the client whose frame went out last
    std::uint16_t driver = 0;
  };

  void AcceptQuery();
  void AcceptClient();
  bool ServeClient(int id, Client& client);  // false: drop the client
  void Relay(int id, Client& client, const comm::io::ManagerMessage& m);
  void ForwardUdp(int id, Client& client);
  void ForwardSerial(SerialRoute& route);
  void SendStatus(Client& client, const comm::io::ManagerMessage& about, std::uint16_t status);
  void SendData(Client& client, std::uint16_t driver, std::uint32_t address, int port,
                const std::uint8_t* data, std::size_t length);
  bool TargetAllowed(std::uint32_t address) const;

  Options m_options;
  int m_queryFd = -1;
  int m_tcpFd = -1;
  int m_tcpPort = 0;
  int m_nextClient = 1;
  std::map<int, Client> m_clients;
  std::map<int, SerialRoute> m_serial;  // by driver id
};

}  // namespace qrvmanager

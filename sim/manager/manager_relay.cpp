#include "sim/manager/manager_relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "comm/io/com_map.h"
#include "comm/io/log.h"
#include "comm/io/receive_burst.h"
#include "platform/file_util.h"

namespace qrvmanager {
namespace io = comm::io;

ManagerRelay::~ManagerRelay() {
  if (m_queryFd >= 0) {
    ::close(m_queryFd);
    ::unlink(m_options.socketPath.c_str());
  }
  if (m_tcpFd >= 0) ::close(m_tcpFd);
}

bool ManagerRelay::Start(std::string* error) {
  m_tcpFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int on = 1;
  ::setsockopt(m_tcpFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // the relay serves this machine only
  local.sin_port = htons(static_cast<std::uint16_t>(m_options.tcpPort));
  if (::bind(m_tcpFd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 || ::listen(m_tcpFd, 8) != 0) {
    *error = std::string("TCP listen: ") + std::strerror(errno);
    return false;
  }
  socklen_t len = sizeof local;
  ::getsockname(m_tcpFd, reinterpret_cast<sockaddr*>(&local), &len);
  m_tcpPort = ntohs(local.sin_port);

  sockaddr_un address{};
  if (m_options.socketPath.size() >= sizeof address.sun_path) {
    *error = "socket path too long";
    return false;
  }
  platform::MakeDirectories(platform::DirName(m_options.socketPath));
  ::unlink(m_options.socketPath.c_str());
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, m_options.socketPath.c_str(), m_options.socketPath.size() + 1);
  m_queryFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  mode_t old = ::umask(0077);  // only this user may ask
  int bound = ::bind(m_queryFd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::umask(old);
  if (bound != 0 || ::listen(m_queryFd, 8) != 0) {
    *error = "query socket " + m_options.socketPath + ": " + std::strerror(errno);
    return false;
  }
  if (!m_options.portFile.empty()) {
    std::string text = std::to_string(m_tcpPort) + "\n";
    if (!platform::WriteFileAtomic(m_options.portFile, text.data(), text.size(), error)) return false;
  }
  for (auto& [id, route] : m_options.drivers) {
    if (route.kind != DriverRoute::Kind::Serial) continue;
    int com = io::ComPortNumber(route.device);
    std::string device = com > 0 ? io::ComPortDevice(com) : route.device;
    auto port = io::SerialPort::Open(device, io::LineSettings{route.baudRate, 8, 0, 1}, error);
    if (!port) return false;
    m_serial[id].port = std::move(port);
  }
  return true;
}

void ManagerRelay::RunOnce(int timeoutMs) {
  std::vector<pollfd> fds = {{m_queryFd, POLLIN, 0}, {m_tcpFd, POLLIN, 0}};
  std::vector<std::pair<int, bool>> owners;  // client id, udp side
  for (auto& [id, c] : m_clients) {
    fds.push_back({c.link->Descriptor(), POLLIN, 0});
    owners.push_back({id, false});
    if (c.udp) {
      fds.push_back({c.udp->Descriptor(), POLLIN, 0});
      owners.push_back({id, true});
    }
  }
  std::vector<int> serialIds;
  for (auto& [id, r] : m_serial) {
    fds.push_back({r.port->Descriptor(), POLLIN, 0});
    serialIds.push_back(id);
  }
  if (::poll(fds.data(), fds.size(), timeoutMs) <= 0) return;
  if (fds[0].revents) AcceptQuery();
  if (fds[1].revents) AcceptClient();
  std::vector<int> dropped;
  for (std::size_t i = 0; i < owners.size(); ++i) {
    if (!fds[2 + i].revents) continue;
    auto it = m_clients.find(owners[i].first);
    if (it == m_clients.end()) continue;
    if (owners[i].second) {
      ForwardUdp(it->first, it->second);
    } else if (!ServeClient(it->first, it->second)) {
      dropped.push_back(it->first);
    }
  }
  for (std::size_t i = 0; i < serialIds.size(); ++i) {
    if (fds[2 + owners.size() + i].revents) ForwardSerial(m_serial[serialIds[i]]);
  }
  for (int id : dropped) m_clients.erase(id);
}

void ManagerRelay::AcceptQuery() {
  int fd = ::accept4(m_queryFd, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return;
  std::uint8_t query[io::kManagerQuerySize];
  std::size_t got = 0;
  pollfd p{fd, POLLIN, 0};
  while (got < sizeof query && ::poll(&p, 1, 100) > 0) {
    ssize_t n = ::recv(fd, query + got, sizeof query - got, 0);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (io::IsPortQuery(query, got)) {
    std::vector<std::uint8_t> reply = io::EncodePortReply(m_tcpPort);
    ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
  }
  ::close(fd);
}

void ManagerRelay::AcceptClient() {
  int fd = ::accept4(m_tcpFd, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return;
  m_clients[m_nextClient++].link = io::TcpLink::Adopt(fd);
}

bool ManagerRelay::ServeClient(int id, Client& client) {
  io::ManagerMessage m;
  for (;;) {
    int r = client.stream.Read(*client.link, 0, &m);
    if (r < 0) return false;
    if (r == 0) return true;
    if (m.kind != io::ManagerKind::Send) {
      SendStatus(client, m, io::kManagerBadMessage);
      continue;
    }
    Relay(id, client, m);
  }
}

bool ManagerRelay::TargetAllowed(std::uint32_t address) const {
  return m_options.allowRemote || (address >> 24) == 127;
}

void ManagerRelay::Relay(int id, Client& client, const io::ManagerMessage& m) {
  auto driver = m_options.drivers.find(m.driverId);
  if (driver == m_options.drivers.end()) {
    SendStatus(client, m, io::kManagerUnknownDriver);
    return;
  }
  client.lastDriver = m.driverId;
  if (driver->second.kind == DriverRoute::Kind::Serial) {
    SerialRoute& route = m_serial[m.driverId];
    route.owner = id;
    route.driver = m.driverId;
    bool sent = route.port->Send(m.payload.data(), m.payload.size()) == static_cast<int>(m.payload.size());
    SendStatus(client, m, sent ? io::kManagerDelivered : io::kManagerSendFailed);
    return;
  }
  if (!TargetAllowed(m.address)) {
    io::Log("refusing to relay to " + io::AddressText(m.address) + " (loopback only)");
    SendStatus(client, m, io::kManagerTargetRefused);
    return;
  }
  if (!client.udp) {
    std::string error;
    client.udp = io::UdpLink::Open(m.address, m.port, 0, 0, &error);
    if (!client.udp) {
      io::Log(error);
      SendStatus(client, m, io::kManagerSendFailed);
      return;
    }
  }
  // Each frame names its own target, so it is sent with sendto.
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(m.address);
  to.sin_port = htons(static_cast<std::uint16_t>(io::MapWellKnownPort(m.port)));
  ssize_t n = ::sendto(client.udp->Descriptor(), m.payload.data(), m.payload.size(), MSG_NOSIGNAL,
                       reinterpret_cast<sockaddr*>(&to), sizeof to);
  SendStatus(client, m, n == static_cast<ssize_t>(m.payload.size()) ? io::kManagerDelivered : io::kManagerSendFailed);
}

void ManagerRelay::ForwardUdp(int /*id*/, Client& client) {
  std::uint8_t buffer[io::kManagerMaxPayload];
  sockaddr_in from{};
  socklen_t len = sizeof from;
  ssize_t n = ::recvfrom(client.udp->Descriptor(), buffer, sizeof buffer, MSG_DONTWAIT,
                         reinterpret_cast<sockaddr*>(&from), &len);
  if (n <= 0) return;
  SendData(client, client.lastDriver, ntohl(from.sin_addr.s_addr), ntohs(from.sin_port), buffer,
           static_cast<std::size_t>(n));
}

void ManagerRelay::ForwardSerial(SerialRoute& route) {
  std::uint8_t buffer[io::kManagerMaxPayload];
  int n = io::ReceiveBurst(*route.port, buffer, sizeof buffer, 0, io::kInterFrameGapMs);
  if (n <= 0) return;
  auto it = m_clients.find(route.owner);
  if (it == m_clients.end()) return;  // nobody asked: the bytes are dropped
  SendData(it->second, route.driver, 0, 0, buffer, static_cast<std::size_t>(n));
}

void ManagerRelay::SendStatus(Client& client, const io::ManagerMessage& about, std::uint16_t status) {
  io::ManagerMessage m;
  m.kind = io::ManagerKind::Status;
  m.command = about.command;
  m.driverId = about.driverId;
  m.address = about.address;
  m.port = about.port;
  m.status = status;
  io::ManagerStream::Write(*client.link, m);
}

void ManagerRelay::SendData(Client& client, std::uint16_t driver, std::uint32_t address, int port,
                            const std::uint8_t* data, std::size_t length) {
  io::ManagerMessage m;
  m.kind = io::ManagerKind::Data;
  m.command = 257;
  m.driverId = driver;
  m.address = address;
  m.port = static_cast<std::uint16_t>(port);
  m.status = io::kManagerDelivered;
  m.payload.assign(data, data + length);
  io::ManagerStream::Write(*client.link, m);
}

}  // namespace qrvmanager

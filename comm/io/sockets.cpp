/*
 * Carries bytes over IPv4 UDP and TCP sockets and looks up the addresses, ports and interfaces
 * this needs. A UDP link is ready once Open returns, while a TCP link either passes through Begin
 * and FinishConnect, tied together by m_connecting, or adopts a connected descriptor. Receives
 * pair ReadWithin with a recv that does not block, and give 0 on a time-out and -1 on failure.
 * Each link owns its descriptor and closes it when destroyed, which also cleans up after an open
 * that fails halfway.
 */
#include "comm/io/sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "comm/io/knobs.h"
#include "comm/io/reply_wait.h"

namespace comm::io {
namespace {

// Takes host order and stores network order. The cast keeps 16 bits, so 65538 would become port 2;
// callers check the range first.
sockaddr_in MakeAddress(std::uint32_t address, int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(address);
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  return a;
}

// Reads errno, so it has to run before another system call can change it.
std::string Reason(const std::string& what) { return what + ": " + std::strerror(errno); }

// Repeats partial sends until all bytes are handed over. On -1 some of them may already have gone
// out.
int SendAll(int fd, const std::uint8_t* data, std::size_t length) {
  std::size_t done = 0;
  while (done < length) {
    // MSG_NOSIGNAL makes a send to a closed connection fail with EPIPE; otherwise SIGPIPE would by
    // default end the process.
    ssize_t n = ::send(fd, data + done, length - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The send buffer is full. The two seconds apply to each wait for room, not to the whole
      // send.
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, 2000) <= 0) return -1;
    } else {
      return -1;
    }
  }
  return static_cast<int>(done);
}

// Drops what has arrived; a peer that keeps sending holds it no longer than
// one gap (what comes after that is passed over by the reply's reader).
void DrainSocket(int fd) {
  const ReplyWait draining(kCharacterGapMs, 0);
  std::uint8_t scrap[2048];
  // UDP sockets are opened in blocking mode, so MSG_DONTWAIT is what lets an empty queue end the
  // loop.
  while (::recv(fd, scrap, sizeof scrap, MSG_DONTWAIT) > 0 && !draining.Passed()) {
  }
}

}  // namespace

std::string AddressText(std::uint32_t address) {
  in_addr a{htonl(address)};
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &a, text, sizeof text);
  return text;
}

int MapWellKnownPort(int port) {
  // The comparison is with the built-in number, not the current setting: with the Modbus knob at
  // 1502, a port of 502 becomes 1502, while 1502 passes through unchanged.
  if (port == kConfigPort.fallback) return KnobValue(kConfigPort);
  if (port == kModbusTcpPort.fallback) return KnobValue(kModbusTcpPort);
  return port;
}

int TcpConnectTimeoutMs() { return KnobValue(kTcpConnectTimeoutMs); }

// Real interface indexes start at 1, so 0 can stand for both a failed lookup and an address no
// interface holds.
int InterfaceIndexOf(std::uint32_t address) {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return 0;
  int index = 0;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    // An interface without an address has a null ifa_addr, and the cast below is valid only for
    // AF_INET entries.
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
    auto* in = reinterpret_cast<sockaddr_in*>(i->ifa_addr);
    if (ntohl(in->sin_addr.s_addr) == address) {
      index = static_cast<int>(::if_nametoindex(i->ifa_name));
      break;
    }
  }
  ::freeifaddrs(list);
  return index;
}

// ---- UDP ----

std::unique_ptr<UdpLink> UdpLink::Open(std::uint32_t remote, int remotePort, int localPort,
                                       std::uint32_t localAdapter, std::string* error) {
  // Local port 0 is allowed and lets the system choose; a remote port of 0 is refused.
  if (remotePort < 1 || remotePort > 65535 || localPort < 0 || localPort > 65535) {
    if (error) *error = "UDP: port out of range";
    return nullptr;
  }
  std::unique_ptr<UdpLink> link(new UdpLink());
  link->m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (link->m_fd < 0) {
    if (error) *error = Reason("UDP socket");
    return nullptr;
  }
  int on = 1;
  ::setsockopt(link->m_fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
  // Only a fixed port is shared: with SO_REUSEADDR an any-port bind may be
  // handed a port another such socket holds, and replies then go astray.
  if (localPort != 0) ::setsockopt(link->m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in local = MakeAddress(INADDR_ANY, localPort);
  if (::bind(link->m_fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
    if (error) *error = Reason("UDP bind to port " + std::to_string(localPort));
    return nullptr;
  }
  link->m_remote = remote;
  link->m_remotePort = remotePort;
  // If no interface holds the adapter address, the index stays 0 and broadcasts follow the routing
  // without an error.
  if (localAdapter != 0 && localAdapter != kBroadcastAddress) {
    link->m_adapter = localAdapter;
    link->m_interfaceIndex = InterfaceIndexOf(localAdapter);
  }
  return link;
}

UdpLink::~UdpLink() {
  if (m_fd >= 0) ::close(m_fd);
}

// Asks the socket itself, so it also finds the port the system chose when the link was opened with
// 0.
int UdpLink::LocalPort() const {
  sockaddr_in a{};
  socklen_t len = sizeof a;
  if (::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) return -1;
  return ntohs(a.sin_port);
}

int UdpLink::Send(const std::uint8_t* data, std::size_t length) {
  sockaddr_in to = MakeAddress(m_remote, m_remotePort);
  msghdr msg{};
  // iovec has no const form; sendmsg only reads the bytes.
  iovec iov{const_cast<std::uint8_t*>(data), length};
  msg.msg_name = &to;
  msg.msg_namelen = sizeof to;
  msg.msg_iov = &iov;
  msg.msg_iovlen = 1;
  // A broadcast leaves from the chosen adapter: IP_PKTINFO picks the
  // interface without binding to its address, so replies sent to the
  // broadcast address still arrive.
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
  if (m_interfaceIndex > 0 && m_remote == kBroadcastAddress) {
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    cmsghdr* c = CMSG_FIRSTHDR(&msg);
    c->cmsg_level = IPPROTO_IP;
    c->cmsg_type = IP_PKTINFO;
    // CMSG_LEN leaves out the trailing padding that CMSG_SPACE counted for the buffer.
    c->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
    // In order: the interface, the adapter's address as the local source,
    // and the header destination (unused when sending).
    const in_pktinfo info{m_interfaceIndex, {htonl(m_adapter)}, {}};
    std::memcpy(CMSG_DATA(c), &info, sizeof info);
  }
  ssize_t n = ::sendmsg(m_fd, &msg, MSG_NOSIGNAL);
  return n < 0 ? -1 : static_cast<int>(n);
}

// One call takes one datagram. Bytes beyond capacity are lost, not kept for the next call, so the
// buffer must hold the largest reply expected.
int UdpLink::Receive(std::uint8_t* buffer, std::size_t capacity, int timeoutMs) {
  const long n = ReadWithin(m_fd, timeoutMs, [&] { return static_cast<long>(::recv(m_fd, buffer, capacity, MSG_DONTWAIT)); });
  if (n == kReadTimedOut) return 0;
  return n < 0 ? -1 : static_cast<int>(n);
}

int UdpLink::WaitReadable(int timeoutMs) { return PollReadable(m_fd, timeoutMs); }

void UdpLink::DiscardInput() { DrainSocket(m_fd); }

// ---- TCP ----

std::unique_ptr<TcpLink> TcpLink::Connect(std::uint32_t remote, int port, int timeoutMs,
                                          std::string* error) {
  std::unique_ptr<TcpLink> link = Begin(remote, port, error);
  if (!link || !link->FinishConnect(ReplyWait::Ms(timeoutMs), timeoutMs, error)) return nullptr;
  return link;
}

std::unique_ptr<TcpLink> TcpLink::Begin(std::uint32_t remote, int port, std::string* error) {
  const std::string target = AddressText(remote) + ":" + std::to_string(port);
  if (port < 1 || port > 65535) {
    if (error) *error = "TCP " + target + ": port out of range";
    return nullptr;
  }
  // SOCK_NONBLOCK makes connect return at once, normally with EINPROGRESS, so that the wait can be
  // timed.
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    if (error) *error = Reason("TCP socket");
    return nullptr;
  }
  std::unique_ptr<TcpLink> link(new TcpLink());
  link->m_fd = fd;
  link->m_target = target;
  sockaddr_in to = MakeAddress(remote, port);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    if (errno != EINPROGRESS) {
      if (error) *error = Reason("TCP connect to " + target);
      return nullptr;
    }
    link->m_connecting = true;
    return link;
  }
  // TCP_NODELAY sends small frames at once instead of holding them until earlier data is
  // acknowledged.
  int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return link;
}

// Decided does not mean connected: a refused connect also ends the wait with 1, and FinishConnect
// tells the two apart. A negative time is taken as 0, since poll would wait forever on it.
int TcpLink::WaitConnectDecided(int milliseconds) {
  if (!m_connecting) return 1;
  pollfd p{m_fd, POLLOUT, 0};
  const int r = ::poll(&p, 1, milliseconds < 0 ? 0 : milliseconds);
  if (r < 0) return errno == EINTR ? 0 : -1;
  return r > 0 ? 1 : 0;
}

bool TcpLink::FinishConnect(ReplyWait wait, int ownMs, std::string* error) {
  if (!m_connecting) return true;
  // The deadline holds through interrupted polls: each poll waits only
  // what is left of it, and once it has passed one look decides.
  ReplyWait connect(wait.LengthMs(ownMs), 0);
  int r = 0;
  for (int ms = connect.NextReadMs(0); ms >= 0; ms = connect.NextReadMs(0)) {
    pollfd p{m_fd, POLLOUT, 0};
    r = ::poll(&p, 1, ms);
    if (r > 0 || (r < 0 && errno != EINTR)) break;
    // An interrupted poll counts as undecided, so a deadline that passes right after it is
    // reported as a time-out and not as a poll error.
    r = 0;
  }
  if (r == 0) {
    if (error) *error = "TCP connect to " + m_target + ": timed out";
    return false;
  }
  // The poll also wakes for a failed connect. SO_ERROR holds the outcome, with 0 for connected.
  int soError = 0;
  socklen_t len = sizeof soError;
  ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &soError, &len);
  if (r < 0 || soError != 0) {
    // SO_ERROR delivers its code without setting errno, which is where Reason looks.
    errno = soError ? soError : errno;
    if (error) *error = Reason("TCP connect to " + m_target);
    return false;
  }
  m_connecting = false;
  int on = 1;
  ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return true;
}

// Takes over the descriptor, which the link will close. m_connecting stays false, so FinishConnect
// returns true at once.
std::unique_ptr<TcpLink> TcpLink::Adopt(int fd) {
  std::unique_ptr<TcpLink> link(new TcpLink());
  link->m_fd = fd;
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return link;
}

TcpLink::~TcpLink() {
  if (m_fd >= 0) ::close(m_fd);
}

int TcpLink::Send(const std::uint8_t* data, std::size_t length) { return SendAll(m_fd, data, length); }

int TcpLink::Receive(std::uint8_t* buffer, std::size_t capacity, int timeoutMs) {
  // On a stream, recv with no room returns 0, which the check below would take for a closed
  // connection.
  if (capacity == 0) return 0;
  const long n = ReadWithin(m_fd, timeoutMs, [&] { return static_cast<long>(::recv(m_fd, buffer, capacity, MSG_DONTWAIT)); });
  if (n == kReadTimedOut) return 0;
  if (n <= 0) return -1;  // failed, or the peer closed the connection
  return static_cast<int>(n);
}

int TcpLink::WaitReadable(int timeoutMs) { return PollReadable(m_fd, timeoutMs); }

void TcpLink::DiscardInput() { DrainSocket(m_fd); }

}  // namespace comm::io

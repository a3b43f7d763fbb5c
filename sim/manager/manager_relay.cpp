/*
 * Relays frames between local clients on a Unix socket and devices reached by UDP or a serial
 * line. Start() must succeed before RunOnce() is called; each call is one turn of a poll loop that
 * reads input, serves whole messages, checks the deadlines and last erases dropped clients. UDP
 * frames leave at once from sockets belonging to the client, while serial requests queue per line
 * and go out one at a time. Replies to clients pass through Enqueue(), or for a port query
 * straight into the output buffer, and FlushClient() sends what the socket takes.
 */
#include "sim/manager/manager_relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "comm/io/com_map.h"
#include "comm/io/log.h"
#include "comm/io/manager_socket.h"
#include "comm/io/sockets.h"
#include "platform/file_util.h"
#include "platform/private_folder.h"

namespace qrvmanager {
namespace io = comm::io;

namespace {

constexpr std::size_t kReadChunk = 16384;
// At this limit RunOnce() stops asking for input from the client until messages have been served,
// so a fast sender is held back by its own socket.
constexpr std::size_t kMaxInput = 64 * 1024;  // unread input kept per client
constexpr std::size_t kMaxTargets = 16;       // UDP targets remembered per client
constexpr int kMaxDatagramsPerTurn = 16;
constexpr std::uint32_t kBroadcast = 0xFFFFFFFFu;

// A moment already past gives 0; a negative timeout would make poll wait without end.
int MillisecondsUntil(std::chrono::steady_clock::time_point when) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - std::chrono::steady_clock::now());
  return static_cast<int>(std::max<long long>(0, left.count()));
}

// The address this machine sends from to reach target (loopback for
// loopback), found by asking the routing table through an unsent connect.
std::uint32_t SourceAddressFor(std::uint32_t target) {
  if ((target >> 24) == 127) return INADDR_LOOPBACK;
  const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return INADDR_ANY;
  // Without this option the connect to a broadcast address is refused and no source address is
  // found.
  int on = 1;
  ::setsockopt(probe, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(target);
  // Connecting a datagram socket sends nothing; it only makes the kernel choose a route and a
  // local address, which getsockname then reads. The port has no bearing on the route looked up
  // here.
  to.sin_port = htons(9);
  std::uint32_t source = INADDR_ANY;
  sockaddr_in local{};
  socklen_t length = sizeof local;
  if (::connect(probe, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0 &&
      ::getsockname(probe, reinterpret_cast<sockaddr*>(&local), &length) == 0) {
    source = ntohl(local.sin_addr.s_addr);
  }
  ::close(probe);
  return source;
}

}  // namespace

// The relay number lies between 61000 and 64999: process 12345 gets 61345, since 12345 % 4000 is
// 345. It is what port queries are answered with and what Start() writes to the port file.
ManagerRelay::ManagerRelay(Options options, Limits limits, simcommon::RateLimitedLog::Clock logClock)
    : m_options(std::move(options)),
      m_limits(limits),
      m_gate(std::chrono::milliseconds(limits.acceptPauseMs)),
      m_repeats([](const std::string& kind, std::size_t held) { io::Log(simcommon::RateLimitedLog::summaryText(kind, held)); },
                std::move(logClock)) {
  // Above the kernel's ephemeral port range, so it names no TCP port a
  // program of ours connects to on this machine.
  m_relayNumber = 61000 + static_cast<int>(::getpid() % 4000);
}

ManagerRelay::~ManagerRelay() {
  for (auto& [id, client] : m_clients) CloseClient(client);
  // The socket file is removed only by a relay that opened a listening socket. One whose Start()
  // found another manager must leave that manager's file in place.
  if (m_listenFd >= 0) {
    ::close(m_listenFd);
    ::unlink(m_options.socketPath.c_str());
  }
}

bool ManagerRelay::Start(std::string* error) {
  sockaddr_un address{};
  // The path needs room for its terminating null as well, so a length equal to the array's size is
  // already too long.
  if (m_options.socketPath.size() >= sizeof address.sun_path) {
    *error = "socket path too long";
    return false;
  }
  // Another user who made the folder first would get every frame relayed.
  if (!platform::EnsurePrivateFolder(platform::DirName(m_options.socketPath), error)) return false;
  std::string ignored;
  // A file alone does not show that a manager is running, but an accepted connection does. The
  // unlink below must come after this test, or it would take the socket away from a running
  // manager.
  if (const int other = io::ConnectManagerSocket(m_options.socketPath, &ignored); other >= 0) {
    ::close(other);
    *error = "another manager already listens on " + m_options.socketPath;
    return false;
  }
  ::unlink(m_options.socketPath.c_str());  // left behind by a manager that ended without cleaning up
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, m_options.socketPath.c_str(), m_options.socketPath.size() + 1);
  m_listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  const mode_t old = ::umask(0077);  // only this user may connect, from the start
  // bind creates the socket file with the permissions the umask leaves, so the old mask, which
  // holds for the whole process, is put back only afterwards.
  const int bound = ::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::umask(old);
  if (bound != 0 || ::chmod(m_options.socketPath.c_str(), 0600) != 0 || ::listen(m_listenFd, 16) != 0) {
    *error = "socket " + m_options.socketPath + ": " + std::strerror(errno);
    return false;
  }
  // Written after listen, so whoever finds the number in the file can already connect.
  if (!m_options.portFile.empty()) {
    std::string text = std::to_string(m_relayNumber) + "\n";
    if (!platform::WriteFileAtomic(m_options.portFile, text.data(), text.size(), error)) return false;
  }
  // A serial port that cannot be opened here makes Start() fail, whereas one lost later is only
  // closed and tried again.
  for (auto& [id, route] : m_options.drivers) {
    if (route.kind != DriverRoute::Kind::Serial) continue;
    SerialRoute& serial = m_serial[id];
    serial.driver = static_cast<std::uint16_t>(id);
    const int com = io::ComPortNumber(route.device);
    serial.device = com > 0 ? io::ComPortDevice(com) : route.device;
    serial.settings = io::LineSettings{route.baudRate, 8, 0, 1};
    serial.port = io::SerialPort::Open(serial.device, serial.settings, error);
    if (!serial.port) return false;
  }
  return true;
}

// Shortens the caller's timeout to the nearest deadline. RunOnce() checks deadlines only after
// poll returns, so every new deadline has to be counted here too, or it is noticed late.
int ManagerRelay::NextWakeMs(int timeoutMs) const {
  int wait = timeoutMs;
  for (const auto& [id, c] : m_clients) {
    // These bytes have already left the socket, so poll would not report them and the client would
    // wait for the full timeout.
    if (HasWholeMessage(c)) return 0;  // messages left over from the last turn
    if (c.role != ConnectionRole::Relay) wait = std::min(wait, MillisecondsUntil(c.since + std::chrono::milliseconds(m_limits.helloMs)));
    if (c.inputEnded) wait = std::min(wait, MillisecondsUntil(c.lastRelayed + std::chrono::milliseconds(m_limits.lingerMs)));
  }
  for (const auto& [id, r] : m_serial) {
    // A closed port has no reply or answer to wait for, only its next attempt to open.
    if (!r.port) {
      wait = std::min(wait, MillisecondsUntil(r.nextReopen));
      continue;
    }
    if (!r.reply.empty()) wait = std::min(wait, MillisecondsUntil(r.lastByte + std::chrono::milliseconds(m_limits.serialGapMs)));
    if (r.answering) wait = std::min(wait, MillisecondsUntil(r.replyDeadline));
  }
  if (!m_gate.isOpen()) wait = m_gate.msUntilOpen(wait);
  return wait;
}

void ManagerRelay::RunOnce(int timeoutMs) {
  enum class Owner { Listen, Client, Udp, Serial };
  // Holds the id rather than a pointer, so the client or route is looked up again, and its state
  // checked, when its event is handled.
  struct Watch {
    Owner owner;
    int id;
    int fd;
  };
  std::vector<pollfd> fds;
  std::vector<Watch> watches;
  auto watch = [&](Owner owner, int id, int fd, short events) {
    // Both lists grow together: watches[i] tells whose descriptor fds[i] is.
    fds.push_back({fd, events, 0});
    watches.push_back({owner, id, fd});
  };
  // While the gate is shut the listening socket is left out; a waiting connection would otherwise
  // end every poll at once.
  if (m_gate.isOpen()) watch(Owner::Listen, 0, m_listenFd, POLLIN);
  for (auto& [id, c] : m_clients) {
    short events = 0;
    // A client that has ended its input stays readable for ever, so asking for POLLIN again would
    // keep the loop spinning.
    if (c.in.size() < kMaxInput && !c.closeWhenSent && !c.inputEnded) events |= POLLIN;
    // Asked for only with bytes waiting, since a socket with free room is writable all the time.
    if (c.outSent < c.out.size()) events |= POLLOUT;
    watch(Owner::Client, id, c.fd, events);
    for (auto& [source, fd] : c.udp) watch(Owner::Udp, id, fd, POLLIN);
  }
  for (auto& [id, r] : m_serial) {
    if (r.port) watch(Owner::Serial, id, r.port->Descriptor(), POLLIN);
  }
  const int ready = ::poll(fds.data(), fds.size(), NextWakeMs(timeoutMs));
  // A signal interrupts poll with EINTR; that is no error, and the turn simply runs on to its end
  // so the caller can look at its stop flag.
  if (ready < 0 && errno != EINTR) io::Log(std::string("poll: ") + std::strerror(errno));
  for (std::size_t i = 0; ready > 0 && i < fds.size(); ++i) {
    const short revents = fds[i].revents;
    if (!revents) continue;
    const Watch& w = watches[i];
    if (w.owner == Owner::Listen) {
      Accept();
      continue;
    }
    if (w.owner == Owner::Serial) {
      auto it = m_serial.find(w.id);
      if (it == m_serial.end() || !it->second.port) continue;
      // Input comes before the hang-up, so bytes that arrived ahead of it are still read.
      if (revents & POLLIN) {
        ReadSerial(it->second);
      } else if (revents & (POLLHUP | POLLERR | POLLNVAL)) {
        SerialVanished(it->second, "hung up");
      }
      continue;
    }
    auto it = m_clients.find(w.id);
    // An earlier event of this turn may have dropped the client; its remaining events, on its UDP
    // sockets too, are then skipped.
    if (it == m_clients.end() || it->second.dropped) continue;
    Client& c = it->second;
    if (w.owner == Owner::Udp) {
      ReadUdp(c, w.fd);
    } else {
      if (revents & POLLOUT) FlushClient(c);
      if (c.inputEnded && (revents & (POLLHUP | POLLERR))) {
        c.dropped = true;  // gone both ways: nobody left to answer
      } else if (revents & (POLLIN | POLLHUP | POLLERR)) {
        // Hang-up and error go to ReadClient() as well, where recv tells an orderly end from a
        // failure.
        ReadClient(w.id, c);
      }
    }
  }
  // Complete messages are served a few per client and turn, so one
  // client's stream cannot hold up the others.
  for (auto& [id, c] : m_clients) {
    if (!c.dropped) ServeInput(id, c);
  }
  const auto now = Clock::now();
  for (auto& [id, c] : m_clients) {
    // A client that has not become a relay client within helloMs is dropped, so idle connections
    // cannot use up the client limit.
    if (!c.dropped && c.role != ConnectionRole::Relay && now - c.since > std::chrono::milliseconds(m_limits.helloMs)) {
      Drop(c, "said nothing");
    }
    if (!c.dropped && c.closeWhenSent && c.outSent >= c.out.size()) CloseClient(c);
    if (!c.dropped && c.inputEnded && Answered(id, c)) CloseClient(c);
  }
  // Runs for every line each turn, with or without an event, because the end of a reply and a
  // missing answer show only as time passing.
  for (auto& [id, r] : m_serial) ServeSerialClock(r);
  m_repeats.tick();
  // Clients are erased here and nowhere else, so references to them hold for the rest of the turn.
  // CloseClient() may already have run for one of them; it finds fd at -1 and closes nothing
  // twice.
  for (auto it = m_clients.begin(); it != m_clients.end();) {
    if (it->second.dropped) {
      CloseClient(it->second);
      it = m_clients.erase(it);
    } else {
      ++it;
    }
  }
}

void ManagerRelay::Accept() {
  // At most 16 connections a turn; the rest stay in the listen queue and the next poll reports
  // them.
  for (int i = 0; i < 16; ++i) {
    const int fd = m_gate.accept(m_listenFd);
    if (fd < 0) {
      // Saved first, because the calls before the log line may change errno.
      const int error = errno;
      if (!m_gate.isOpen() && m_repeats.allow("paused accepting"))
        io::Log(std::string("accept: ") + std::strerror(error) + "; pausing new connections");
      return;
    }
    const long uid = io::PeerUid(fd);
    // Only processes of the user this manager runs as may use the relay.
    if (uid != static_cast<long>(::geteuid())) {
      if (m_repeats.allow("refused a connection of another user"))
        io::Log("refused a connection of uid " + std::to_string(uid));
      ::close(fd);
      continue;
    }
    if (m_clients.size() >= m_limits.maxClients) {
      if (m_repeats.allow("refused a connection beyond the client limit"))
        io::Log("refused a connection: " + std::to_string(m_limits.maxClients) + " clients already");
      ::close(fd);
      continue;
    }
    // Ids are not reused, so a serial request still queued for a client that has gone cannot reach
    // a newer one. 0 must not be handed out, as a route's answering uses it for nobody.
    Client& c = m_clients[m_nextClient++];
    c.fd = fd;
    c.since = Clock::now();
  }
}

void ManagerRelay::ReadClient(int /*id*/, Client& client) {
  // With no room left recv would be asked for 0 bytes and return 0, which below would pass for the
  // end of the input.
  if (client.in.size() >= kMaxInput) return;
  std::uint8_t chunk[kReadChunk];
  // Reads no further than the limit: with 60000 bytes held, at most 5536 more are taken.
  const ssize_t n = ::recv(client.fd, chunk, std::min(sizeof chunk, kMaxInput - client.in.size()), MSG_DONTWAIT);
  if (n == 0) {
    // The client sent all it will; what it asked is still answered.
    client.inputEnded = true;
    return;
  }
  if (n < 0) {
    // Nothing to read at the moment, or an interrupted call, is no reason to drop the client.
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) client.dropped = true;
    return;
  }
  client.in.insert(client.in.end(), chunk, chunk + n);
}

void ManagerRelay::ServeInput(int id, Client& client) {
  if (client.closeWhenSent) return;
  std::vector<io::ManagerMessage> messages;
  // Takes at most maxMessagesPerTurn messages. If whole ones remain, NextWakeMs() returns 0 and
  // the next turn goes on with them.
  const InputVerdict verdict = ParseClientInput(client.role, client.in, m_limits.maxMessagesPerTurn, &messages);
  if (verdict == InputVerdict::PortQuery) {
    const std::vector<std::uint8_t> reply = io::EncodePortReply(m_relayNumber);
    client.out.insert(client.out.end(), reply.begin(), reply.end());
    // RunOnce() closes the connection once the reply has left, which may take more than one turn
    // if the socket is full.
    client.closeWhenSent = true;
    FlushClient(client);
    return;
  }
  for (const io::ManagerMessage& m : messages) {
    // Answering an earlier message may have dropped the client, when its queue was full or its
    // socket failed.
    if (client.dropped) break;
    if (m.kind != io::ManagerKind::Send) {
      SendStatus(client, m, io::kManagerBadMessage);
    } else {
      Relay(id, client, m);
    }
  }
  // Comes after the loop, so messages ahead of the bad bytes are still carried out.
  if (verdict == InputVerdict::Refused) Drop(client, "sent bytes that are no manager message");
}

void ManagerRelay::FlushClient(Client& client) {
  while (client.outSent < client.out.size()) {
    const ssize_t n = ::send(client.fd, client.out.data() + client.outSent, client.out.size() - client.outSent,
                             MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n > 0) {
      client.outSent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // The socket is full: the rest stays in out, and RunOnce() asks for POLLOUT to continue.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    client.dropped = true;
    return;
  }
  if (client.outSent == client.out.size()) {
    client.out.clear();
    client.outSent = 0;
  } else if (client.outSent > client.out.size() / 2) {
    // Sent bytes are cut off only when they are more than half, to avoid moving the rest after
    // each small send. Of 1000 bytes with 400 sent nothing moves; with 600 sent the other 400 move
    // to the front and outSent returns to 0.
    client.out.erase(client.out.begin(), client.out.begin() + static_cast<long>(client.outSent));
    client.outSent = 0;
  }
}

void ManagerRelay::Enqueue(Client& client, const io::ManagerMessage& message) {
  if (client.dropped) return;
  const std::vector<std::uint8_t> bytes = io::EncodeManagerMessage(message);
  // Counts only unsent bytes. Without this limit a client that never reads would make the queue
  // grow as long as devices answer.
  if (client.out.size() - client.outSent + bytes.size() > m_limits.maxQueuedBytes) {
    Drop(client, "does not read what it is sent");
    return;
  }
  client.out.insert(client.out.end(), bytes.begin(), bytes.end());
  FlushClient(client);
}

// Only marks the client and leaves its sockets open, because callers up the stack still hold a
// reference; RunOnce() closes and erases it at the end of the turn.
void ManagerRelay::Drop(Client& client, const std::string& why) {
  if (client.dropped) return;
  if (m_repeats.allow("dropped a client that " + why)) io::Log("dropping a client that " + why);
  client.dropped = true;
}

void ManagerRelay::CloseClient(Client& client) {
  for (auto& [source, fd] : client.udp) ::close(fd);
  client.udp.clear();
  if (client.fd >= 0) ::close(client.fd);
  client.fd = -1;
  client.dropped = true;
}

// Anything but Incomplete counts, malformed input included, so ServeInput() gets to refuse it at
// once.
bool ManagerRelay::HasWholeMessage(const Client& client) const {
  return client.role == ConnectionRole::Relay && !client.in.empty() &&
         io::DecodeManagerMessage(client.in.data(), client.in.size(), nullptr, nullptr) != io::ManagerDecode::Incomplete;
}

// Decides when a client that has ended its input can be closed: no message left to serve, no
// output unsent, no serial request of its own queued or on the line, and lingerMs gone by since
// its last UDP frame.
bool ManagerRelay::Answered(int id, const Client& client) const {
  if (HasWholeMessage(client) || client.outSent < client.out.size()) return false;
  for (const auto& [driver, route] : m_serial) {
    if (route.answering == id) return false;
    for (const SerialRequest& r : route.waiting)
      if (r.client == id) return false;
  }
  // A device's reply to the last frame relayed may still be on its way.
  return Clock::now() - client.lastRelayed >= std::chrono::milliseconds(m_limits.lingerMs);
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
  // A UDP reply does not say which driver it is for, so ReadUdp() labels it with the driver the
  // client used last.
  client.lastDriver = m.driverId;
  if (driver->second.kind == DriverRoute::Kind::Serial) {
    SerialRoute& route = m_serial[m.driverId];
    // A request tries the port at once, without waiting for nextReopen.
    if (!route.port) TryReopen(route);  // plugged in again since the last try
    if (!route.port) {
      SendStatus(client, m, io::kManagerSendFailed);
      return;
    }
    // Queued even when the line is free; StartNextSerial() sends it right away in that case and
    // otherwise leaves it for a later turn.
    route.waiting.push_back({id, m});
    StartNextSerial(route);
    return;
  }
  RelayUdp(client, m);
}

int ManagerRelay::UdpSocketFor(Client& client, std::uint32_t target) {
  const std::uint32_t source = SourceAddressFor(target);
  // One socket per client and source address. As clients do not share sockets, a datagram's socket
  // already tells whom it is for.
  if (auto it = client.udp.find(source); it != client.udp.end()) return it->second;
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
  // Bound to the address it sends from, not to every address of the machine.
  sockaddr_in local{};
  local.sin_family = AF_INET;
  // The port stays 0, so the system picks a free one for each socket.
  local.sin_addr.s_addr = htonl(source);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
    io::Log(std::string("UDP bind: ") + std::strerror(errno));
    ::close(fd);
    return -1;
  }
  client.udp[source] = fd;
  return fd;
}

void ManagerRelay::RelayUdp(Client& client, const io::ManagerMessage& m) {
  if (!TargetAllowed(m.address)) {
    // One kind for every address, so that a client cannot grow the log by
    // varying the target.
    if (m_repeats.allow("refused to relay beyond loopback")) {
      io::Log("refusing to relay to " + io::AddressText(m.address) + " (loopback only)");
    }
    SendStatus(client, m, io::kManagerTargetRefused);
    return;
  }
  const int fd = UdpSocketFor(client, m.address);
  if (fd < 0) {
    SendStatus(client, m, io::kManagerSendFailed);
    return;
  }
  // The mapped port is also the one remembered below, since the device's reply comes from there.
  const auto port = static_cast<std::uint16_t>(io::MapWellKnownPort(m.port));
  // Each frame names its own target, so it is sent with sendto.
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(m.address);
  to.sin_port = htons(port);
  const ssize_t n = ::sendto(fd, m.payload.data(), m.payload.size(), MSG_NOSIGNAL,
                             reinterpret_cast<sockaddr*>(&to), sizeof to);
  const bool sent = n == static_cast<ssize_t>(m.payload.size());
  if (sent) {
    auto known = std::find_if(client.targets.begin(), client.targets.end(), [&](const UdpTarget& t) {
      return t.address == m.address && t.port == port;
    });
    // A target used again moves to the back, so the front is the one unused for longest; a
    // seventeenth target pushes it out, and its late replies are then ignored.
    if (known != client.targets.end()) client.targets.erase(known);
    client.targets.push_back(UdpTarget{m.address, port});
    if (client.targets.size() > kMaxTargets) client.targets.pop_front();
  }
  // Starts the linger time that Answered() grants for a reply.
  if (sent) client.lastRelayed = Clock::now();
  SendStatus(client, m, sent ? io::kManagerDelivered : io::kManagerSendFailed);
}

void ManagerRelay::ReadUdp(Client& client, int fd) {
  // The limit keeps a busy device from holding up the turn; remaining datagrams are reported by
  // the next poll.
  for (int i = 0; i < kMaxDatagramsPerTurn && !client.dropped; ++i) {
    std::uint8_t buffer[io::kManagerMaxPayload];
    sockaddr_in from{};
    socklen_t len = sizeof from;
    const ssize_t n = ::recvfrom(fd, buffer, sizeof buffer, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &len);
    if (n < 0) return;
    const std::uint32_t address = ntohl(from.sin_addr.s_addr);
    const std::uint16_t port = ntohs(from.sin_port);
    // Only the targets this client addressed may answer it; after a
    // broadcast every device may.
    const bool expected = std::any_of(client.targets.begin(), client.targets.end(), [&](const UdpTarget& t) {
      return t.address == kBroadcast || (t.address == address && t.port == port);
    });
    if (!expected) continue;
    SendData(client, client.lastDriver, address, port, buffer, static_cast<std::size_t>(n));
  }
}

void ManagerRelay::StartNextSerial(SerialRoute& route) {
  // One request at a time, because bytes on a serial line do not say which request they answer.
  // The loop goes round again only for requests whose client has gone.
  while (route.port && !route.answering && !route.waiting.empty()) {
    SerialRequest request = std::move(route.waiting.front());
    route.waiting.pop_front();
    auto it = m_clients.find(request.client);
    if (it == m_clients.end() || it->second.dropped) continue;
    const auto& payload = request.message.payload;
    route.port->DiscardInput();  // what came before this request answers nobody
    if (route.port->Send(payload.data(), payload.size()) != static_cast<int>(payload.size())) {
      // This request has left the queue and is not yet in answering, so SerialVanished() would not
      // report it; its client is told here, exactly once.
      SendStatus(it->second, request.message, io::kManagerSendFailed);
      SerialVanished(route, std::string("write failed: ") + std::strerror(errno));
      return;
    }
    // Says only that the bytes were written to the port; an answer from the device follows as a
    // separate data message, or not at all.
    SendStatus(it->second, request.message, io::kManagerDelivered);
    route.answering = request.client;
    route.replyDeadline = Clock::now() + std::chrono::milliseconds(m_limits.serialReplyMs);
    route.reply.clear();
  }
}

void ManagerRelay::ReadSerial(SerialRoute& route) {
  std::uint8_t buffer[io::kManagerMaxPayload];
  // The room left in the frame, so that reply never grows beyond one message's payload.
  const std::size_t room = io::kManagerMaxPayload - std::min(route.reply.size(), io::kManagerMaxPayload);
  if (room == 0) return;  // a full frame waits for its gap
  const int n = route.port->Receive(buffer, room, 0);
  if (n < 0) {
    SerialVanished(route, "read failed");
    return;
  }
  if (n == 0) return;
  route.reply.insert(route.reply.end(), buffer, buffer + n);
  // Each arrival restarts the gap after which the reply counts as complete.
  route.lastByte = Clock::now();
}

void ManagerRelay::ServeSerialClock(SerialRoute& route) {
  if (!route.port) {
    if (Clock::now() >= route.nextReopen) TryReopen(route);
    return;
  }
  const auto now = Clock::now();
  // The frame's length is not known here, so the reply ends when the line has been quiet for
  // serialGapMs or a full payload has come in.
  const bool gapPassed = !route.reply.empty() &&
                         (now - route.lastByte >= std::chrono::milliseconds(m_limits.serialGapMs) ||
                          route.reply.size() >= io::kManagerMaxPayload);
  if (gapPassed) {
    // The reply belongs to the client whose request is on the line.
    auto it = m_clients.find(route.answering);
    // With answering at 0 nobody asked, and the bytes are thrown away below.
    if (route.answering && it != m_clients.end() && !it->second.dropped) {
      SendData(it->second, route.driver, 0, 0, route.reply.data(), route.reply.size());
    }
    route.reply.clear();
    route.answering = 0;
  } else if (route.answering && route.reply.empty() && now >= route.replyDeadline) {
    route.answering = 0;  // no answer: the line goes to the next request
  }
  // Called each turn, so a line just freed takes its next request without delay.
  StartNextSerial(route);
}

// Tells every client with a request on the line or in the queue that it failed, so none waits for
// an answer that cannot come.
void ManagerRelay::SerialVanished(SerialRoute& route, const std::string& why) {
  io::Log("serial port " + route.device + " " + why + "; closed until it comes back");
  route.port.reset();
  route.reply.clear();
  auto fail = [&](int clientId, const io::ManagerMessage& about) {
    auto it = m_clients.find(clientId);
    if (it != m_clients.end()) SendStatus(it->second, about, io::kManagerSendFailed);
  };
  if (route.answering) {
    // The request on the line was not kept after sending, so its status is built from the route's
    // driver alone, with the command SendData() uses.
    io::ManagerMessage about;
    about.command = 257;
    about.driverId = route.driver;
    fail(route.answering, about);
    route.answering = 0;
  }
  for (const SerialRequest& r : route.waiting) fail(r.client, r.message);
  route.waiting.clear();
  route.nextReopen = Clock::now() + std::chrono::milliseconds(m_limits.reopenMs);
}

void ManagerRelay::TryReopen(SerialRoute& route) {
  std::string error;
  // A failed attempt is not logged; it would repeat every reopenMs while the port is away, and its
  // loss is already in the log.
  route.port = io::SerialPort::Open(route.device, route.settings, &error);
  if (route.port) {
    io::Log("serial port " + route.device + " is back");
  } else {
    route.nextReopen = Clock::now() + std::chrono::milliseconds(m_limits.reopenMs);
  }
}

// Repeats the command, driver, address and port of the message it is about, which lets the client
// match the status to its request.
void ManagerRelay::SendStatus(Client& client, const io::ManagerMessage& about, std::uint16_t status) {
  io::ManagerMessage m;
  m.kind = io::ManagerKind::Status;
  m.command = about.command;
  m.driverId = about.driverId;
  m.address = about.address;
  m.port = about.port;
  m.status = status;
  Enqueue(client, m);
}

// Serial replies come with address and port 0, as only UDP replies have a sender to name.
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
  Enqueue(client, m);
}

}  // namespace qrvmanager

/*
 * Runs each slot read on a non-blocking socket of its own, from connecting through awaiting the
 * reply to ended. Begin starts the connect and puts the exchange in m_running, or its answer
 * straight in m_ended when it fails at once. Wait polls the running exchanges, sends the read once
 * a connect succeeds, feeds arriving bytes to the reply reader and hands over m_ended. The one
 * deadline of an exchange covers the connect first and is set anew for the reply when the read is
 * sent.
 */
#include "comm/slots/socket_slot_links.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "comm/io/modbus_master.h"
#include "comm/io/sockets.h"
#include "comm/slots/slot_words.h"

namespace comm::slots {
namespace {

// Every connection is new, so its one request is the first: transaction 1,
// unit 0, as a Modbus master opened for it would send.
constexpr std::uint16_t kTransaction = 1;
constexpr int kUnit = 0;
int Remaining(std::chrono::steady_clock::time_point deadline) {
  // The cast drops fractions: 0.7 ms left becomes 0, which Wait takes as expired instead of
  // polling again with a zero time-out.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

}  // namespace

SocketSlotOptions ProgramSlotOptions(std::size_t capacity) {
  SocketSlotOptions options;
  options.capacity = capacity;
  options.port = io::MapWellKnownPort(502);
  options.connectTimeoutMs = io::TcpConnectTimeoutMs();
  options.replyTimeoutMs = io::ModbusReplyTimeoutMs();
  return options;
}

SocketSlotLinks::~SocketSlotLinks() {
  for (const Exchange& e : m_running) ::close(e.fd);
}

void SocketSlotLinks::Begin(std::size_t index, const SlotTarget& target,
                            const std::array<std::uint8_t, 4>& readData) {
  Exchange e{index, -1, false, Clock::time_point{}, SlotReplyReader(kTransaction, kUnit, readData)};
  e.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  // The range is checked before the cast to 16 bits below, which would turn 65537 into port 1.
  if (e.fd < 0 || m_options.port < 1 || m_options.port > 65535) {
    if (e.fd >= 0) ::close(e.fd);
    m_ended.push_back({index, SlotAnswer{}});
    return;
  }
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<std::uint16_t>(m_options.port));
  to.sin_addr.s_addr = htonl(target.address);
  if (::connect(e.fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
    e.connected = true;
    if (!SendRead(e)) {
      ::close(e.fd);
      m_ended.push_back({index, SlotAnswer{true, std::nullopt}});
      return;
    }
  } else if (errno == EINPROGRESS) {
    e.deadline = Clock::now() + std::chrono::milliseconds(m_options.connectTimeoutMs);
  } else {
    // Refused (or no route): the controller is not asked.
    ::close(e.fd);
    m_ended.push_back({index, SlotAnswer{}});
    return;
  }
  m_running.push_back(std::move(e));
}

bool SocketSlotLinks::SendRead(Exchange& e) {
  const std::vector<std::uint8_t>& request = e.reader.Request();
  const ssize_t sent = ::send(e.fd, request.data(), request.size(), MSG_NOSIGNAL);
  // A partly sent request ends the exchange, since no rest is kept to send later.
  if (sent != static_cast<ssize_t>(request.size())) return false;
  e.deadline = Clock::now() + std::chrono::milliseconds(m_options.replyTimeoutMs);
  return true;
}

bool SocketSlotLinks::Receive(Exchange& e, SlotAnswer& answer) {
  answer = SlotAnswer{true, std::nullopt};
  std::uint8_t chunk[600];
  const ssize_t n = ::recv(e.fd, chunk, sizeof chunk, 0);
  // Nothing could be read this time; the exchange stays open until more arrives or its deadline
  // passes.
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return false;
  if (n <= 0) return true;  // closed or failed before a whole reply
  return e.reader.Take(chunk, static_cast<std::size_t>(n), &answer.data);
}

void SocketSlotLinks::End(std::size_t at, SlotAnswer answer) {
  ::close(m_running[at].fd);
  m_ended.push_back({m_running[at].index, std::move(answer)});
  // The erase destroys or overwrites the entry at this place, so a caller's reference to it must
  // not be used after End.
  m_running.erase(m_running.begin() + static_cast<std::ptrdiff_t>(at));
}

std::vector<std::pair<std::size_t, SlotAnswer>> SocketSlotLinks::Wait(int milliseconds) {
  // Exchanges that ended when they began are handed back without a wait.
  int timeout = m_ended.empty() ? std::max(milliseconds, 0) : 0;
  // The nearest deadline shortens the wait: with 40 ms asked for and 15 ms left on one exchange,
  // poll gets 15.
  for (const Exchange& e : m_running) timeout = std::min(timeout, Remaining(e.deadline));
  std::vector<pollfd> fds;
  fds.reserve(m_running.size());
  for (const Exchange& e : m_running)
    fds.push_back({e.fd, static_cast<short>(e.connected ? POLLIN : POLLOUT), 0});
  if (!fds.empty()) {
    int r;
    do {
      r = ::poll(fds.data(), fds.size(), timeout);
    } while (r < 0 && errno == EINTR);
    // After a failed poll no events are reported, so the loop below looks at deadlines alone.
    if (r < 0) std::fill(fds.begin(), fds.end(), pollfd{-1, 0, 0});
  }
  // From the back, so that ending one does not move those still to look at.
  for (std::size_t i = m_running.size(); i-- > 0;) {
    Exchange& e = m_running[i];
    const short events = fds[i].revents;
    // A failed connect also raises events, so SO_ERROR has to tell success from failure.
    if (!e.connected && events != 0) {
      int error = 0;
      socklen_t length = sizeof error;
      if (::getsockopt(e.fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
        End(i, SlotAnswer{});
        continue;
      }
      e.connected = true;
      if (!SendRead(e)) End(i, SlotAnswer{true, std::nullopt});
      continue;
    }
    if (e.connected && events != 0) {
      SlotAnswer answer;
      if (Receive(e, answer)) {
        End(i, std::move(answer));
        continue;
      }
    }
    // Also reached after part of a reply: arriving pieces do not extend the deadline.
    if (Remaining(e.deadline) == 0) End(i, SlotAnswer{e.connected, std::nullopt});
  }
  std::vector<std::pair<std::size_t, SlotAnswer>> ended;
  ended.swap(m_ended);
  return ended;
}

}  // namespace comm::slots

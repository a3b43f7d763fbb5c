/*
 * Runs Modbus TCP connections from accept to close in turns driven by the caller's poll loop.
 * serve() accepts, flushes and reads what poll reported, then passes whole requests to the
 * handler, whose replies come back through send() into the client's output queue. What the socket
 * does not take at once waits for POLLOUT in a later turn. Failures only mark a client as dropped;
 * its descriptor is closed and its entry erased at the end of serve(), or by closeAll().
 */
#include "sim/common/modbus_tcp_server.h"

#include "sim/common/modbus_framing.h"
#include "sim/common/sockets.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace simcommon {
namespace {

constexpr const char* kRoute = "modbus-tcp";
constexpr int kAcceptsPerTurn = 16;

} // namespace

ModbusTcpServer::ModbusTcpServer(FrameLog& log, Handler handler, TcpLimits limits, RateLimitedLog::Clock logClock)
    : m_log(log),
      m_handler(std::move(handler)),
      m_limits(limits),
      m_gate(limits.acceptPause),
      m_repeats(
          [this](const std::string& kind, std::size_t held) {
              m_log.add({std::chrono::system_clock::now(), kRoute, false, "", {}, RateLimitedLog::summaryText(kind, held)});
          },
          std::move(logClock)) {}

ModbusTcpServer::~ModbusTcpServer() { closeAll(); }

std::size_t ModbusTcpServer::listen(std::uint32_t address, std::uint16_t port) {
    const int fd = openBound(SOCK_STREAM, address, port);
    try {
        listenWide(fd);
    } catch (...) {
        // The descriptor is not in m_endpoints yet, so closeAll() would not find it.
        close(fd);
        throw;
    }
    m_endpoints.push_back({fd, ipv4Text(address)});
    return m_endpoints.size() - 1;
}

std::uint16_t ModbusTcpServer::port(std::size_t endpoint) const {
    return endpoint < m_endpoints.size() ? boundPort(m_endpoints[endpoint].fd) : 0;
}

void ModbusTcpServer::closeAll() {
    for (auto& e : m_endpoints) close(e.fd);
    m_endpoints.clear();
    for (auto& [id, c] : m_clients) close(c.fd);
    m_clients.clear();
}

void ModbusTcpServer::addPollFds(std::vector<pollfd>& fds) const {
    const bool accepting = m_gate.isOpen();
    // While accepting is paused the endpoint keeps its slot with descriptor -1, which poll
    // ignores, so the positions that serve() relies on do not shift.
    for (const auto& e : m_endpoints) fds.push_back({accepting ? e.fd : -1, POLLIN, 0});
    for (const auto& [id, c] : m_clients) {
        short events = 0;
        // Served bytes do not count as they are discarded before the next read. A client whose
        // input is full is not polled for reading until requests have been served.
        if (!c.inputEnded && c.in.size() - c.inUsed < m_limits.maxInput) events |= POLLIN;
        if (c.outSent < c.out.size()) events |= POLLOUT;
        fds.push_back({c.fd, events, 0});
    }
}

int ModbusTcpServer::msUntilWork(int cap) const {
    // Requests left over by the per-turn limit are already in memory, so no descriptor would wake
    // poll for them.
    for (const auto& [id, c] : m_clients)
        if (hasWholeRequest(c)) return 0;
    return m_gate.isOpen() ? cap : m_gate.msUntilOpen(cap);
}

void ModbusTcpServer::serve(const pollfd* fds, std::size_t count) {
    // The same order as addPollFds: endpoints, then the clients by id (the
    // ones accepted now come after them).
    std::vector<std::uint64_t> polled;
    // The ids are collected before accept() adds clients, which have no pollfd in this turn.
    for (auto it = m_clients.begin(); it != m_clients.end() && m_endpoints.size() + polled.size() < count; ++it)
        polled.push_back(it->first);
    std::size_t i = 0;
    for (std::size_t e = 0; e < m_endpoints.size() && i < count; ++e, ++i)
        if (fds[i].fd >= 0 && (fds[i].revents & POLLIN)) accept(e);
    for (std::uint64_t id : polled) {
        const short revents = fds[i++].revents;
        Client& c = m_clients.at(id);
        if (revents & POLLOUT) flush(c);
        // A hangup or error is also met by reading, so that recv() delivers remaining bytes before
        // it reports the end.
        if (!c.dropped && !c.inputEnded && (revents & (POLLIN | POLLHUP | POLLERR))) read(c);
        else if (!c.dropped && c.inputEnded && (revents & (POLLHUP | POLLERR))) c.dropped = true;
    }
    for (auto& [id, c] : m_clients)
        if (!c.dropped) serveRequests(id, c);
    m_repeats.tick();
    for (auto it = m_clients.begin(); it != m_clients.end();) {
        Client& c = it->second;
        // A client that sent all it will is closed once it has its answers.
        if (!c.dropped && c.inputEnded && !hasWholeRequest(c) && c.outSent >= c.out.size()) c.dropped = true;
        // Erasing waits until here so that the Client references and map iterators used above stay
        // valid when a handler's send() drops a client.
        if (c.dropped) {
            close(c.fd);
            it = m_clients.erase(it);
        } else {
            ++it;
        }
    }
}

void ModbusTcpServer::accept(std::size_t endpoint) {
    // The limit keeps a burst of connections from holding up the turn; the rest stay in the listen
    // queue.
    for (int n = 0; n < kAcceptsPerTurn; ++n) {
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const int fd = m_gate.accept(m_endpoints[endpoint].fd, reinterpret_cast<sockaddr*>(&from), &length);
        if (fd < 0) return;
        setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &m_limits.sendBuffer, sizeof m_limits.sendBuffer);
        // Ids only grow, so the map's order puts new clients last.
        Client& c = m_clients[m_nextClient++];
        c.fd = fd;
        c.endpoint = endpoint;
        c.peer = peerText(from);
    }
}

void ModbusTcpServer::read(Client& c) {
    // Served bytes make room first.
    if (c.inUsed > 0) {
        c.in.erase(c.in.begin(), c.in.begin() + static_cast<long>(c.inUsed));
        c.inUsed = 0;
    }
    const std::size_t room = m_limits.maxInput - std::min(m_limits.maxInput, c.in.size());
    if (room == 0) return;
    std::uint8_t chunk[16384];
    const ssize_t n = recv(c.fd, chunk, std::min(room, sizeof chunk), MSG_DONTWAIT);
    if (n > 0) c.in.insert(c.in.end(), chunk, chunk + n);
    if (n == 0) c.inputEnded = true;  // what it asked is still answered
    // A read that found nothing or was interrupted is tried again in a later turn; other errors
    // end the connection.
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) c.dropped = true;
}

bool ModbusTcpServer::hasWholeRequest(const Client& c) const {
    if (c.dropped) return false;
    const auto length = mbapRequestLength(c.in.data() + c.inUsed, c.in.size() - c.inUsed);
    // A bad header counts as work too, so that serveRequests() gets to close the connection.
    return !length || *length > 0;
}

void ModbusTcpServer::serveRequests(std::uint64_t id, Client& c) {
    for (std::size_t n = 0; n < m_limits.maxRequestsPerTurn && !c.dropped; ++n) {
        const std::uint8_t* at = c.in.data() + c.inUsed;
        const std::size_t left = c.in.size() - c.inUsed;
        const auto length = mbapRequestLength(at, left);
        if (!length) {
            if (m_repeats.allow("connections closed for a bad MBAP header"))
                m_log.add({std::chrono::system_clock::now(), kRoute, true, c.peer, Bytes(at, at + left),
                           "bad MBAP header, connection closed"});
            c.dropped = true;
            return;
        }
        if (*length == 0) break;
        // The position moves on before the handler runs, but the bytes stay in place: send()
        // touches only the output. The request's pointers lead into this buffer, so a handler that
        // replies later must copy what it needs.
        c.inUsed += *length;
        m_handler(TcpRequest{id, &c.peer, c.endpoint, &m_endpoints[c.endpoint].local, at, *length});
    }
    if (c.inUsed == c.in.size()) {
        c.in.clear();
        c.inUsed = 0;
    }
}

bool ModbusTcpServer::send(std::uint64_t client, const Bytes& wire) { return send(client, wire, wire); }

bool ModbusTcpServer::send(std::uint64_t client, const Bytes& wire, const Bytes& logged) {
    auto it = m_clients.find(client);
    if (it == m_clients.end() || it->second.dropped) return false;
    Client& c = it->second;
    // Only unsent bytes count. With the default limit a queue of exactly 262144 bytes is accepted;
    // one more drops the client, and none of the new reply is queued.
    if (c.out.size() - c.outSent + wire.size() > m_limits.maxQueued) {
        drop(c, "replies not read, connection closed");
        return false;
    }
    c.out.insert(c.out.end(), wire.begin(), wire.end());
    // Logged when queued, which may be before the client's socket has taken it.
    m_log.add({std::chrono::system_clock::now(), kRoute, false, c.peer, logged, ""});
    flush(c);
    return true;
}

void ModbusTcpServer::flush(Client& c) {
    while (c.outSent < c.out.size()) {
        const ssize_t n = ::send(c.fd, c.out.data() + c.outSent, c.out.size() - c.outSent, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            c.outSent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // The socket's buffer is full; addPollFds() asks for POLLOUT as long as bytes are left.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        c.dropped = true;  // the client has gone
        return;
    }
    if (c.outSent == c.out.size()) {
        c.out.clear();
        c.outSent = 0;
    } else if (c.outSent > c.out.size() / 2) {
        // Compacting only when more than half is sent moves fewer bytes than it frees: with 600 of
        // 1000 sent, 400 are moved.
        c.out.erase(c.out.begin(), c.out.begin() + static_cast<long>(c.outSent));
        c.outSent = 0;
    }
}

void ModbusTcpServer::drop(Client& c, const std::string& why) {
    if (m_repeats.allow(why)) m_log.add({std::chrono::system_clock::now(), kRoute, false, c.peer, {}, why});
    c.dropped = true;
}

} // namespace simcommon

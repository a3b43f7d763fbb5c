#include "sim/blxsim/blx_sim.h"

#include "sim/common/modbus_framing.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace blxsim {
namespace {

using simcommon::getU16;

constexpr std::uint8_t kManagerTagHigh = 0x42;
constexpr std::uint32_t kLoopbackBroadcast = 0x7FFFFFFF;  // 127.255.255.255
constexpr std::size_t kManagerFrameMax = 1500;
// A serial line stays quiet this long before half-received bytes are dropped.
constexpr auto kSerialGap = std::chrono::milliseconds(500);

std::uint16_t boundPort(int fd) {
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    return ntohs(sa.sin_port);
}

std::string peerText(const sockaddr_in& sa) {
    char buf[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &sa.sin_addr, buf, sizeof buf);
    return std::string(buf) + ":" + std::to_string(ntohs(sa.sin_port));
}

// Loopback only: the simulator serves this machine.
int openBound(int type, std::uint32_t address, std::uint16_t port) {
    int fd = socket(AF_INET, type | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    int on = 1;
    // Any-port binds stay exclusive: with SO_REUSEADDR the kernel may hand
    // out a port another such socket already holds.
    if (port != 0) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(address);
    sa.sin_port = htons(port);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
        close(fd);
        throw std::runtime_error("cannot bind " + peerText(sa) + ": " + std::strerror(errno));
    }
    return fd;
}

bool knownFunction(std::uint8_t fn) {
    return fn == 3 || fn == 4 || fn == 6 || fn == 16 || fn == 17 || fn == 35 || fn == 36 || fn == 100 ||
           fn == simcommon::kProbeFunction;
}

} // namespace

BlxSim::BlxSim(ControllerSetup setup, BlxSimOptions options)
    : m_controller(std::move(setup)), m_options(std::move(options)) {
    if (!m_options.logFile.empty() && !m_log.openFile(m_options.logFile))
        throw std::runtime_error("cannot open log file " + m_options.logFile);
}

BlxSim::~BlxSim() {
    stop();
    simcommon::closePty(m_pty);
}

void BlxSim::start() {
    if (m_running) return;
    in_addr parsed{};
    if (inet_pton(AF_INET, m_options.address.c_str(), &parsed) != 1 || (ntohl(parsed.s_addr) >> 24) != 127)
        throw std::runtime_error("address " + m_options.address + " is not a loopback address");
    m_address = ntohl(parsed.s_addr);
    if (pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("pipe failed");
    if (m_options.modbusTcp) {
        m_tcpFd = openBound(SOCK_STREAM, m_address, m_options.modbusTcpPort);
        if (listen(m_tcpFd, 8) != 0) throw std::runtime_error("listen failed");
        m_tcpPort = boundPort(m_tcpFd);
    }
    if (m_options.udp) {
        m_udpFd = openBound(SOCK_DGRAM, m_address, m_options.udpPort);
        m_udpPort = boundPort(m_udpFd);
    }
    if (m_options.search) {
        m_searchFd = openBound(SOCK_DGRAM, m_address, m_options.searchPort);
        m_searchPort = boundPort(m_searchFd);
        m_searchAllFd = openBound(SOCK_DGRAM, kLoopbackBroadcast, m_searchPort);
    }
    if (m_options.pty && m_pty.master < 0) m_pty = simcommon::openPty();
    m_running = true;
    m_thread = std::thread([this] { run(); });
}

void BlxSim::stop() {
    if (!m_running.exchange(false)) return;
    const char byte = 0;
    (void)!write(m_wake[1], &byte, 1);
    m_thread.join();
    for (int* fd : {&m_tcpFd, &m_udpFd, &m_searchFd, &m_searchAllFd, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
    for (auto& c : m_clients) close(c->fd);
    m_clients.clear();
}

std::string BlxSim::readyLine() const {
    std::string line = "blxsim ready";
    const std::string& at = m_options.address;
    if (m_tcpFd >= 0) line += " modbus-tcp=" + at + ":" + std::to_string(m_tcpPort);
    if (m_udpFd >= 0) line += " udp=" + at + ":" + std::to_string(m_udpPort);
    if (m_searchFd >= 0) line += " search=" + at + ":" + std::to_string(m_searchPort);
    if (!m_pty.path.empty()) line += " pty=" + m_pty.path;
    return line;
}

void BlxSim::withController(const std::function<void(BlxController&)>& f) {
    std::lock_guard lock(m_mutex);
    f(m_controller);
}

void BlxSim::logFrame(const std::string& route, bool incoming, const std::string& peer, Bytes bytes, std::string note) {
    m_log.add({std::chrono::system_clock::now(), route, incoming, peer, std::move(bytes), std::move(note)});
}

void BlxSim::schedule(int delayMs, std::function<void()> send) {
    if (delayMs <= 0) {
        send();
        return;
    }
    m_pending.push_back({std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs), std::move(send)});
}

void BlxSim::flushDue() {
    const auto now = std::chrono::steady_clock::now();
    std::vector<Pending> due;
    auto split = std::stable_partition(m_pending.begin(), m_pending.end(), [&](const Pending& p) { return p.due > now; });
    std::move(split, m_pending.end(), std::back_inserter(due));
    m_pending.erase(split, m_pending.end());
    for (auto& p : due) p.send();
}

int BlxSim::pollTimeoutMs() const {
    auto now = std::chrono::steady_clock::now();
    auto next = now + std::chrono::milliseconds(100);
    for (const auto& p : m_pending) next = std::min(next, p.due);
    return static_cast<int>(std::max<long long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count(), 0));
}

void BlxSim::run() {
    while (m_running) {
        std::vector<pollfd> fds;
        std::vector<std::function<void()>> handlers;
        int timeout;
        {
            std::lock_guard lock(m_mutex);
            fds.push_back({m_wake[0], POLLIN, 0});
            handlers.push_back([this] {
                char buf[16];
                while (read(m_wake[0], buf, sizeof buf) > 0) {}
            });
            if (m_tcpFd >= 0) {
                fds.push_back({m_tcpFd, POLLIN, 0});
                handlers.push_back([this] { onTcpAccept(); });
            }
            if (m_udpFd >= 0) {
                fds.push_back({m_udpFd, POLLIN, 0});
                handlers.push_back([this] { onUdp(); });
            }
            for (int fd : {m_searchFd, m_searchAllFd}) {
                if (fd < 0) continue;
                fds.push_back({fd, POLLIN, 0});
                handlers.push_back([this, fd] { onSearch(fd); });
            }
            if (m_pty.master >= 0) {
                fds.push_back({m_pty.master, POLLIN, 0});
                handlers.push_back([this] { onPty(); });
            }
            for (auto& c : m_clients) {
                fds.push_back({c->fd, POLLIN, 0});
                TcpClient* client = c.get();
                handlers.push_back([this, client] {
                    if (!onTcpData(*client)) {
                        close(client->fd);
                        std::erase_if(m_clients, [client](const auto& p) { return p.get() == client; });
                    }
                });
            }
            timeout = pollTimeoutMs();
        }
        const int n = poll(fds.data(), fds.size(), timeout);
        std::lock_guard lock(m_mutex);
        if (n > 0) {
            for (std::size_t i = 0; i < fds.size(); ++i)
                if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) handlers[i]();
        }
        if (m_pty.master >= 0) processSerial();  // gaps end stale input
        flushDue();
    }
}

void BlxSim::onTcpAccept() {
    for (;;) {
        sockaddr_in from{};
        socklen_t len = sizeof from;
        int fd = accept4(m_tcpFd, reinterpret_cast<sockaddr*>(&from), &len, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        auto client = std::make_unique<TcpClient>();
        client->fd = fd;
        client->peer = peerText(from);
        m_clients.push_back(std::move(client));
    }
}

bool BlxSim::onTcpData(TcpClient& client) {
    std::uint8_t buf[4096];
    ssize_t n;
    while ((n = read(client.fd, buf, sizeof buf)) > 0) client.input.insert(client.input.end(), buf, buf + n);
    if (n == 0) return false;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    Bytes& in = client.input;
    while (in.size() >= 7) {
        const std::uint16_t length = getU16(in.data() + 4);
        if (getU16(in.data() + 2) != 0 || length < 2 || length > 254) {
            logFrame("modbus-tcp", true, client.peer, in, "bad MBAP header, connection closed");
            return false;
        }
        if (in.size() < 6u + length) break;
        Bytes adu(in.begin(), in.begin() + 6 + length);
        in.erase(in.begin(), in.begin() + 6 + length);
        const std::uint16_t transaction = getU16(adu.data());
        const std::uint8_t unit = adu[6];
        Answer a = m_controller.handleModbus(unit, Bytes(adu.begin() + 7, adu.end()), nullptr);
        logFrame("modbus-tcp", true, client.peer, adu, a.note);
        if (!a.bytes) continue;
        Bytes wire = simcommon::tcpFrame(transaction, unit, *a.bytes);
        const int fd = client.fd;
        const std::string peer = client.peer;
        schedule(a.delayMs, [this, fd, peer, wire] {
            // The client may have gone meanwhile; a failed send is harmless.
            if (std::any_of(m_clients.begin(), m_clients.end(), [fd](const auto& c) { return c->fd == fd; })) {
                (void)!send(fd, wire.data(), wire.size(), MSG_NOSIGNAL);
                logFrame("modbus-tcp", false, peer, wire, "");
            }
        });
    }
    return true;
}

void BlxSim::onUdp() {
    std::uint8_t buf[2048];
    for (;;) {
        sockaddr_in from{};
        socklen_t fromLen = sizeof from;
        const ssize_t n = recvfrom(m_udpFd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (n < 0) return;
        const std::string peer = peerText(from);
        Answer a = m_controller.handleManagerFrame(Bytes(buf, buf + n));
        logFrame("udp", true, peer, Bytes(buf, buf + n), a.note);
        if (!a.bytes) continue;
        const Bytes wire = *a.bytes;
        schedule(a.delayMs, [this, from, peer, wire] {
            sendto(m_udpFd, wire.data(), wire.size(), 0, reinterpret_cast<const sockaddr*>(&from), sizeof from);
            logFrame("udp", false, peer, wire, "");
        });
    }
}

void BlxSim::onSearch(int fd) {
    std::uint8_t buf[2048];
    for (;;) {
        sockaddr_in from{};
        socklen_t fromLen = sizeof from;
        // Replies leave from the controller's own address, whichever socket heard the search.
        const ssize_t n = recvfrom(fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (n < 0) return;
        const std::string peer = peerText(from);
        const Bytes request(buf, buf + n);
        Answer a = m_controller.handleSearch(request, m_address);
        logFrame("search", true, peer, request, a.note);
        if (!a.bytes) continue;
        const Bytes wire = *a.bytes;
        schedule(a.delayMs, [this, from, peer, wire] {
            sendto(m_searchFd, wire.data(), wire.size(), 0, reinterpret_cast<const sockaddr*>(&from), sizeof from);
            logFrame("search", false, peer, wire, "");
        });
    }
}

void BlxSim::onPty() {
    std::uint8_t buf[4096];
    ssize_t n;
    while ((n = read(m_pty.master, buf, sizeof buf)) > 0) {
        m_serialInput.insert(m_serialInput.end(), buf, buf + n);
        m_lastSerialInput = std::chrono::steady_clock::now();
    }
}

void BlxSim::processSerial() {
    const bool ascii = m_controller.setup().serialAscii;
    Bytes& in = m_serialInput;
    auto reply = [this, ascii](const Answer& a) {
        if (!a.bytes || a.bytes->empty()) return;
        // A manager frame and a Modbus PDU are framed alike: first byte, rest, check.
        const Bytes& b = *a.bytes;
        const bool manager = a.managerFrame;
        const std::uint8_t first = manager ? b[0] : m_controller.setup().station;
        const Bytes rest = manager ? Bytes(b.begin() + 1, b.end()) : b;
        const Bytes wire = ascii ? simcommon::asciiFrame(first, rest) : simcommon::rtuFrame(first, rest);
        schedule(a.delayMs, [this, wire] {
            (void)!write(m_pty.master, wire.data(), wire.size());
            logFrame("pty", false, m_pty.path, wire, "");
        });
    };
    auto handle = [&](const Bytes& adu, const Bytes& wire) {
        const simcommon::PtyLine line = simcommon::readPtyLine(m_pty);
        Answer a = adu.size() >= 2 && adu[1] == kManagerTagHigh
                       ? m_controller.handleManagerFrame(adu)
                       : m_controller.handleModbus(adu[0], Bytes(adu.begin() + 1, adu.end()), &line);
        logFrame("pty", true, m_pty.path, wire, a.note);
        reply(a);
    };
    while (!in.empty()) {
        if (ascii) {
            auto start = std::find(in.begin(), in.end(), ':');
            if (start != in.begin()) {
                logFrame("pty", true, m_pty.path, Bytes(in.begin(), start), "noise before frame skipped");
                in.erase(in.begin(), start);
                continue;
            }
            static const char crlf[] = "\r\n";
            auto end = std::search(in.begin(), in.end(), crlf, crlf + 2);
            if (end == in.end()) {
                if (in.size() > 2 * kManagerFrameMax + 8) {
                    logFrame("pty", true, m_pty.path, in, "ASCII frame too long, dropped");
                    in.clear();
                }
                break;
            }
            const Bytes wire(in.begin(), end + 2);
            in.erase(in.begin(), end + 2);
            const auto adu = simcommon::decodeAscii(std::string(wire.begin(), wire.end() - 2));
            if (!adu || adu->pdu.empty()) {
                logFrame("pty", true, m_pty.path, wire, "malformed ASCII frame, dropped");
                continue;
            }
            Bytes whole{adu->unit};
            whole.insert(whole.end(), adu->pdu.begin(), adu->pdu.end());
            handle(whole, wire);
            continue;
        }
        if (in.size() < 2) break;
        std::size_t want;
        if (in[1] == kManagerTagHigh) {
            if (in.size() < 5) break;
            want = 5u + getU16(in.data() + 3) + 2u;
            if (want > kManagerFrameMax + 2) {
                logFrame("pty", true, m_pty.path, in, "manager frame too long, input dropped");
                in.clear();
                break;
            }
        } else if (knownFunction(in[1])) {
            want = simcommon::rtuRequestLength(in.data(), in.size());
            if (want == 0) break;
        } else {
            logFrame("pty", true, m_pty.path, in, "unknown function, input dropped");
            in.clear();
            break;
        }
        if (in.size() < want) break;
        const Bytes wire(in.begin(), in.begin() + static_cast<long>(want));
        in.erase(in.begin(), in.begin() + static_cast<long>(want));
        if (simcommon::modbusCrc(wire.data(), want - 2) != (wire[want - 2] | (wire[want - 1] << 8))) {
            logFrame("pty", true, m_pty.path, wire, "bad CRC, frame dropped");
            continue;
        }
        handle(Bytes(wire.begin(), wire.end() - 2), wire);
    }
    if (!in.empty() && std::chrono::steady_clock::now() - m_lastSerialInput > kSerialGap) {
        logFrame("pty", true, m_pty.path, in, "incomplete input dropped after a pause");
        in.clear();
    }
}

} // namespace blxsim

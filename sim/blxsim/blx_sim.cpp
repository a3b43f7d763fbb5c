/*
 * Puts one BlxController behind its network and serial endpoints and serves them from a single
 * poll thread. The handlers follow one path: take the bytes, ask the controller for an Answer, log
 * the request with the answer's note, then queue the reply in m_delayed, whose callback sends it
 * later. Other threads reach the controller through withController, which takes the same mutex the
 * poll loop is given. start opens the endpoints before the thread runs, and stop joins the thread
 * before closing them.
 */
#include "sim/blxsim/blx_sim.h"

#include "sim/blxsim/serial_requests.h"
#include "sim/common/modbus_framing.h"
#include "sim/common/poll_loop.h"
#include "sim/common/sockets.h"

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

using simcommon::boundPort;
using simcommon::getU16;
using simcommon::openBound;
using simcommon::peerText;

constexpr std::uint32_t kLoopbackBroadcast = 0x7FFFFFFF;  // 127.255.255.255
// A serial line stays quiet this long before half-received bytes are dropped.
constexpr auto kSerialGap = std::chrono::milliseconds(500);

} // namespace

// m_tcp takes a reference to m_log and a callback that holds this, so m_log must stay declared
// ahead of m_tcp in the class. The log file is opened before any endpoint, so a bad path fails
// while nothing is bound.
BlxSim::BlxSim(ControllerSetup setup, BlxSimOptions options)
    : m_controller(std::move(setup)),
      m_options(std::move(options)),
      m_tcp(m_log, [this](const simcommon::TcpRequest& r) { onTcpRequest(r); }) {
    if (!m_options.logFile.empty() && !m_log.openFile(m_options.logFile))
        throw std::runtime_error("cannot open log file " + m_options.logFile);
}

// stop leaves the pseudo-terminal open, so its path survives a stop and a new start; only
// destruction closes it.
BlxSim::~BlxSim() {
    stop();
    simcommon::closePty(m_pty);
}

// A second call while running does nothing. The port numbers are read back after binding, because
// a requested port of 0 lets the system choose one.
void BlxSim::start() {
    if (m_running) return;
    in_addr parsed{};
    if (inet_pton(AF_INET, m_options.address.c_str(), &parsed) != 1 || (ntohl(parsed.s_addr) >> 24) != 127)
        throw std::runtime_error("address " + m_options.address + " is not a loopback address");
    m_address = ntohl(parsed.s_addr);
    if (pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("pipe failed");
    if (m_options.modbusTcp) m_tcpPort = m_tcp.port(m_tcp.listen(m_address, m_options.modbusTcpPort));
    if (m_options.udp) {
        m_udpFd = openBound(SOCK_DGRAM, m_address, m_options.udpPort);
        m_udpPort = boundPort(m_udpFd);
    }
    if (m_options.search) {
        m_searchFd = openBound(SOCK_DGRAM, m_address, m_options.searchPort);
        m_searchPort = boundPort(m_searchFd);
        // Binds to m_searchPort and not to the option, since with option 0 the two search sockets
        // would otherwise get different ports.
        m_searchAllFd = openBound(SOCK_DGRAM, kLoopbackBroadcast, m_searchPort);
    }
    if (m_options.pty && m_pty.master < 0) m_pty = simcommon::openPty();
    // Set before the thread exists, because the loop works from this flag and must not find it
    // still false.
    m_running = true;
    m_thread = std::thread([this] { run(); });
}

// The exchange lets only one caller go on, so repeated calls are harmless and the join happens
// once. It must not be called from the poll thread, which would then be joining itself.
void BlxSim::stop() {
    if (!m_running.exchange(false)) return;
    // The byte's value carries nothing; its arrival in the pipe wakes the poll, so the thread
    // notices the cleared flag without waiting for traffic.
    const char byte = 0;
    (void)!write(m_wake[1], &byte, 1);
    m_thread.join();
    // Closed only after the join, so no handler can still be using a descriptor. Setting each to
    // -1 also takes it out of readyLine and lets start open it again.
    for (int* fd : {&m_udpFd, &m_searchFd, &m_searchAllFd, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
    m_tcp.closeAll();
}

std::string BlxSim::readyLine() const {
    std::string line = "blxsim ready";
    const std::string& at = m_options.address;
    if (m_tcp.listening()) line += " modbus-tcp=" + at + ":" + std::to_string(m_tcpPort);
    if (m_udpFd >= 0) line += " udp=" + at + ":" + std::to_string(m_udpPort);
    if (m_searchFd >= 0) line += " search=" + at + ":" + std::to_string(m_searchPort);
    if (!m_pty.path.empty()) line += " pty=" + m_pty.path;
    return line;
}

// The mutex is not recursive, so f must not call withController again. Keep f short, as whoever
// else needs the lock waits for it.
void BlxSim::withController(const std::function<void(BlxController&)>& f) {
    std::lock_guard lock(m_mutex);
    f(m_controller);
}

void BlxSim::logFrame(const std::string& route, bool incoming, const std::string& peer, Bytes bytes, std::string note) {
    m_log.add({std::chrono::system_clock::now(), route, incoming, peer, std::move(bytes), std::move(note)});
}

void BlxSim::run() {
    simcommon::PollLoop loop{m_running, m_mutex, m_wake[0], m_tcp, m_delayed,
                             [this](std::vector<simcommon::PollSource>& sources) {
                                 if (m_udpFd >= 0) sources.push_back({m_udpFd, [this] { onUdp(); }});
                                 for (int fd : {m_searchFd, m_searchAllFd})
                                     if (fd >= 0) sources.push_back({fd, [this, fd] { onSearch(fd); }});
                                 // Listed only so that serial input wakes the loop. The reading is
                                 // left to the callback below, where the pause check also runs
                                 // without depending on new bytes.
                                 if (m_pty.master >= 0) sources.push_back({m_pty.master, [] {}});  // read below
                             },
                             [this] {
                                 // Reads the line and takes its requests; a pause ends stale input.
                                 if (m_pty.master >= 0) processSerial();
                             }};
    loop.run();
}

void BlxSim::holdIfStalled(const Answer& a) {
    if (a.stallMs > 0) m_delayed.holdFor(a.stallMs);
}

// The request is a whole Modbus TCP frame: transaction in bytes 0 and 1, unit in byte 6, PDU from
// byte 7, so at least 7 bytes must be there. 00 05 00 00 00 06 01 03 ... gives transaction 5, unit
// 1 and a PDU starting with 03. The null argument says there is no serial line whose settings
// could matter.
void BlxSim::onTcpRequest(const simcommon::TcpRequest& r) {
    const Bytes adu(r.adu, r.adu + r.length);
    const std::uint16_t transaction = getU16(adu.data());
    const std::uint8_t unit = adu[6];
    Answer a = m_controller.handleModbus(unit, Bytes(adu.begin() + 7, adu.end()), nullptr);
    logFrame("modbus-tcp", true, *r.peer, adu, a.note);
    if (!a.bytes) return;
    Bytes wire = simcommon::tcpFrame(transaction, unit, *a.bytes);
    // The client may have gone meanwhile; then the reply is dropped.
    holdIfStalled(a);
    m_delayed.add(a.delayMs, [this, client = r.client, wire] { m_tcp.send(client, wire); });
}

// Reads datagrams until recvfrom fails, which relies on a non-blocking socket; a blocking one
// would hold up the whole thread here. A datagram longer than the buffer is cut to 2048 bytes.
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
        holdIfStalled(a);
        // The sender and the reply are captured by value, because this runs after the loop has
        // moved on and its locals are gone.
        m_delayed.add(a.delayMs, [this, from, peer, wire] {
            sendto(m_udpFd, wire.data(), wire.size(), 0, reinterpret_cast<const sockaddr*>(&from), sizeof from);
            logFrame("udp", false, peer, wire, "");
        });
    }
}

// Serves both search sockets; fd tells which one to drain. The controller is also given m_address,
// in host order.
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
        holdIfStalled(a);
        m_delayed.add(a.delayMs, [this, from, peer, wire] {
            sendto(m_searchFd, wire.data(), wire.size(), 0, reinterpret_cast<const sockaddr*>(&from), sizeof from);
            logFrame("search", false, peer, wire, "");
        });
    }
}

// Takes in what the line has, answers the requests found in it, and leaves an unfinished rest in
// the input buffer for the next call.
void BlxSim::processSerial() {
    m_serialInput.readFrom(m_pty.master);
    const bool ascii = m_controller.setup().serialAscii;
    Bytes& in = m_serialInput.bytes();
    auto reply = [this, ascii](const Answer& a) {
        // Besides a missing answer this stops an empty one, since b[0] is read below.
        if (!a.bytes || a.bytes->empty()) return;
        // A manager frame and a Modbus PDU are framed alike: first byte, rest, check.
        const Bytes& b = *a.bytes;
        const bool manager = a.managerFrame;
        // A manager frame already carries its first byte, while a Modbus PDU lacks the station.
        // For station 1 the PDU 03 02 00 2A is framed as 01 followed by those four bytes and the
        // check.
        const std::uint8_t first = manager ? b[0] : m_controller.setup().station;
        const Bytes rest = manager ? Bytes(b.begin() + 1, b.end()) : b;
        const Bytes wire = ascii ? simcommon::asciiFrame(first, rest) : simcommon::rtuFrame(first, rest);
        holdIfStalled(a);
        m_delayed.add(a.delayMs, [this, wire] {
            (void)!write(m_pty.master, wire.data(), wire.size());
            logFrame("pty", false, m_pty.path, wire, "");
        });
    };
    for (const SerialPiece& piece : takeSerialRequests(in, ascii)) {
        // A piece without an adu holds nothing to answer; it is logged with its note and skipped.
        if (!piece.adu) {
            logFrame("pty", true, m_pty.path, piece.wire, piece.note);
            continue;
        }
        const Bytes& adu = *piece.adu;
        const simcommon::PtyLine line = simcommon::readPtyLine(m_pty);
        // The second byte decides the protocol: in Modbus it is the function code, in a manager
        // frame the tag's high byte. The size test guards that read, and a one-byte adu goes to
        // Modbus with an empty PDU.
        Answer a = adu.size() >= 2 && adu[1] == kManagerTagHigh
                       ? m_controller.handleManagerFrame(adu)
                       : m_controller.handleModbus(adu[0], Bytes(adu.begin() + 1, adu.end()), &line);
        logFrame("pty", true, m_pty.path, piece.wire, a.note);
        reply(a);
    }
    // Dropping the rest keeps it from being glued to the front of the next request. It is logged
    // first because clear empties the same buffer.
    if (m_serialInput.pausedFor(kSerialGap)) {
        logFrame("pty", true, m_pty.path, in, "incomplete input dropped after a pause");
        in.clear();
    }
}

} // namespace blxsim

// The simulator's endpoints: UDP socket, pseudo-terminals, Modbus TCP.
#include "sim/kqsim/kq_sim.h"

#include "sim/common/pty.h"
#include "sim/common/sockets.h"
#include "sim/kqsim/serial_requests.h"
#include "sim/kqsim/slip_codec.h"
#include "sim/kqsim/tunnel_mask.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace kqsim {
namespace {

// A serial line stays quiet this long before half-received bytes are dropped.
constexpr auto kSerialGap = std::chrono::milliseconds(500);

} // namespace

void KqSim::openUdp() {
    m_udpFd = openBound(SOCK_DGRAM, requireIpv4(m_options.udpAddress), m_options.udpPort);
    // Read back from the socket, because a configured port of 0 lets the system choose one.
    m_udpPort = boundPort(m_udpFd);
}

// Opens one shared endpoint or one for each Modbus device. onTcpRequest uses the endpoint number
// as an index into m_endpointDevice, so every listen needs exactly one entry, in the same order. A
// null entry marks the shared endpoint, where the unit number picks the device.
void KqSim::openTcp() {
    if (!m_options.modbusTcpEach) {
        m_tcpPort = m_tcp.port(m_tcp.listen(requireIpv4(m_options.modbusTcpAddress), m_options.modbusTcpPort));
        m_endpointDevice.push_back(nullptr);
        return;
    }
    // The first endpoint picks the port when none is given; the others share it.
    std::uint16_t port = m_options.modbusTcpPort;
    for (auto& d : m_devices) {
        if (!d->config->profile().modbus) continue;
        const std::uint32_t ip = d->config->profile().ip;
        // The top byte of the address must be 127. Endpoints opened for earlier devices are
        // already listening when this throws.
        if ((ip >> 24) != 127) throw std::runtime_error("per-device Modbus TCP endpoints take loopback addresses only");
        // With port 0 the first listen yields a real number, which the next devices then ask for
        // on their own addresses.
        port = m_tcp.port(m_tcp.listen(ip, port));
        m_endpointDevice.push_back(d.get());
    }
    m_tcpPort = port;
}

void KqSim::openPty(SimulatedDevice& d) {
    const Pty pty = simcommon::openPty();
    // The simulator reads and writes the master side; the path names the line in the log.
    d.ptyMaster = pty.master;
    d.ptySlave = pty.slave;
    d.ptyPath = pty.path;
}

void KqSim::onUdp() {
    std::uint8_t buf[4096];
    // Takes all waiting datagrams and leaves on the first failed receive. This relies on a
    // non-blocking socket, since a blocking one would hold the caller here once the queue is
    // empty.
    for (;;) {
        sockaddr_in from{};
        socklen_t fromLen = sizeof from;
        const ssize_t n = recvfrom(m_udpFd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (n < 0) return;
        const std::string peer = peerText(from);
        logFrame("udp", true, peer, maskSecrets(buf, n), describeFrame(buf, n));
        // Each device is offered the datagram. A search can so bring several answers, while other
        // commands are sorted out by the MAC test in SimDevice::handle.
        for (std::size_t i = 0; i < m_devices.size(); ++i) {
            // The sender's address is captured by value, so the callback does not depend on this
            // turn's local variables.
            answerConfig(i, buf, n, Transport::Udp, [this, from, peer](const Bytes& wire, const Bytes& logged, const std::string& note) {
                sendto(m_udpFd, wire.data(), wire.size(), 0, reinterpret_cast<const sockaddr*>(&from), sizeof from);
                logFrame("udp", false, peer, logged, note);
            });
        }
    }
}

// Reads what has arrived on one device's line, answers each whole piece and keeps the rest for the
// next call. Configuration frames go to answerConfig and Modbus requests to the device's slave,
// both replying on the same master side.
void KqSim::processSerial(std::size_t index) {
    SimulatedDevice& d = *m_devices[index];
    d.serialInput.readFrom(d.ptyMaster);
    const std::string name = "pty" + std::to_string(index);
    const ModbusSerialMode mode = d.config->profile().serialModbus;
    auto writeSerial = [this, index, name](const Bytes& wire, const Bytes& logged, const std::string& note) {
        SimulatedDevice& dev = *m_devices[index];
        (void)!write(dev.ptyMaster, wire.data(), wire.size());
        logFrame(name, false, dev.ptyPath, logged, note);
    };
    auto answerModbus = [&](const ModbusAdu& adu, const std::string& transport, bool ascii) {
        const std::uint8_t unit = modbusUnitOf(d);
        // Unit 0 is accepted like the device's own unit, and the reply carries the device's own
        // number in either case.
        if (adu.unit != 0 && adu.unit != unit) return;
        // Copied before consumeFault gets the original, so this request keeps the settings it
        // started with.
        FaultPlan plan = d.faults;
        if (plan.any()) consumeFault(d.faults);
        // Returns before the slave sees the request, so a silenced write stores nothing and
        // counting registers do not advance.
        if (plan.silent) return;
        // The request takes effect now and only the sending waits, so a delayed reply shows the
        // values of the moment it was asked for.
        Bytes pdu = d.modbus.handlePdu(adu.pdu.data(), adu.pdu.size());
        if (pdu.empty()) return;  // a request the device leaves unanswered
        Bytes wire = ascii ? asciiFrame(unit, pdu) : rtuFrame(unit, pdu);
        Bytes logged = ascii ? maskAsciiReply(adu.pdu, wire) : maskRtuReply(adu.pdu, wire);
        // Everything is captured by value and the device is looked up again by index, because this
        // function's locals are gone when the delay ends.
        m_delayed.add(plan.delayMs, [this, index, wire, logged, transport] {
            SimulatedDevice& dev = *m_devices[index];
            (void)!write(dev.ptyMaster, wire.data(), wire.size());
            logFrame(transport, false, dev.ptyPath, logged, "");
        });
    };
    // Modbus bytes that the log shows, in the line's own form.
    auto masked = [mode](const Bytes& bytes) {
        if (mode == ModbusSerialMode::Ascii) return maskAsciiRequest(bytes);
        if (mode == ModbusSerialMode::Rtu) return maskRtuRequest(bytes);
        return bytes;
    };
    // A reference to the device's own buffer: taking pieces shortens it, and an unfinished message
    // remains in it.
    Bytes& in = d.serialInput.bytes();
    using Kind = SerialPiece::Kind;
    for (SerialPiece& piece : takeSerialRequests(in, mode)) {
        switch (piece.kind) {
        case Kind::ModbusAscii:
        case Kind::ModbusRtu: {
            const bool ascii = piece.kind == Kind::ModbusAscii;
            const std::string transport = (ascii ? "modbus-ascii" : "modbus-rtu") + std::to_string(index);
            logFrame(transport, true, d.ptyPath, ascii ? maskAsciiRequest(piece.bytes) : maskRtuRequest(piece.bytes), "");
            // A piece that does not decode, such as a damaged ASCII line, is logged but gets no
            // answer.
            if (piece.adu) answerModbus(*piece.adu, transport, ascii);
            break;
        }
        case Kind::Noise:
            // An RTU request with a bad CRC ends up here.
            logFrame(name, true, d.ptyPath, masked(piece.bytes), "noise before frame skipped");
            break;
        case Kind::BadChecksum:
            logFrame(name, true, d.ptyPath, maskSecrets(piece.bytes.data(), piece.bytes.size()), "bad checksum, frame dropped");
            break;
        case Kind::Config:
            logFrame(name, true, d.ptyPath, maskSecrets(piece.bytes.data(), piece.bytes.size()),
                     describeFrame(piece.bytes.data(), piece.bytes.size()));
            answerConfig(index, piece.bytes.data(), piece.bytes.size(), Transport::Serial, writeSerial);
            break;
        }
    }
    // Checked after whole pieces are taken, so only an unfinished rest is dropped. Otherwise a
    // request cut off midway would swallow the start of the next one.
    if (d.serialInput.pausedFor(kSerialGap)) {
        logFrame(name, true, d.ptyPath, masked(in), "incomplete input dropped after a pause");
        in.clear();
    }
}

// Prefers the Modbus device with this unit and falls back to the first Modbus device. With units 3
// and 7 in that order, a request for unit 5 goes to the device with 3. Null means that no device
// speaks Modbus.
SimulatedDevice* KqSim::modbusDeviceForUnit(std::uint8_t unit) {
    SimulatedDevice* first = nullptr;
    for (auto& d : m_devices) {
        if (!d->config->profile().modbus) continue;
        if (modbusUnitOf(*d) == unit) return d.get();
        if (!first) first = d.get();
    }
    return first;
}

void KqSim::onTcpRequest(const simcommon::TcpRequest& r) {
    const Bytes adu(r.adu, r.adu + r.length);
    const std::uint16_t transaction = getU16(adu.data());
    // The unit is the last of the seven header bytes and the PDU follows it, so the request must
    // hold at least seven bytes.
    const std::uint8_t unit = adu[6];
    SimulatedDevice* own = m_endpointDevice[r.endpoint];
    SimulatedDevice* d = own ? own : modbusDeviceForUnit(unit);
    // On a device's own endpoint the log names the device by its address.
    const Bytes request(adu.begin() + 7, adu.end());
    // The header is logged as it came; only the PDU behind it is masked.
    Bytes logged(adu.begin(), adu.begin() + 7);
    const Bytes maskedRequest = maskTunnelRequest(request);
    logged.insert(logged.end(), maskedRequest.begin(), maskedRequest.end());
    logFrame("modbus-tcp", true, *r.peer, logged, own ? "device " + *r.local : "");
    // Comes after the log entry, so a request that nobody answers is still recorded.
    if (!d) return;
    FaultPlan plan = d->faults;
    if (plan.any()) consumeFault(d->faults);
    if (plan.silent) return;
    Bytes pdu = d->modbus.handlePdu(adu.data() + 7, adu.size() - 7);
    if (pdu.empty()) return;  // a request the device leaves unanswered
    // XOR with a non-zero constant always changes the number: 0x0001 becomes 0x5A5B, so the reply
    // cannot match its request.
    const std::uint16_t answered = plan.wrongTransaction ? static_cast<std::uint16_t>(transaction ^ 0x5A5A) : transaction;
    Bytes wire = tcpFrame(answered, unit, pdu);
    // Masked copy for the log, with the same transaction and unit as the frame sent. The request
    // is passed along with the reply to mask it.
    Bytes shown = tcpFrame(answered, unit, maskTunnelReply(request, pdu));
    // The client may have gone meanwhile; then the reply is dropped.
    m_delayed.add(plan.delayMs, [this, client = r.client, wire, shown] { m_tcp.send(client, wire, shown); });
}

} // namespace kqsim

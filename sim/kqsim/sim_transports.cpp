// The simulator's endpoints: UDP socket, pseudo-terminals, Modbus TCP.
#include "sim/kqsim/kq_sim.h"

#include "sim/common/pty.h"
#include "sim/kqsim/slip_codec.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace kqsim {
namespace {

sockaddr_in makeAddress(const std::string& address, std::uint16_t port) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    if (inet_pton(AF_INET, address.c_str(), &sa.sin_addr) != 1)
        throw std::runtime_error("not an IPv4 address: " + address);
    return sa;
}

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

int openBound(int type, const std::string& address, std::uint16_t port) {
    int fd = socket(AF_INET, type | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    int on = 1;
    // Any-port binds stay exclusive: with SO_REUSEADDR the kernel may hand
    // out a port another such socket already holds.
    if (port != 0) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in sa = makeAddress(address, port);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
        close(fd);
        throw std::runtime_error("cannot bind " + address + ":" + std::to_string(port) + ": " + std::strerror(errno));
    }
    return fd;
}

// A serial line stays quiet this long before half-received bytes are dropped.
constexpr auto kSerialGap = std::chrono::milliseconds(500);

} // namespace

void KqSim::openUdp() {
    m_udpFd = openBound(SOCK_DGRAM, m_options.udpAddress, m_options.udpPort);
    m_udpPort = boundPort(m_udpFd);
}

void KqSim::openTcp() {
    if (!m_options.modbusTcpEach) {
        m_tcpFd = openBound(SOCK_STREAM, m_options.modbusTcpAddress, m_options.modbusTcpPort);
        if (listen(m_tcpFd, 8) != 0) throw std::runtime_error("listen failed");
        m_tcpPort = boundPort(m_tcpFd);
        return;
    }
    // The first endpoint picks the port when none is given; the others share it.
    std::uint16_t port = m_options.modbusTcpPort;
    for (auto& d : m_devices) {
        if (!d->config->profile().modbus) continue;
        const std::uint32_t ip = d->config->profile().ip;
        if ((ip >> 24) != 127) throw std::runtime_error("per-device Modbus TCP endpoints take loopback addresses only");
        const std::string address = std::to_string(ip >> 24) + "." + std::to_string((ip >> 16) & 0xFF) + "." +
                                    std::to_string((ip >> 8) & 0xFF) + "." + std::to_string(ip & 0xFF);
        const int fd = openBound(SOCK_STREAM, address, port);
        if (listen(fd, 8) != 0) {
            close(fd);
            throw std::runtime_error("listen failed");
        }
        port = boundPort(fd);
        m_deviceTcp.emplace_back(fd, d.get());
    }
    m_tcpPort = port;
}

void KqSim::openPty(SimulatedDevice& d) {
    const Pty pty = simcommon::openPty();
    d.ptyMaster = pty.master;
    d.ptySlave = pty.slave;
    d.ptyPath = pty.path;
}

void KqSim::onUdp() {
    std::uint8_t buf[4096];
    for (;;) {
        sockaddr_in from{};
        socklen_t fromLen = sizeof from;
        const ssize_t n = recvfrom(m_udpFd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (n < 0) return;
        const std::string peer = peerText(from);
        logFrame("udp", true, peer, maskSecrets(buf, n), describeFrame(buf, n));
        for (std::size_t i = 0; i < m_devices.size(); ++i) {
            answerConfig(i, buf, n, Transport::Udp, [this, from, peer](const Bytes& wire, const Bytes& logged, const std::string& note) {
                sendto(m_udpFd, wire.data(), wire.size(), 0, reinterpret_cast<const sockaddr*>(&from), sizeof from);
                logFrame("udp", false, peer, logged, note);
            });
        }
    }
}

void KqSim::onPty(std::size_t index) {
    SimulatedDevice& d = *m_devices[index];
    std::uint8_t buf[4096];
    ssize_t n;
    while ((n = read(d.ptyMaster, buf, sizeof buf)) > 0) {
        d.serialInput.insert(d.serialInput.end(), buf, buf + n);
        d.lastSerialInput = std::chrono::steady_clock::now();
    }
}

void KqSim::processSerial(std::size_t index) {
    SimulatedDevice& d = *m_devices[index];
    const std::string name = "pty" + std::to_string(index);
    const ModbusSerialMode mode = d.config->profile().serialModbus;
    auto writeSerial = [this, index, name](const Bytes& wire, const Bytes& logged, const std::string& note) {
        SimulatedDevice& dev = *m_devices[index];
        (void)!write(dev.ptyMaster, wire.data(), wire.size());
        logFrame(name, false, dev.ptyPath, logged, note);
    };
    auto answerModbus = [&](const ModbusAdu& adu, const std::string& transport, bool ascii) {
        const std::uint8_t unit = modbusUnitOf(d);
        if (adu.unit != 0 && adu.unit != unit) return;
        FaultPlan plan = d.faults;
        if (plan.any()) consumeFault(d.faults);
        if (plan.silent) return;
        Bytes pdu = d.modbus.handlePdu(adu.pdu.data(), adu.pdu.size());
        if (pdu.empty()) return;  // a request the device leaves unanswered
        Bytes wire = ascii ? asciiFrame(unit, pdu) : rtuFrame(unit, pdu);
        schedule(plan.delayMs, [this, index, wire, transport] {
            SimulatedDevice& dev = *m_devices[index];
            (void)!write(dev.ptyMaster, wire.data(), wire.size());
            logFrame(transport, false, dev.ptyPath, wire, "");
        });
    };
    Bytes& in = d.serialInput;
    while (!in.empty()) {
        if (mode == ModbusSerialMode::Ascii && in[0] == ':') {
            auto end = std::search(in.begin(), in.end(), std::begin("\r\n"), std::begin("\r\n") + 2);
            if (end == in.end()) break;
            const std::string line(in.begin(), end);
            logFrame("modbus-ascii" + std::to_string(index), true, d.ptyPath, Bytes(in.begin(), end + 2), "");
            in.erase(in.begin(), end + 2);
            if (auto adu = decodeAscii(line)) answerModbus(*adu, "modbus-ascii" + std::to_string(index), true);
            continue;
        }
        if (mode == ModbusSerialMode::Rtu && in[0] != kSlipEnd) {
            const std::size_t want = rtuRequestLength(in.data(), in.size());
            if (want && in.size() >= want) {
                auto adu = decodeRtu(in.data(), want);
                if (adu) {
                    logFrame("modbus-rtu" + std::to_string(index), true, d.ptyPath, Bytes(in.begin(), in.begin() + want), "");
                    in.erase(in.begin(), in.begin() + want);
                    answerModbus(*adu, "modbus-rtu" + std::to_string(index), false);
                    continue;
                }
            } else if (std::find(in.begin(), in.end(), kSlipEnd) == in.end()) {
                break;  // an RTU request still arriving
            }
        }
        const SlipScan scan = slipScan(in.data(), in.size());
        if (scan.noise) logFrame(name, true, d.ptyPath, Bytes(in.begin(), in.begin() + scan.noise), "noise before frame skipped");
        if (!scan.complete) {
            in.erase(in.begin(), in.begin() + scan.consumed);
            break;
        }
        in.erase(in.begin(), in.begin() + scan.consumed);
        auto body = stripChecksum(scan.payload);
        if (!body) {
            logFrame(name, true, d.ptyPath, maskSecrets(scan.payload.data(), scan.payload.size()), "bad checksum, frame dropped");
            continue;
        }
        logFrame(name, true, d.ptyPath, maskSecrets(body->data(), body->size()), describeFrame(body->data(), body->size()));
        answerConfig(index, body->data(), body->size(), Transport::Serial, writeSerial);
    }
    if (!in.empty() && std::chrono::steady_clock::now() - d.lastSerialInput > kSerialGap) {
        logFrame(name, true, d.ptyPath, in, "incomplete input dropped after a pause");
        in.clear();
    }
}

void KqSim::onTcpAccept(int listenFd, SimulatedDevice* device) {
    for (;;) {
        sockaddr_in from{};
        socklen_t len = sizeof from;
        int fd = accept4(listenFd, reinterpret_cast<sockaddr*>(&from), &len, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        auto client = std::make_unique<TcpClient>();
        client->fd = fd;
        client->device = device;
        if (device) {
            sockaddr_in local{};
            socklen_t localLen = sizeof local;
            if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLen) == 0) {
                char text[INET_ADDRSTRLEN] = {};
                inet_ntop(AF_INET, &local.sin_addr, text, sizeof text);
                client->local = text;
            }
        }
        client->peer = peerText(from);
        m_clients.push_back(std::move(client));
    }
}

SimulatedDevice* KqSim::modbusDeviceForUnit(std::uint8_t unit) {
    SimulatedDevice* first = nullptr;
    for (auto& d : m_devices) {
        if (!d->config->profile().modbus) continue;
        if (modbusUnitOf(*d) == unit) return d.get();
        if (!first) first = d.get();
    }
    return first;
}

bool KqSim::onTcpData(TcpClient& client) {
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
        SimulatedDevice* d = client.device ? client.device : modbusDeviceForUnit(unit);
        // On a device's own endpoint the log names the device by its address.
        logFrame("modbus-tcp", true, client.peer, adu, client.device ? "device " + client.local : "");
        if (!d) continue;
        FaultPlan plan = d->faults;
        if (plan.any()) consumeFault(d->faults);
        if (plan.silent) continue;
        Bytes pdu = d->modbus.handlePdu(adu.data() + 7, adu.size() - 7);
        if (pdu.empty()) continue;  // a request the device leaves unanswered
        Bytes wire = tcpFrame(plan.wrongTransaction ? static_cast<std::uint16_t>(transaction ^ 0x5A5A) : transaction, unit, pdu);
        const int fd = client.fd;
        const std::string peer = client.peer;
        schedule(plan.delayMs, [this, fd, peer, wire] {
            // The client may have gone meanwhile; a failed send is harmless.
            if (std::any_of(m_clients.begin(), m_clients.end(), [fd](const auto& c) { return c->fd == fd; })) {
                (void)!send(fd, wire.data(), wire.size(), MSG_NOSIGNAL);
                logFrame("modbus-tcp", false, peer, wire, "");
            }
        });
    }
    return true;
}

} // namespace kqsim

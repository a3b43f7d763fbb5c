// No shipped profile lets a secret into the frame log, on any route and in
// either direction: the login code, a new device password and the mail login
// that KQ-40 and KQ-50 keep in block 46 (user name at 12, password at 76, 64
// bytes each). The routes: UDP, SLIP on a serial line, and the control
// registers (function 36, position 108, register 254 of unit 1) over Modbus
// TCP, RTU and ASCII, where the header and block 0 travel in register areas
// (header from register 0x0000, block 0 from 0x1000).
#include "comm/io/log.h"
#include "comm/io/manager_protocol.h"
#include "sim/kqsim/kq_sim.h"
#include "sim/manager/manager_relay.h"
#include "support/test_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

using namespace kqtest;
using namespace std::chrono_literals;

namespace {

struct SecretField {
    std::uint16_t type;
    std::uint16_t block;
    std::size_t offset;
    std::string text;  // put there before the device is asked
};

// The device kinds whose blocks hold a mail login.
const std::vector<SecretField> kMailLogins = {
    {0x0405, 46, 12, "kq40MailUser"}, {0x0405, 46, 76, "kq40MailPass"},
    {0x0017, 46, 12, "kq50MailUser"}, {0x0017, 46, 76, "kq50MailPass"},
};
// The controllers' own Ethernet side only answers the search: no password.
const std::set<std::uint16_t> kWithoutPassword = {0x0022, 0x0023};
const std::string kLoginCode = "Pw9!";
const std::string kNewPassword = "Nw3$";
// Some thousand exchanges run while the rest of the suite loads the machine:
// a reply gets time to spare (only a missing one waits it out).
constexpr auto kReplyWait = std::chrono::milliseconds(5000);

bool containsText(const Bytes& bytes, const std::string& text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

// The text itself, or its bytes as hex pairs (a Modbus ASCII line), either case.
bool contains(const Bytes& bytes, const std::string& text) {
    std::string upper, lower;
    for (unsigned char c : text) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", c);
        upper += pair;
        std::snprintf(pair, sizeof pair, "%02x", c);
        lower += pair;
    }
    return containsText(bytes, text) || containsText(bytes, upper) || containsText(bytes, lower);
}

enum class Route { Udp, Manager, Slip, TunnelTcp, TunnelRtu, TunnelAscii };
const char* routeName(Route r) {
    switch (r) {
    case Route::Udp: return "udp";
    case Route::Manager: return "udp through the manager";
    case Route::Slip: return "slip";
    case Route::TunnelTcp: return "tunnel over modbus tcp";
    case Route::TunnelRtu: return "tunnel over modbus rtu";
    case Route::TunnelAscii: return "tunnel over modbus ascii";
    }
    return "";
}

// What the manager logs meanwhile.
std::mutex g_managerLogMutex;
std::vector<std::string> g_managerLog;
void gatherManagerLog(const std::string& line) {
    std::lock_guard lock(g_managerLogMutex);
    g_managerLog.push_back(line);
}

// The stand-in manager in a thread of its own, relaying on driver 3 to UDP,
// and one client of it.
class ManagerLink {
public:
    ManagerLink() {
        char pattern[] = "/tmp/kqsim-mgr.XXXXXX";
        if (mkdtemp(pattern)) m_dir = pattern;
        qrvmanager::Options options;
        std::string error;
        const std::string socket = m_dir + "/manager.sock";
        EXPECT_TRUE(qrvmanager::ParseOptions({"--socket", socket, "--driver", "3=udp"}, &options, &error)) << error;
        comm::io::SetLogFunction(&gatherManagerLog);
        m_relay = std::make_unique<qrvmanager::ManagerRelay>(options);
        EXPECT_TRUE(m_relay->Start(&error)) << error;
        m_thread = std::thread([this] {
            while (!m_stop) m_relay->RunOnce(20);
        });
        m_fd = socket_(socket);
    }
    ~ManagerLink() {
        if (m_fd >= 0) close(m_fd);
        m_stop = true;
        m_thread.join();
        m_relay.reset();
        comm::io::SetLogFunction(nullptr);
        std::filesystem::remove_all(m_dir);
    }
    // Sends frame to 127.0.0.1:port; the first frame that comes back.
    std::optional<Bytes> exchange(std::uint16_t port, const Bytes& frame) {
        comm::io::ManagerMessage m;
        m.kind = comm::io::ManagerKind::Send;
        m.driverId = 3;
        m.address = 0x7F000001;
        m.port = port;
        m.payload = frame;
        const auto bytes = comm::io::EncodeManagerMessage(m);
        if (::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size())) return std::nullopt;
        for (;;) {
            comm::io::ManagerMessage in;
            std::size_t used = 0;
            const auto decoded = comm::io::DecodeManagerMessage(m_in.data(), m_in.size(), &in, &used);
            if (decoded == comm::io::ManagerDecode::Invalid) return std::nullopt;
            if (decoded == comm::io::ManagerDecode::Complete) {
                m_in.erase(m_in.begin(), m_in.begin() + static_cast<long>(used));
                if (in.kind == comm::io::ManagerKind::Data) return in.payload;
                if (in.status != comm::io::kManagerDelivered) return std::nullopt;
                continue;
            }
            pollfd p{m_fd, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(kReplyWait.count())) != 1) return std::nullopt;
            std::uint8_t chunk[2048];
            const ssize_t n = recv(m_fd, chunk, sizeof chunk, 0);
            if (n <= 0) return std::nullopt;
            m_in.insert(m_in.end(), chunk, chunk + n);
        }
    }

private:
    static int socket_(const std::string& path) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
        EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        return fd;
    }
    std::string m_dir;
    std::unique_ptr<qrvmanager::ManagerRelay> m_relay;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    int m_fd = -1;
    Bytes m_in;
};

// Control-register transfers: a write chunk (command 16) and a read (command 3).
Bytes tunnelPdu(Bytes data) {
    if (data.size() % 2) data.push_back(0);
    const auto words = static_cast<std::uint16_t>(data.size() / 2);
    Bytes pdu{36, 1, 0, 108, 0, 254, static_cast<std::uint8_t>(words >> 8), static_cast<std::uint8_t>(words)};
    pdu.insert(pdu.end(), data.begin(), data.end());
    return pdu;
}
Bytes tunnelWrite(std::uint16_t first, const Bytes& bytes) {
    Bytes data(7, 0);
    setBe16(data, 0, 16);
    setBe16(data, 2, first);
    setBe16(data, 4, static_cast<std::uint16_t>(bytes.size() / 2));
    data[6] = static_cast<std::uint8_t>(bytes.size());
    data.insert(data.end(), bytes.begin(), bytes.end());
    return tunnelPdu(data);
}
Bytes tunnelRead(std::uint16_t first, std::uint16_t registers) {
    Bytes data(6, 0);
    setBe16(data, 0, 3);
    setBe16(data, 2, first);
    setBe16(data, 4, registers);
    return tunnelPdu(data);
}

// Modbus serial requests framed by the test's own code.
Bytes rtuRequest(std::uint8_t unit, const Bytes& pdu) {
    Bytes f{unit};
    f.insert(f.end(), pdu.begin(), pdu.end());
    const std::uint16_t crc = crc16Modbus(f);
    f.push_back(static_cast<std::uint8_t>(crc));
    f.push_back(static_cast<std::uint8_t>(crc >> 8));
    return f;
}
Bytes asciiRequest(std::uint8_t unit, const Bytes& pdu) {
    Bytes body{unit};
    body.insert(body.end(), pdu.begin(), pdu.end());
    std::uint8_t sum = 0;
    for (std::uint8_t b : body) sum = static_cast<std::uint8_t>(sum + b);
    body.push_back(static_cast<std::uint8_t>(-sum));
    std::string line = ":";
    for (std::uint8_t b : body) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", b);
        line += pair;
    }
    line += "\r\n";
    return Bytes(line.begin(), line.end());
}
std::optional<Bytes> rtuReply(PtyClient& pty) {
    Bytes in = pty.receiveRaw(3, kReplyWait);
    while (in.size() >= 3 && in.size() < 5u + in[2]) {
        const Bytes more = pty.receiveRaw(5u + in[2] - in.size(), kReplyWait);
        if (more.empty()) break;
        in.insert(in.end(), more.begin(), more.end());
    }
    if (in.size() < 5 || in.size() != 5u + in[2]) return std::nullopt;
    return Bytes(in.begin() + 1, in.end() - 2);
}
std::optional<Bytes> asciiReply(PtyClient& pty) {
    Bytes in;
    while (in.size() < 2 || in[in.size() - 2] != '\r' || in.back() != '\n') {
        const Bytes more = pty.receiveRaw(1, kReplyWait);
        if (more.empty()) return std::nullopt;
        in.insert(in.end(), more.begin(), more.end());
    }
    Bytes bytes;
    for (std::size_t i = 1; i + 3 < in.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(in.begin() + static_cast<long>(i), in.begin() + static_cast<long>(i) + 2), nullptr, 16)));
    if (bytes.size() < 3) return std::nullopt;
    return Bytes(bytes.begin() + 1, bytes.end() - 1);
}

std::vector<std::string> shippedProfiles() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(profilePath(""))))
        if (e.path().extension() == ".ini") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Through the control registers: a login with the code, a read of the header
// (the reply carries the header as the device answered it), a write of block
// 0 with a new password, a read of block 0 and of the header.
void tunnelSession(kqsim::KqSim& sim, const kqsim::DeviceProfile& profile,
                   const std::function<std::optional<Bytes>(const Bytes&)>& exchange) {
    auto done = [&](const Bytes& pdu) {
        const auto reply = exchange(pdu);
        ASSERT_TRUE(reply) << "no reply";
        ASSERT_GE(reply->size(), 3u);
        EXPECT_EQ((*reply)[0], 36);
        EXPECT_EQ((*reply)[2], 1) << "transfer refused";
    };
    Request header;
    header.type = profile.typeCode;
    header.mac.assign(profile.mac.begin(), profile.mac.end());
    header.command = 6;
    header.loginState = 2;
    header.loginCode = kLoginCode;
    done(tunnelWrite(0x0000, header.encode()));
    bool locked = true;
    sim.withDevice(0, [&](kqsim::SimulatedDevice& d) { locked = d.config->locked(); });
    const bool hasPassword = !kWithoutPassword.count(profile.typeCode);
    if (hasPassword) {
        EXPECT_FALSE(locked) << "the login code reached the device";
    }
    done(tunnelRead(0x0000, 18));
    header.command = 4;
    done(tunnelWrite(0x0000, header.encode()));
    Bytes block0(64, 0);
    setBe32(block0, 0, 0x08000000);
    std::copy(kNewPassword.begin(), kNewPassword.end(), block0.begin() + 48);
    done(tunnelWrite(0x1000, block0));
    sim.withDevice(0, [&](kqsim::SimulatedDevice& d) { locked = d.config->locked(); });
    // The area holds 64 bytes: a longer block 0 is never whole there.
    if (hasPassword && profile.blocks.count(0) && profile.blocks.at(0).size() == 64) {
        EXPECT_TRUE(locked) << "the new password reached the device";
    }
    done(tunnelRead(0x1000, 32));
    done(tunnelRead(0x0000, 18));
}

// Login, every block read, the mail login and a new password written, as
// configuration frames over UDP or a serial line.
void frameSession(const kqsim::DeviceProfile& profile, const std::function<std::optional<Bytes>(const Bytes&)>& exchange) {
    std::uint32_t txid = 1;
    auto request = [&](std::uint16_t command, std::uint16_t block, Bytes payload = {}) {
        Request r;
        r.type = profile.typeCode;
        r.transaction = ++txid;
        r.mac.assign(profile.mac.begin(), profile.mac.end());
        r.command = command;
        r.block = block;
        r.loginState = 2;
        r.loginCode = kLoginCode;
        r.payload = std::move(payload);
        return exchange(r.encode());
    };
    ASSERT_TRUE(request(6, 0)) << "login";
    for (const auto& [block, bytes] : profile.blocks) ASSERT_TRUE(request(2, block)) << "read of block " << block;
    // A write of the mail login (refused or not, the request is logged) ...
    for (const SecretField& f : kMailLogins) {
        if (f.type != profile.typeCode || !profile.blocks.count(f.block)) continue;
        Bytes payload(profile.blocks.at(f.block).size(), 0);
        setBe32(payload, 0, 0x20000000);
        std::copy(f.text.begin(), f.text.end(), payload.begin() + static_cast<long>(f.offset));
        ASSERT_TRUE(request(4, f.block, payload));
    }
    // ... and a new device password.
    if (!kWithoutPassword.count(profile.typeCode)) {
        Bytes block0(profile.blocks.at(0).size(), 0);
        setBe32(block0, 0, 0x08000000);
        std::copy(kNewPassword.begin(), kNewPassword.end(), block0.begin() + 48);
        ASSERT_TRUE(request(4, 0, block0));
    }
}

TEST(LogSecrets, NoProfileLogsASecretOnAnyRoute) {
    const auto names = shippedProfiles();
    ASSERT_GT(names.size(), 30u);
    std::set<std::uint16_t> mailTypes;
    for (const std::string& name : names) {
        for (const kqsim::DeviceProfile& shipped : kqsim::loadProfileFile(profilePath(name))) {
            for (Route route :
                 {Route::Udp, Route::Manager, Route::Slip, Route::TunnelTcp, Route::TunnelRtu, Route::TunnelAscii}) {
                SCOPED_TRACE(name + " " + routeName(route));
                // Every profile on every route: the device speaks Modbus where the route needs it.
                kqsim::DeviceProfile profile = shipped;
                profile.modbus = route == Route::TunnelTcp;
                profile.serialModbus = route == Route::TunnelRtu     ? kqsim::ModbusSerialMode::Rtu
                                       : route == Route::TunnelAscii ? kqsim::ModbusSerialMode::Ascii
                                                                     : kqsim::ModbusSerialMode::Off;
                const bool serial = route == Route::Slip || route == Route::TunnelRtu || route == Route::TunnelAscii;
                kqsim::KqSimOptions o;
                o.udp = route == Route::Udp || route == Route::Manager;
                o.udpPort = 0;
                o.modbusTcp = route == Route::TunnelTcp;
                o.modbusTcpPort = 0;
                kqsim::KqSim sim(o);
                sim.addDevice(profile, serial);
                bool mail = false;
                std::uint8_t unit = 0;
                sim.withDevice(0, [&](kqsim::SimulatedDevice& d) {
                    for (const SecretField& f : kMailLogins)
                        if (f.type == profile.typeCode && d.config->block(f.block))
                            mail |= d.config->setBlockBytes(f.block, f.offset, Bytes(f.text.begin(), f.text.end()));
                    d.config->setPassword({'P', 'w', '9', '!'});
                    unit = kqsim::modbusUnitOf(d);
                });
                if (mail) mailTypes.insert(profile.typeCode);
                sim.start();
                if (route == Route::Udp) {
                    UdpClient client(sim.udpPort());
                    frameSession(profile, [&](const Bytes& frame) {
                        client.send(frame);
                        return client.receive(kReplyWait);
                    });
                } else if (route == Route::Manager) {
                    {
                        std::lock_guard lock(g_managerLogMutex);
                        g_managerLog.clear();
                    }
                    ManagerLink manager;
                    frameSession(profile, [&](const Bytes& frame) { return manager.exchange(sim.udpPort(), frame); });
                } else if (route == Route::Slip) {
                    PtyClient pty(sim.ptyPath(0));
                    frameSession(profile, [&](const Bytes& frame) {
                        pty.sendFrame(frame);
                        return pty.receiveFrame(kReplyWait);
                    });
                } else if (route == Route::TunnelTcp) {
                    ModbusTcpClient client(sim.modbusTcpPort());
                    tunnelSession(sim, profile, [&](const Bytes& pdu) { return client.request(unit, pdu, 7, kReplyWait); });
                } else {
                    PtyClient pty(sim.ptyPath(0));
                    const bool ascii = route == Route::TunnelAscii;
                    tunnelSession(sim, profile, [&](const Bytes& pdu) {
                        pty.sendRaw(ascii ? asciiRequest(unit, pdu) : rtuRequest(unit, pdu));
                        return ascii ? asciiReply(pty) : rtuReply(pty);
                    });
                }
                std::this_thread::sleep_for(50ms);  // a reply is logged just after it is sent
                sim.stop();
                const auto entries = sim.log().entries();
                // Each request and its reply: six transfers through the registers.
                const bool tunnel = route != Route::Udp && route != Route::Manager && route != Route::Slip;
                ASSERT_GT(entries.size(), tunnel ? 11u : 2 * profile.blocks.size());
                for (const auto& e : entries) {
                    EXPECT_FALSE(contains(e.bytes, kLoginCode)) << kqsim::formatLogEntry(e);
                    EXPECT_FALSE(contains(e.bytes, kNewPassword)) << kqsim::formatLogEntry(e);
                    for (const SecretField& f : kMailLogins) EXPECT_FALSE(contains(e.bytes, f.text)) << kqsim::formatLogEntry(e);
                }
                // The manager's own log names no frame's bytes.
                std::lock_guard lock(g_managerLogMutex);
                for (const std::string& line : g_managerLog) {
                    const Bytes bytes(line.begin(), line.end());
                    EXPECT_FALSE(contains(bytes, kLoginCode) || contains(bytes, kNewPassword)) << line;
                }
            }
        }
    }
    EXPECT_EQ(mailTypes, (std::set<std::uint16_t>{0x0405, 0x0017})) << "profiles of both kinds keep block 46";
}

} // namespace

/*
 * Owns the simulated devices and the background thread that serves them. addDevice builds a device
 * from its profile, start opens the enabled ports and launches run, and stop ends the thread
 * before closing them. The poll loop in run hands input to the handlers, and answerConfig turns a
 * configuration frame into a reply, applies the device's faults and queues it for sending. m_mutex
 * guards the device list, which the public calls share with that thread.
 */
#include "sim/kqsim/kq_sim.h"

#include "sim/kqsim/drive_side.h"
#include "sim/kqsim/slip_codec.h"
#include "sim/kqsim/kq10_points.h"
#include "sim/common/poll_loop.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace kqsim {

KqSim::KqSim(KqSimOptions options)
    : m_options(std::move(options)), m_tcp(m_log, [this](const simcommon::TcpRequest& r) { onTcpRequest(r); }) {
    if (!m_options.logFile.empty() && !m_log.openFile(m_options.logFile))
        throw std::runtime_error("cannot open log file " + m_options.logFile);
}

KqSim::~KqSim() {
    // The thread must be gone before the pseudo-terminals are closed; stop itself leaves them
    // open, so their paths survive a stop and start.
    stop();
    for (auto& d : m_devices) {
        if (d->ptyMaster >= 0) close(d->ptyMaster);
        if (d->ptySlave >= 0) close(d->ptySlave);
    }
}

std::uint8_t modbusUnitOf(const SimulatedDevice& d) {
    if (d.config->profile().typeCode == kq10::TypeCode)
        if (auto station = kq10Station(d.config->block(0x22))) return *station;
    return d.config->profile().modbusUnit;
}

namespace {

// A device's state as its profile starts it: its blocks and password, its
// registers, inputs and drive, no faults; its pseudo-terminal is kept.
void setUpDevice(SimulatedDevice& d, const DeviceProfile& profile, const TypeLayout& layout) {
    // config comes first because attachDrive takes a pointer to it. Replacing modbus also drops
    // the old callbacks, among them a drive that points to the previous config.
    d.config = std::make_unique<SimDevice>(profile, layout);
    d.modbus = ModbusSlave{};
    d.modbus.registers = profile.registers;
    d.modbus.inputs = profile.inputs;
    d.modbus.probeWords = profile.probeWords;
    if (!profile.drive.empty()) attachDrive(d, driveFromKeys(profile.drive));
    d.modbus.counting = profile.counting;
    d.modbus.toggling = profile.toggling;
    d.modbus.missing = profile.missing;
    d.modbus.silentStations = profile.silentStations;
    if (profile.typeCode == kq10::TypeCode) {
        // The captured address stays valid because m_devices holds devices by unique_ptr, so
        // growth of the vector does not move them. config is looked up at each call, so a replaced
        // config is seen.
        d.modbus.beforeRequest = [dev = &d] {
            if (const Bytes* mapping = dev->config->block(0x08))
                refreshKq10Points(dev->modbus, *mapping, dev->modbus.silentStations);
        };
    }
    d.modbus.controlRegisters = [dev = &d](const std::uint8_t* pdu, std::size_t len) {
        return dev->tunnel.handle(*dev->config, pdu, len);
    };
    d.tunnel = RegisterTunnel{};
    d.faults = FaultPlan{};
    d.serialInput = simcommon::SerialInput{};
}

} // namespace

std::size_t KqSim::addDevice(const DeviceProfile& profile, bool withPty) {
    const auto* layout = BlockTables::builtin().find(profile.typeCode);
    if (!layout) throw std::runtime_error("no block table for this type code");
    auto d = std::make_unique<SimulatedDevice>();
    setUpDevice(*d, profile, *layout);
    if (withPty) openPty(*d);
    std::lock_guard lock(m_mutex);
    m_devices.push_back(std::move(d));
    return m_devices.size() - 1;
}

void KqSim::restart() {
    std::lock_guard lock(m_mutex);
    // Replies held back by a delay belong to the old state and must not reach the new session.
    m_delayed.clear();
    for (auto& d : m_devices) {
        // A copy, not a reference into config: setUpDevice replaces config and goes on reading the
        // profile afterwards.
        const DeviceProfile profile = d->config->profile();
        setUpDevice(*d, profile, *BlockTables::builtin().find(profile.typeCode));
    }
}

void KqSim::start() {
    if (m_running) return;
    if (pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("pipe failed");
    if (m_options.udp) openUdp();
    if (m_options.modbusTcp) openTcp();
    // Set before the thread starts, since its poll loop is given this flag, but after the ports,
    // so a failed open leaves the simulator not running.
    m_running = true;
    m_thread = std::thread([this] { run(); });
}

// exchange lets a single caller do the shutdown; later calls return at once. The byte wakes a
// waiting poll, and joining before the close keeps the thread off closed descriptors.
void KqSim::stop() {
    if (!m_running.exchange(false)) return;
    const char byte = 0;
    (void)!write(m_wake[1], &byte, 1);
    m_thread.join();
    for (int* fd : {&m_udpFd, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
    m_tcp.closeAll();
    m_endpointDevice.clear();
}

std::string KqSim::ptyPath(std::size_t device) const {
    std::lock_guard lock(m_mutex);
    return device < m_devices.size() ? m_devices[device]->ptyPath : std::string{};
}

std::size_t KqSim::deviceCount() const {
    std::lock_guard lock(m_mutex);
    return m_devices.size();
}

std::string KqSim::readyLine() const {
    std::string line = "kqsim ready";
    if (m_udpFd >= 0) line += " udp=" + m_options.udpAddress + ":" + std::to_string(m_udpPort);
    std::lock_guard lock(m_mutex);
    for (const auto& d : m_devices)
        if (!d->ptyPath.empty()) line += " pty=" + d->ptyPath;
    if (m_tcp.listening()) {
        if (m_options.modbusTcpEach) line += " modbus-tcp-each=" + std::to_string(m_tcpPort);
        else line += " modbus-tcp=" + m_options.modbusTcpAddress + ":" + std::to_string(m_tcpPort);
    }
    return line;
}

std::optional<std::size_t> KqSim::findDevice(const std::string& indexOrMac) const {
    std::lock_guard lock(m_mutex);
    // A text that parses as a MAC is not tried as an index, even when no device has that MAC.
    if (auto mac = parseMac(indexOrMac)) {
        for (std::size_t i = 0; i < m_devices.size(); ++i)
            if (std::equal(mac->begin(), mac->end(), m_devices[i]->config->mac().begin())) return i;
        return std::nullopt;
    }
    auto index = parseNumber(indexOrMac, 100000);
    if (index && *index < m_devices.size()) return static_cast<std::size_t>(*index);
    return std::nullopt;
}

// The mutex is not recursive: f must not call methods that lock it, such as findDevice, ptyPath or
// setFaults, or it deadlocks.
void KqSim::withDevice(std::size_t index, const std::function<void(SimulatedDevice&)>& f) {
    std::lock_guard lock(m_mutex);
    if (index >= m_devices.size()) throw std::out_of_range("no such device");
    f(*m_devices[index]);
}

void KqSim::setFaults(std::size_t device, const FaultPlan& plan) {
    withDevice(device, [&](SimulatedDevice& d) { d.faults = plan; });
}

void KqSim::logFrame(const std::string& transport, bool incoming, const std::string& peer, Bytes bytes, std::string note) {
    m_log.add(LogEntry{std::chrono::system_clock::now(), transport, incoming, peer, std::move(bytes), std::move(note)});
}

void KqSim::run() {
    simcommon::PollLoop loop{m_running, m_mutex, m_wake[0], m_tcp, m_delayed,
                             [this](std::vector<simcommon::PollSource>& sources) {
                                 if (m_udpFd >= 0) sources.push_back({m_udpFd, [this] { onUdp(); }});
                                 for (std::size_t i = 0; i < m_devices.size(); ++i)
                                     if (m_devices[i]->ptyMaster >= 0)
                                         sources.push_back({m_devices[i]->ptyMaster, [] {}});  // read below
                             },
                             [this] {
                                 for (std::size_t i = 0; i < m_devices.size(); ++i)
                                     // Reads each line and takes its requests; a pause ends stale input.
                                     if (m_devices[i]->ptyMaster >= 0) processSerial(i);
                             }};
    loop.run();
}

// Takes no lock and does not check index; both are the caller's duty.
void KqSim::answerConfig(std::size_t index, const std::uint8_t* frame, std::size_t len, Transport transport,
                         const std::function<void(const Bytes& wire, const Bytes& logged, const std::string& note)>& send) {
    SimulatedDevice& d = *m_devices[index];
    auto reply = d.config->handle(frame, len, transport);
    if (!reply) return;
    // Copied because consumeFault may clear d.faults: with count=1 this reply is still distorted
    // and the next is not. A request without a reply uses up no count, a withheld reply does.
    FaultPlan plan = d.faults;
    if (plan.any()) consumeFault(d.faults);
    if (plan.silent) {
        logFrame(transport == Transport::Udp ? "udp" : "pty" + std::to_string(index), false, d.config->macText(), {},
                 reply->note + "; reply withheld (silent)");
        return;
    }
    Bytes out = reply->frame;
    distortConfigReply(plan, out);
    std::string note = reply->note;
    if (plan.any()) note += "; faults: " + plan.describe();
    auto onWire = [&](Bytes body) {
        if (transport != Transport::Serial) return body;
        // The checksum covers the already distorted body, so it matches unless badChecksum adds 1.
        // Noise goes in front, outside the SLIP frame, and the log's copy gets a checksum of its
        // own over the masked bytes.
        std::uint8_t check = checksumByte(body.data(), body.size());
        if (plan.badChecksum) ++check;
        body.push_back(check);
        Bytes wire = plan.noise;
        const Bytes framed = slipEncode(body.data(), body.size());
        wire.insert(wire.end(), framed.begin(), framed.end());
        return wire;
    };
    const Bytes wire = onWire(out);
    // The log gets the same frame with the secrets masked.
    const Bytes logged = onWire(maskSecrets(out.data(), out.size()));
    const int copies = plan.duplicate ? 2 : 1;
    // Captured by value because a delayed send may run after this call has returned; whatever send
    // itself refers to must last as long.
    for (int i = 0; i < copies; ++i)
        m_delayed.add(plan.delayMs, [send, wire, logged, note] { send(wire, logged, note); });
}

} // namespace kqsim

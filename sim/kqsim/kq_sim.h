#pragma once
// The simulator: a set of devices served over UDP, pseudo-terminals (SLIP,
// Modbus RTU/ASCII) and Modbus TCP by one background thread.
#include "sim/common/delayed_sends.h"
#include "sim/common/frame_log.h"
#include "sim/common/modbus_tcp_server.h"
#include "sim/common/serial_input.h"
#include "sim/kqsim/fault_plan.h"
#include "sim/kqsim/modbus_slave.h"
#include "sim/kqsim/register_tunnel.h"
#include "sim/kqsim/sim_device.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <thread>

namespace kqsim {

struct KqSimOptions {
    bool udp = true;
    std::string udpAddress = "127.0.0.1";  // "0.0.0.0" to hear broadcasts
    std::uint16_t udpPort = 20006;          // 0: any free port
    bool modbusTcp = false;
    std::string modbusTcpAddress = "127.0.0.1";
    std::uint16_t modbusTcpPort = 1502;     // 0: any free port
    // Instead of one endpoint: one per Modbus device on its own (loopback)
    // address, all on modbusTcpPort, so that a client reaches each device
    // by its address as on a real network.
    bool modbusTcpEach = false;
    std::string logFile;                    // also write the frame log here
};

struct SimulatedDevice {
    std::unique_ptr<SimDevice> config;
    ModbusSlave modbus;
    RegisterTunnel tunnel;  // the configuration protocol through control registers
    FaultPlan faults;
    // pseudo-terminal, when the device has one
    int ptyMaster = -1;
    int ptySlave = -1;
    std::string ptyPath;
    simcommon::SerialInput serialInput;
};

// The unit a device answers Modbus as: a KQ-10's is the station of its COM2
// settings (block 0x22), any other device's the profile's.
std::uint8_t modbusUnitOf(const SimulatedDevice& d);

class KqSim {
public:
    explicit KqSim(KqSimOptions options = {});
    ~KqSim();
    KqSim(const KqSim&) = delete;
    KqSim& operator=(const KqSim&) = delete;

    // Adds a device; withPty gives it its own pseudo-terminal. Returns its index.
    std::size_t addDevice(const DeviceProfile& profile, bool withPty = false);
    void start();  // throws std::runtime_error when a port cannot be opened
    // Every device back to its state at the start, as its profile made it
    // (what was written to it, its faults and its held replies gone), on the
    // same ports and pseudo-terminals: a new session meets the devices as
    // the first did.
    void restart();
    void stop();

    std::uint16_t udpPort() const { return m_udpPort; }
    std::uint16_t modbusTcpPort() const { return m_tcpPort; }
    std::string ptyPath(std::size_t device) const;
    std::size_t deviceCount() const;
    std::string readyLine() const;

    // Index of a device named by its index or its MAC text.
    std::optional<std::size_t> findDevice(const std::string& indexOrMac) const;

    // Runs f on a device under the simulator's lock.
    void withDevice(std::size_t index, const std::function<void(SimulatedDevice&)>& f);

    void setFaults(std::size_t device, const FaultPlan& plan);
    FrameLog& log() { return m_log; }

private:
    void run();
    void openUdp();
    void openTcp();
    void openPty(SimulatedDevice& d);
    void onUdp();
    void processSerial(std::size_t index);
    void onTcpRequest(const simcommon::TcpRequest& request);
    void answerConfig(std::size_t index, const std::uint8_t* frame, std::size_t len, Transport transport,
                      const std::function<void(const Bytes& wire, const Bytes& logged, const std::string& note)>& send);
    void logFrame(const std::string& transport, bool incoming, const std::string& peer, Bytes bytes, std::string note);
    SimulatedDevice* modbusDeviceForUnit(std::uint8_t unit);

    KqSimOptions m_options;
    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<SimulatedDevice>> m_devices;
    FrameLog m_log;
    simcommon::DelayedSends m_delayed;
    simcommon::ModbusTcpServer m_tcp;
    // By Modbus TCP endpoint: the device it stands for, or none (one endpoint
    // for every device, which picks the device by unit).
    std::vector<SimulatedDevice*> m_endpointDevice;
    int m_udpFd = -1;
    int m_wake[2] = {-1, -1};
    std::uint16_t m_udpPort = 0;
    std::uint16_t m_tcpPort = 0;
    std::atomic<bool> m_running{false};
    std::thread m_thread;
};

} // namespace kqsim

#pragma once
// The simulator: one controller with its modules, served by one background
// thread over Modbus TCP (controller route), a UDP endpoint (manager route,
// what qrvmanager relays to) and a pseudo-terminal (the controller route's
// Modbus in RTU or ASCII, or the manager frames in their serial form).
#include "sim/blxsim/blx_controller.h"
#include "sim/common/delayed_sends.h"
#include "sim/common/frame_log.h"
#include "sim/common/modbus_tcp_server.h"
#include "sim/common/serial_input.h"
#include "sim/common/pty.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace blxsim {

struct BlxSimOptions {
    bool modbusTcp = true;             // series 0
    std::uint16_t modbusTcpPort = 0;   // 0: any free port
    bool udp = true;                   // series 1, 2
    std::uint16_t udpPort = 0;
    bool pty = false;
    std::string logFile;
    // Every endpoint binds this loopback address, so several simulators can
    // stand for controllers at different addresses on one port.
    std::string address = "127.0.0.1";
    // A finder's module search on UDP, at the address and at 127.255.255.255
    // (several simulators on one port each get a search sent there).
    bool search = false;
    std::uint16_t searchPort = 0;
};

class BlxSim {
public:
    BlxSim(ControllerSetup setup, BlxSimOptions options = {});
    ~BlxSim();
    BlxSim(const BlxSim&) = delete;
    BlxSim& operator=(const BlxSim&) = delete;

    void start();  // throws std::runtime_error when an endpoint cannot be opened
    void stop();

    std::uint16_t modbusTcpPort() const { return m_tcpPort; }
    std::uint16_t udpPort() const { return m_udpPort; }
    std::uint16_t searchPort() const { return m_searchPort; }
    std::string ptyPath() const { return m_pty.path; }
    std::string readyLine() const;

    // Runs f on the controller under the simulator's lock.
    void withController(const std::function<void(BlxController&)>& f);
    simcommon::FrameLog& log() { return m_log; }

private:
    void run();
    void onTcpRequest(const simcommon::TcpRequest& request);
    // A stalled controller answers in order: its replies wait behind this one.
    void holdIfStalled(const Answer& a);
    void onUdp();
    void onSearch(int fd);
    void processSerial();
    void logFrame(const std::string& route, bool incoming, const std::string& peer, Bytes bytes, std::string note);

    BlxController m_controller;
    BlxSimOptions m_options;
    mutable std::mutex m_mutex;
    simcommon::FrameLog m_log;
    simcommon::Pty m_pty;
    simcommon::SerialInput m_serialInput;
    simcommon::DelayedSends m_delayed;
    simcommon::ModbusTcpServer m_tcp;
    int m_udpFd = -1;
    int m_searchFd = -1;
    int m_searchAllFd = -1;  // the same port on 127.255.255.255: searches sent to every controller
    std::uint32_t m_address = 0;  // host order
    int m_wake[2] = {-1, -1};
    std::uint16_t m_tcpPort = 0;
    std::uint16_t m_udpPort = 0;
    std::uint16_t m_searchPort = 0;
    std::atomic<bool> m_running{false};
    std::thread m_thread;
};

} // namespace blxsim

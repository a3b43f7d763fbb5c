/*
 * Sets up what a communication test runs against and takes it down again: a temporary folder, a
 * raw pseudo-terminal pair and a libmodbus server on its own thread. The server's constructor
 * fills the register mapping, prepares a TCP listener or adopts the pty's master fd, and starts
 * Serve last. Its destructor joins that thread before it frees the context and mapping the thread
 * uses, so a pty lent to the server must outlive it.
 */
#include "support/test_env.h"

#include <arpa/inet.h>
#include <modbus.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace commtest {

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/qrvcomm.XXXXXX";
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  m_path = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

PtyPair::PtyPair() {
  char name[256] = {};
  if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
  m_slavePath = name;
  // Raw mode turns off echo and newline translation, which would alter binary frames.
  termios tio{};
  ::tcgetattr(m_master, &tio);
  ::cfmakeraw(&tio);
  ::tcsetattr(m_master, TCSANOW, &tio);
}

PtyPair::~PtyPair() {
  ::close(m_master);
  ::close(m_slave);
}

LibmodbusServer::LibmodbusServer(bool tcp, int ptyMasterFd) : m_tcp(tcp) {
  m_mapping = modbus_mapping_new(300, 0, 300, 300);
  // Values tell table and address apart: at address 5, the holding register reads 0x1005, the
  // input register 0x2005 and the coil 1.
  for (int i = 0; i < 300; ++i) {
    m_mapping->tab_registers[i] = static_cast<uint16_t>(0x1000 + i);
    m_mapping->tab_input_registers[i] = static_cast<uint16_t>(0x2000 + i);
    m_mapping->tab_bits[i] = static_cast<uint8_t>(i % 2);
  }
  if (tcp) {
    m_ctx = modbus_new_tcp("127.0.0.1", 0);
    m_listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listenFd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(m_listenFd, 4);
    // The bind asked for port 0, so the kernel chose one; only getsockname tells which.
    socklen_t len = sizeof a;
    ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
  } else {
    m_ctx = modbus_new_rtu("/dev/null", 115200, 'N', 8, 1);
    modbus_set_socket(m_ctx, ptyMasterFd);
  }
  modbus_set_slave(m_ctx, kStation);
  m_thread = std::thread([this] { Serve(); });
}

LibmodbusServer::~LibmodbusServer() {
  m_stop = true;
  m_thread.join();
  if (m_listenFd >= 0) ::close(m_listenFd);
  if (!m_tcp) modbus_set_socket(m_ctx, -1);  // the pty belongs to the test
  modbus_free(m_ctx);
  modbus_mapping_free(m_mapping);
}

void LibmodbusServer::Serve() {
  int peer = -1;
  uint8_t query[MODBUS_TCP_MAX_ADU_LENGTH];
  while (!m_stop) {
    if (m_tcp && peer < 0) {
      // The 50 ms limit lets the loop look at m_stop again while no client comes.
      pollfd p{m_listenFd, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      peer = ::accept(m_listenFd, nullptr, nullptr);
      modbus_set_socket(m_ctx, peer);
      continue;
    }
    pollfd p{modbus_get_socket(m_ctx), POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    int rc = modbus_receive(m_ctx, query);
    // A result of 0 is an RTU query for another station: it gets no answer, and the loop goes on.
    if (rc > 0) {
      modbus_reply(m_ctx, query, rc, m_mapping);
    } else if (rc == -1 && m_tcp) {
      ::close(peer);  // the client went away; wait for the next one
      peer = -1;
    }
  }
  if (peer >= 0) ::close(peer);
}

}  // namespace commtest

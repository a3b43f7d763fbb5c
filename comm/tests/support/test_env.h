// Helpers shared by the communication tests: temporary folders, pseudo-
// terminal pairs and a libmodbus server running in a thread.
#pragma once

#include <atomic>
#include <string>
#include <thread>

struct _modbus;
struct _modbus_mapping_t;

namespace commtest {

// mkdtemp under $TMPDIR; removed by the destructor.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

// openpty: the test talks on the master fd, the code under test opens SlavePath().
class PtyPair {
 public:
  PtyPair();
  ~PtyPair();
  int MasterFd() const { return m_master; }
  const std::string& SlavePath() const { return m_slavePath; }

 private:
  int m_master = -1;
  int m_slave = -1;  // kept open so the slave side never hangs up
  std::string m_slavePath;
};

// A libmodbus server (holding registers 0..299 = 0x1000 + address, coils
// alternate) serving one peer in a thread: TCP on 127.0.0.1 with an
// ephemeral port, or RTU on a pty master fd.
class LibmodbusServer {
 public:
  static constexpr int kStation = 17;
  explicit LibmodbusServer(bool tcp, int ptyMasterFd = -1);
  ~LibmodbusServer();
  int Port() const { return m_port; }
  _modbus_mapping_t* Mapping() const { return m_mapping; }

 private:
  void Serve();
  bool m_tcp;
  int m_port = 0;
  int m_listenFd = -1;
  _modbus* m_ctx = nullptr;
  _modbus_mapping_t* m_mapping = nullptr;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

}  // namespace commtest

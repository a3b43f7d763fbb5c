// Limits how many copies of a program run at once. Each running copy holds
// one of maxInstances lock-file slots and listens on a unix socket beside
// it; a copy that finds every slot taken asks one of them to come to the
// front and ends.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace qrv {

class InstanceGuard {
 public:
  // folder empty: $QRV_RUNTIME_DIR, else $XDG_RUNTIME_DIR, else /tmp/<name>-<uid>.
  InstanceGuard(std::string name, int maxInstances, std::string folder = "");
  ~InstanceGuard();
  InstanceGuard(const InstanceGuard&) = delete;
  InstanceGuard& operator=(const InstanceGuard&) = delete;

  // Takes a free slot; false when maxInstances copies already hold one.
  // True without a slot when the folder is not private to this user
  // (Problem() says why): the copy runs unlimited rather than not at all.
  bool Acquire();
  const std::string& Problem() const { return m_problem; }
  int Slot() const { return m_slot; }

  // Asks a running copy to bring its main window to the front; false when
  // none answered.
  bool RaiseAnother() const;

  // Answers raise requests on a background thread; onRaise runs on that
  // thread, so it must hand over to the UI thread itself.
  bool Listen(std::function<void()> onRaise);

 private:
  std::string SlotPath(int slot, const char* suffix) const;
  void StopListening();

  std::string m_name;
  int m_max;
  std::string m_folder;
  int m_slot = -1;
  std::string m_problem;
  int m_lockFd = -1;
  int m_listenFd = -1;
  int m_wakePipe[2] = {-1, -1};
  std::thread m_listener;
};

}  // namespace qrv

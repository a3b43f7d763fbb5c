// LinkSettings: the project's link parameters as Brellix.ini's [CommConf]
// block keeps them between runs, and the link of the family's route they
// open (a serial port or TCP for Kesto, the communication manager's port
// for Orunel and Ilkara).
#pragma once

#include "brellix/core/records.h"
#include "brellix/core/services.h"

namespace blx {

class LinkPorts;

class LinkSettings {
 public:
  LinkSettings(CommParam& comm, ShellServices& shell, LinkPorts& ports, Notifier& notifier)
      : m_comm(comm), m_shell(shell), m_ports(ports), m_notifier(notifier) {}

  // Brellix.ini in the configuration folder; nothing without one.
  void LoadCommSettings();
  // A new project's link: the defaults (Ethernet, port 502, three tries of
  // 100 ms, COM1 at 9600, 20 ms between frames), then Brellix.ini over them.
  void StartNew();
  // False, after its message, when Brellix.ini could not be written.
  bool SaveCommSettings();
  void DecodeSerialFormat(int& dataBits, int& parity, int& stopBits) const;
  // A link by the family's route; -1 (after its message) when it does not open.
  int OpenLink();
  // -1 closes nothing.
  void CloseLink(int handle);

 private:
  CommParam& m_comm;
  ShellServices& m_shell;
  LinkPorts& m_ports;
  Notifier& m_notifier;
};

}  // namespace blx

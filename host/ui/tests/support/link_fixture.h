// What the link tests of Quorvin share: the simulated devices and the
// stand-in manager as child processes, the link files in a program folder,
// and the key=value dumps the test script writes.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include "support/program_folder.h"

namespace qrv::host::testing {

// A program of the build (kqsim, qrvmanager) with its first output line.
class ChildProgram {
 public:
  // Starts bin/<program> args and waits up to 10 s for a line on stdout
  // that begins with readyPrefix.
  ChildProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& readyPrefix);
  ~ChildProgram();
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  const std::string& ReadyLine() const { return m_ready; }
  pid_t Pid() const { return m_pid; }
  // A control line on stdin; waits for its "ok" or "error" answer.
  std::string Command(const std::string& line);

 private:
  pid_t m_pid = -1;
  int m_in = -1;
  int m_out = -1;
  std::string m_ready;
  std::string m_pending;  // output read past the last line taken
  std::string ReadLine(int timeoutMs);
};

// kqsim with the profiles of sim/kqsim/profiles ("kq40-209.ini,pty" ...).
class Kqsim : public ChildProgram {
 public:
  explicit Kqsim(const std::vector<std::string>& args);
  // A value of the ready line: "udp", "pty", "modbus-tcp".
  std::string Ready(const std::string& key) const;
  // The port of an "address:port" value.
  std::string Port(const std::string& key) const;
  static std::string Profile(const std::string& nameAndOptions);
};

// The stand-in manager on a socket in the folder; udp drivers of the ids.
class Manager : public ChildProgram {
 public:
  Manager(const std::string& socketPath, const std::vector<int>& udpDrivers);
  int Port() const;
};

// QRV.ini and IPList.ini of the program folder's data home.
std::string QrvIni(const ProgramFolder& folder);
std::string IPListIni(const ProgramFolder& folder);
void WriteFile(const std::string& path, const std::string& text);
std::string ReadFile(const std::string& path);  // "" when missing

// Adds the third stub module beside the program.
void AddThirdStub(ProgramFolder& folder);
// Adds a module library of the build (name "KQ-40") beside the program, with
// its node icon in Icons/; false when the build made no such module.
bool AddBuiltModule(ProgramFolder& folder, const std::string& name);

// Lines "key=value" of a dump as a map (the last value of a repeated key).
std::map<std::string, std::string> ReadKeyValues(const ProgramFolder& folder,
                                                 const std::string& name);
// The values of the lines that start with prefix, in order.
std::vector<std::string> WithPrefix(const std::vector<std::string>& lines,
                                    const std::string& prefix);
// The description column of the output rows of a state dump.
std::vector<std::string> OutputTexts(const std::vector<std::string>& state);

bool InTestNetworkNamespace();  // QRV_TEST_NETNS=1

}  // namespace qrv::host::testing

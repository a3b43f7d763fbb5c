// A throw-away program folder for running Quorvin in tests: a copy of the
// program, its libraries and Config/, the stub modules beside it, and
// private configuration, data and runtime folders.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace qrv::host::testing {

struct RunResult {
  int exitCode = -1;
  int signal = 0;  // the signal that ended the program, 0 when it exited
  std::string errorOutput;
};

class ProgramFolder {
 public:
  // Alone: the program folder is the temporary folder itself. InAFolder: one
  // level inside a temporary folder of its own, so that a test may put files
  // beside it (the Help and UserManual folders) without touching /tmp.
  enum class Place { Alone, InAFolder };
  explicit ProgramFolder(Place place = Place::Alone);
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  const std::string& Path() const { return m_path; }
  std::string File(const std::string& name) const { return m_path + "/" + name; }
  std::string RuntimeFolder() const { return File("run"); }
  // A file beside the program folder (Place::InAFolder only).
  std::string Beside(const std::string& name) const { return m_root + "/" + name; }

  void WriteModuleTable(const std::string& rows);
  void Remove(const std::string& name);
  void SetEnv(const std::string& name, const std::string& value) { m_env[name] = value; }
  // The test raises an assertion itself and looks at the line; otherwise
  // a toolkit assertion fails the test.
  void ExpectAsserts() { m_assertsExpected = true; }
  // How long a run may take before it is killed (60 s unless said; under
  // the memory checker 900 s).
  void SetTimeLimit(int seconds) { m_timeLimit = seconds; }

  // Runs Quorvin with args and the given test-script lines; waits for it.
  RunResult Run(const std::vector<std::string>& args, const std::vector<std::string>& script);
  // Starts it in the background; Wait collects it.
  pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& script,
              const std::string& tag);
  RunResult Wait(pid_t pid, const std::string& tag);

  // Lines the stub modules logged ("<module> <command>").
  std::vector<std::string> StubLog() const;
  // A dump written by the script, as its lines.
  std::vector<std::string> ReadLines(const std::string& name) const;
  // Waits up to seconds for a file to appear.
  bool WaitForFile(const std::string& name, int seconds) const;

 private:
  std::string m_root;  // removed with everything in it
  std::string m_path;
  std::map<std::string, std::string> m_env;
  bool m_assertsExpected = false;
  int m_timeLimit = 60;
};

// The folder for screenshots a person looks at: <build>/screenshots.
std::string ScreenshotFolder();

}  // namespace qrv::host::testing

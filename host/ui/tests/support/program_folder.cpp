/*
 * Builds a temporary folder holding a runnable copy of Quorvin, starts the program there with a
 * script and a controlled environment, and gathers its exit state and error output. The
 * constructor copies the program and stub modules, and the destructor deletes the whole tree.
 * Start writes the script and spawns the process, Wait polls it up to a time limit, and Run joins
 * the two. A tag shared by Start and Wait names the script and error files of a run, so both must
 * be given the same one. Extra environment values must be set before Start.
 */
#include "support/program_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/ui/tests/support/toolkit_asserts_seen.h"

// POSIX leaves the declaration of environ to the program that uses it.
extern char** environ;

namespace fs = std::filesystem;

namespace qrv::host::testing {
namespace {

// A variable that is set but empty counts as unset, so the fallback applies to it too.
std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// QRV_PROGRAM_WRAPPER: a program that runs Quorvin with its arguments (the
// memory checker of scripts/test-sanitize); empty runs it directly.
std::string ProgramWrapper() { return EnvOr("QRV_PROGRAM_WRAPPER", ""); }

}  // namespace

// The pictures go beside the binary folder, not into the temporary one, so they are still there
// after the test's folder is deleted.
std::string ScreenshotFolder() {
  fs::path folder = fs::path(EnvOr("QRV_BIN_DIR", ".")).parent_path() / "screenshots";
  fs::create_directories(folder);
  return folder.string();
}

ProgramFolder::ProgramFolder(Place place) {
  // mkdtemp writes the chosen name over the six X characters, so this has to be a writable array
  // and not a pointer to a literal.
  char folder[] = "/tmp/qrv_host_ui_XXXXXX";
  if (!mkdtemp(folder)) throw std::runtime_error("mkdtemp failed");
  m_root = folder;
  m_path = place == Place::InAFolder ? m_root + "/bin" : m_root;
  fs::create_directories(m_path);
  fs::path bin = EnvOr("QRV_BIN_DIR", "");
  fs::path stubs = EnvOr("QRV_STUBS_DIR", (bin.parent_path() / "stubs").string());
  for (const auto& item : fs::directory_iterator(bin)) {
    std::string name = item.path().filename().string();
    // Module libraries such as KQ-30.so are left behind: a test has the two stubs copied below and
    // whatever it adds itself. The recursive option lets the same call copy plain files and the
    // Config and EDS folders.
    if (name == "Quorvin" || name == "Config" || name == "EDS" || name.rfind("lib", 0) == 0) {
      fs::copy(item.path(), fs::path(m_path) / name, fs::copy_options::recursive);
    }
  }
  // A run of the built program by hand may have left its address list beside
  // it; every test starts with none.
  fs::remove(fs::path(m_path) / "Config" / "IPList.ini");
  for (const char* stub : {"KQ-S1.so", "KQ-S2.so"}) fs::copy(stubs / stub, fs::path(m_path) / stub);
  for (const char* sub : {"cfg", "data", "run"}) fs::create_directories(fs::path(m_path) / sub);
  // The runtime folder must be the user's alone, or it is refused.
  fs::permissions(fs::path(m_path) / "run", fs::perms::owner_all, fs::perm_options::replace);
  WriteModuleTable(
      "0101=Yes,Yes,KQ-S1,Ethernet,KQ-S1.dll\n"
      "0204=Yes,Yes,KQ-S2,Communication Card,KQ-S2.dll\n");
}

ProgramFolder::~ProgramFolder() {
  std::error_code ignored;
  // The overload with an error code does not throw on a failed removal. An exception leaving a
  // destructor would end the test program.
  fs::remove_all(m_root, ignored);
}

void ProgramFolder::WriteModuleTable(const std::string& rows) {
  fs::create_directories(fs::path(m_path) / "Config");
  // Opening the stream empties the file, so each call replaces the whole table. The rows must
  // bring their own line ends.
  std::ofstream(File("Config/Modules.ini")) << "[ModuleCode]\n" << rows;
}

void ProgramFolder::Remove(const std::string& name) { fs::remove(File(name)); }

pid_t ProgramFolder::Start(const std::vector<std::string>& args,
                           const std::vector<std::string>& script, const std::string& tag) {
  std::string scriptPath = File("script-" + tag);
  {
    std::ofstream out(scriptPath);
    for (const std::string& line : script) out << line << "\n";
  }
  // The devices are simulated on this machine and answer at once: a module's
  // search, which ends at a silence as long as its reply wait, waits a short one.
  std::map<std::string, std::string> env = {
      {"QRV_CONFIG_HOME", File("cfg")},   {"QRV_DATA_HOME", File("data")},
      {"QRV_RUNTIME_DIR", File("run")},   {"QRV_NONINTERACTIVE", "1"},
      {"QRV_STUB_LOG", File("stub.log")}, {"QRV_TEST_SCRIPT", scriptPath},
      {"QRV_CONFIG_REPLY_MS", "300"},
  };
  // Values set by the test are applied after the defaults and win over them, for example a longer
  // QRV_CONFIG_REPLY_MS.
  for (const auto& [name, value] : m_env) env[name] = value;
  std::vector<std::string> envText;
  for (char** item = environ; *item; ++item) {
    std::string text = *item;
    // Inherited variables that are set here are left out, so no name appears twice and the program
    // cannot pick up the old value.
    if (!env.count(text.substr(0, text.find('=')))) envText.push_back(text);
  }
  for (const auto& [name, value] : env) envText.push_back(name + "=" + value);
  // Pointers are taken only once envText is complete, because a growing vector moves its strings
  // and would leave them dangling. The same holds for argText below.
  std::vector<char*> envp;
  for (auto& text : envText) envp.push_back(text.data());
  envp.push_back(nullptr);

  // The memory-checker run starts the program through its checker.
  std::vector<std::string> argText;
  // With a wrapper the command is the wrapper, then the path of Quorvin, then the arguments.
  // posix_spawn does not search PATH, so the wrapper has to be given as a path.
  if (!ProgramWrapper().empty()) argText.push_back(ProgramWrapper());
  argText.push_back(File("Quorvin"));
  argText.insert(argText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& text : argText) argv.push_back(text.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Relative paths in scripts (dump files, screenshots) land in the folder.
  posix_spawn_file_actions_addchdir_np(&actions, m_path.c_str());
  std::string errorPath = File("stderr-" + tag);
  // Error output goes to a file and not a pipe: Wait reads it only after the exit, and a full pipe
  // would block the program until then.
  posix_spawn_file_actions_addopen(&actions, 2, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  pid_t pid = -1;
  // The value of pid is unspecified after a failed spawn. Setting -1 lets Wait return its default
  // result at once.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

RunResult ProgramFolder::Wait(pid_t pid, const std::string& tag) {
  RunResult result;
  if (pid < 0) return result;
  int status = 0;
  // A program under the memory checker runs many times slower.
  const int seconds = ProgramWrapper().empty() ? m_timeLimit : std::max(m_timeLimit, 900);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      // SIGKILL cannot be caught, so the blocking waitpid that follows comes to an end. It also
      // replaces status, and the result then reports signal 9 with the "killed after" line ahead
      // of the program's own output.
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      result.errorOutput = "killed after " + std::to_string(seconds) + " s\n";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  result.errorOutput += ReadText(File("stderr-" + tag));
  if (!m_assertsExpected) qrv::test::ExpectNoToolkitAssert(result.errorOutput);
  return result;
}

RunResult ProgramFolder::Run(const std::vector<std::string>& args,
                             const std::vector<std::string>& script) {
  static int runs = 0;
  // The counter is shared by all folders of the test process. The first run uses script-1 and
  // stderr-1, and later runs never overwrite the files of an earlier one.
  std::string tag = std::to_string(++runs);
  return Wait(Start(args, script, tag), tag);
}

std::vector<std::string> ProgramFolder::ReadLines(const std::string& name) const {
  std::vector<std::string> lines;
  std::ifstream in(File(name));
  // A last line without a line end still counts, and a missing file gives an empty list.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> ProgramFolder::StubLog() const { return ReadLines("stub.log"); }

bool ProgramFolder::WaitForFile(const std::string& name, int seconds) const {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  // Existence is checked before the deadline, so a file already there succeeds even with 0
  // seconds. It says nothing about whether the writer has finished.
  while (!fs::exists(File(name))) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace qrv::host::testing

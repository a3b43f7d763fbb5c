// A private copy of the program folder to run Brellix and blxcli in, with
// their test scripts, outputs and screenshots.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/ui/tests/support/toolkit_asserts_seen.h"

extern char** environ;

namespace blxprog {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

inline std::string Env(const char* name, const std::string& fallback = "") {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

// QRV_PROGRAM_WRAPPER: a program that runs Brellix with its arguments (the
// memory-checker run starts it under valgrind); empty to run it directly.
inline std::string ProgramWrapper() { return Env("QRV_PROGRAM_WRAPPER"); }

inline std::string ShotFolder() {
  fs::path folder = fs::path(Env("QRV_BIN_DIR", ".")).parent_path() / "screenshots";
  fs::create_directories(folder);
  return folder.string();
}

// A file's bytes as they stand; empty when it cannot be read.
inline std::string WholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct RunResult {
  int exitCode = -1;
  int signal = 0;  // the signal that ended the program, 0 when it exited
  std::string errors;
};

// A private copy of the program folder (Brellix, its libraries, BLXUI.ini,
// Config/) with private configuration and runtime folders.
class Folder {
 public:
  Folder() {
    char name[] = "/tmp/blx_program_XXXXXX";
    if (!mkdtemp(name)) throw std::runtime_error("mkdtemp");
    m_path = name;
    fs::path bin = Env("QRV_BIN_DIR");
    for (const auto& item : fs::directory_iterator(bin)) {
      std::string file = item.path().filename().string();
      if (file == "Brellix" || file == "BLXUI.ini" || file == "Config" || file == "blxcli" ||
          file == "qrvmanager" || file.rfind("lib", 0) == 0) {
        fs::copy(item.path(), fs::path(m_path) / file, fs::copy_options::recursive);
      }
    }
    for (const char* sub : {"cfg", "data", "run"}) fs::create_directories(fs::path(m_path) / sub);
    // The instance slots and the manager's socket live only in a private folder.
    fs::permissions(fs::path(m_path) / "run", fs::perms::owner_all, fs::perm_options::replace);
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
  }
  std::string File(const std::string& name) const { return m_path + "/" + name; }
  void Write(const std::string& name, const std::string& text) const { std::ofstream(File(name)) << text; }
  void SetEnv(const std::string& name, const std::string& value) { m_env[name] = value; }
  // How long a program may run before it is killed (60 s unless said).
  void SetTimeLimit(int seconds) { m_timeLimit = seconds; }
  // The test raises an assertion itself and looks at the line.
  void ExpectAsserts() { m_assertsExpected = true; }

  // ownGroup: in a process group of its own (a simulator that a test stops).
  pid_t Start(const std::string& program, const Lines& args, const Lines& script, const std::string& tag,
              bool ownGroup = false) {
    std::string scriptPath = File("script-" + tag);
    {
      std::ofstream out(scriptPath);
      for (const std::string& line : script) out << line << "\n";
    }
    std::map<std::string, std::string> env = {{"QRV_CONFIG_HOME", File("cfg")}, {"QRV_DATA_HOME", File("data")},
                                              {"QRV_RUNTIME_DIR", File("run")}, {"QRV_NONINTERACTIVE", "1"},
                                              {"QRV_TEST_SCRIPT", scriptPath},
                                              {"QRV_MANAGER_SOCKET", File("run/talvex.sock")}};
    for (const auto& [k, v] : m_env) env[k] = v;
    std::vector<std::string> envText;
    for (char** item = environ; *item; ++item) {
      std::string text = *item;
      if (!env.count(text.substr(0, text.find('=')))) envText.push_back(text);
    }
    for (const auto& [k, v] : env) envText.push_back(k + "=" + v);
    std::vector<char*> envp;
    for (auto& t : envText) envp.push_back(t.data());
    envp.push_back(nullptr);
    // The memory-checker run starts Brellix through its checker.
    std::vector<std::string> argText;
    if (program == "Brellix" && UnderChecker()) argText.push_back(ProgramWrapper());
    argText.push_back(File(program));
    argText.insert(argText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& t : argText) argv.push_back(t.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, m_path.c_str());
    std::string errors = File("stderr-" + tag);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string out = File("stdout-" + tag);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (ownGroup) {
      posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
      posix_spawnattr_setpgroup(&attributes, 0);
    }
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }

  RunResult Wait(pid_t pid, const std::string& tag) {
    RunResult result;
    int status = 0;
    // A program under the memory checker runs many times slower.
    const int seconds = UnderChecker() ? 1500 : m_timeLimit;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (pid > 0 && waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        result.errors = "killed after " + std::to_string(seconds) + " s\n";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (pid > 0 && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (pid > 0 && WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    std::ifstream in(File("stderr-" + tag));
    std::stringstream text;
    text << in.rdbuf();
    result.errors += text.str();
    if (!m_assertsExpected) qrv::test::ExpectNoToolkitAssert(result.errors);
    return result;
  }

  RunResult Brellix(const Lines& args, const Lines& script) {
    std::string tag = std::to_string(++m_runs);
    return Wait(Start("Brellix", args, script, tag), tag);
  }
  // Brellix run directly in the memory-checker run too: for a run that only
  // reads what a later checked run of the same test goes through again (a
  // start under the checker costs a minute of processor time).
  RunResult BrellixUnchecked(const Lines& args, const Lines& script) {
    m_unchecked = true;
    RunResult result = Brellix(args, script);
    m_unchecked = false;
    return result;
  }
  RunResult Blxcli(const Lines& args) {
    std::string tag = "cli" + std::to_string(++m_runs);
    return Wait(Start("blxcli", args, {}, tag), tag);
  }

  // blxcli makes a new project and goes on with the steps given.
  RunResult NewProject(const Lines& steps) {
    Lines args = {"--program-folder", File("."), "new"};
    args.insert(args.end(), steps.begin(), steps.end());
    return Blxcli(args);
  }

  Lines Read(const std::string& name) const {
    Lines lines;
    std::ifstream in(File(name));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::map<std::string, std::string> Keys(const std::string& name) const {
    std::map<std::string, std::string> keys;
    for (const std::string& line : Read(name)) {
      auto eq = line.find('=');
      if (eq != std::string::npos && !keys.count(line.substr(0, eq))) keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
  }
  Lines WithPrefix(const std::string& name, const std::string& prefix) const {
    Lines out;
    for (const std::string& line : Read(name)) {
      if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    }
    return out;
  }

 private:
  bool UnderChecker() const { return !ProgramWrapper().empty() && !m_unchecked; }

  std::string m_path;
  std::map<std::string, std::string> m_env;
  int m_runs = 0;
  int m_timeLimit = 60;
  bool m_assertsExpected = false;
  bool m_unchecked = false;
};

// The link of the serial projects: COM3, 19200, 8-N-1, RTU, station 1.
inline Lines Com3Link() {
  return {"CommType=0", "ComPortNum=3", "BaudRate=19200", "Format=10",
          "TransMode=1", "SlaveID=1",  "AutoRetry=3",    "Timeout=1000"};
}

// A Kesto project saved by blxcli as line.blx: a link on COM3 and one
// module, "Pump3" at extension 1. Returns its path.
inline std::string SavedPump3Project(Folder& folder) {
  Lines args = {"comm-settings"};
  const Lines link = Com3Link();
  args.insert(args.end(), link.begin(), link.end());
  args.insert(args.end(), {"add", "module", "rename", "module", "0", "Pump3", "place", "module", "0", "0", "1", "save",
                           folder.File("line.blx")});
  const RunResult made = folder.NewProject(args);
  EXPECT_EQ(made.exitCode, 0) << made.errors;
  return folder.File("line.blx");
}

// The controller tool's exchange folder "Projects/Press 4": rack 1 with a
// BLX module in slot index 0. Returns the folder.
inline std::string WritePress4Exchange(Folder& folder) {
  const std::string exchange = folder.File("Projects/Press 4");
  fs::create_directories(exchange);
  folder.Write("Projects/Press 4/PLC_Hw.ini", "[HW_CFG]\r\nRACK_ID1=0\r\n[SLOT10]\r\nMODULE_ID=0x5841\r\nSYNCH_ID=3\r\n");
  return exchange;
}
// The tool's start line for it: tool mode 1, selector 3.
inline Lines ExchangeStart(const std::string& exchange) {
  return {"1033", "1", "3", "x", "x", "x", "x", "'" + exchange + "/anything'"};
}

// Lines of a dump after a prefix, each against the lines expected.
struct Dumped {
  std::string dump, prefix;
  Lines lines;
};
inline void ExpectDumped(const Folder& folder, std::initializer_list<Dumped> expected, const std::string& context) {
  for (const Dumped& d : expected)
    EXPECT_EQ(folder.WithPrefix(d.dump, d.prefix), d.lines) << d.dump << " '" << d.prefix << "'\n" << context;
}

// A window picture the run saved in the folder, kept among the screenshots as name.
inline void KeepPicture(const Folder& folder, const std::string& picture, const std::string& name) {
  fs::copy_file(folder.File(picture), ShotFolder() + "/" + name, fs::copy_options::overwrite_existing);
}

// A status pane of a dump's keys: its text, in at least the pane's given
// width and wider where the text needs it, shown whole.
inline void ExpectPane(const std::map<std::string, std::string>& keys, int pane, const std::string& text, int least) {
  const std::string name = "pane" + std::to_string(pane);
  const std::string value = keys.count(name) ? keys.at(name) : "";
  const std::size_t bar = value.rfind('|');
  ASSERT_NE(bar, std::string::npos) << name;
  EXPECT_EQ(value.substr(0, bar), text) << name;
  EXPECT_GE(std::atoi(value.c_str() + bar + 1), least) << value;
  EXPECT_EQ(keys.count(name + "-fits") ? keys.at(name + "-fits") : "", "1") << value;
}

// The last line a dump's shown= lines hold; "(none)" without one.
inline std::string LastShown(const Folder& folder, const std::string& dump) {
  const Lines shown = folder.WithPrefix(dump, "shown=");
  return shown.empty() ? std::string("(none)") : shown.back();
}

}  // namespace blxprog

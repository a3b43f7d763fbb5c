/*
 * Runs helper programs of the build as child processes over pipes and handles the text files that
 * tests exchange with the program under test. The constructor of a child forks, connects stdin and
 * stdout to pipes and blocks until the ready line arrives or ten seconds pass. Later commands read
 * answers through the same buffer of unread output, so no bytes are lost between calls. The free
 * functions find paths in a program folder, copy modules into it and pick values out of the dumps.
 */
#include "support/link_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace qrv::host::testing {
namespace {

// An unset variable and an empty one both come back as "", so callers can compare or join without
// a null check.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string ConfigFolder(const ProgramFolder& folder) {
  return folder.File("data/Varnex Industrial Automation/Communication/Quorvin/Config");
}

}  // namespace

ChildProgram::ChildProgram(const std::string& program, const std::vector<std::string>& args,
                           const std::string& readyPrefix) {
  int out[2];
  int in[2];
  // Close-on-exec keeps these descriptors out of programs started later, which would otherwise
  // hold the pipes open. The dup2 copies in the child lose the flag, so just its stdin and stdout
  // survive execv.
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  std::vector<std::string> all{Env("QRV_BIN_DIR") + "/" + program};
  all.insert(all.end(), args.begin(), args.end());
  m_pid = fork();
  if (m_pid == 0) {
    // A process group of its own: the explorer stops the simulator, and a
    // stopped process in the test's group would get a SIGHUP should that
    // group be orphaned.
    setpgid(0, 0);
    dup2(out[1], STDOUT_FILENO);
    dup2(in[0], STDIN_FILENO);
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // _exit leaves without running the exit handlers or flushing the stream buffers that the child
    // inherited from the test.
    _exit(127);
  }
  // The parent must drop the child's ends: while it held out[1] itself, read would never report
  // end of file after the child exits.
  close(out[1]);
  close(in[0]);
  m_out = out[0];
  m_in = in[1];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Lines before the ready line are dropped. If none matches in time, m_ready stays empty and
  // nothing is thrown, so callers test ReadyLine(). An empty prefix accepts the first line that is
  // not empty.
  while (std::chrono::steady_clock::now() < deadline) {
    std::string line = ReadLine(200);
    if (!line.empty() && line.rfind(readyPrefix, 0) == 0) {
      m_ready = line;
      break;
    }
  }
}

ChildProgram::~ChildProgram() {
  // The check matters when fork failed: kill with -1 would signal every process the user may
  // signal. waitpid then blocks until the child is gone, so no zombie remains.
  if (m_pid > 0) {
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
  }
  if (m_in >= 0) close(m_in);
  if (m_out >= 0) close(m_out);
}

// The timeout covers the whole line, not each read. Timeout, end of file, a read error and an
// empty line all give "". A part of a line that arrived before a timeout stays in m_pending and
// begins the next result.
std::string ChildProgram::ReadLine(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (m_pending.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd p{m_out, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return "";
    char buffer[512];
    const ssize_t n = read(m_out, buffer, sizeof buffer);
    if (n <= 0) return "";
    m_pending.append(buffer, static_cast<std::size_t>(n));
  }
  const auto end = m_pending.find('\n');
  std::string line = m_pending.substr(0, end);
  m_pending.erase(0, end + 1);
  return line;
}

std::string ChildProgram::Command(const std::string& line) {
  const std::string text = line + "\n";
  if (write(m_in, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return "";
  // Other output may stand before the answer, so up to 100 lines are passed over, each with its
  // own wait of 5 s. The first silence ends the search with "".
  for (int i = 0; i < 100; ++i) {
    std::string answer = ReadLine(5000);
    if (answer.empty() || answer.rfind("ok", 0) == 0 || answer.rfind("error", 0) == 0) return answer;
  }
  return "";
}

Kqsim::Kqsim(const std::vector<std::string>& args)
    : ChildProgram("kqsim", [&] {
        // The limit only ends a simulator its test left behind: it outlasts the
        // longest program run (900 s under the memory checker on a loaded machine).
        std::vector<std::string> all{"--time-limit", "1000"};
        all.insert(all.end(), args.begin(), args.end());
        return all;
      }(), "kqsim ready") {}

std::string Kqsim::Ready(const std::string& key) const {
  std::istringstream words(ReadyLine());
  for (std::string word; words >> word;) {
    if (word.rfind(key + "=", 0) == 0) return word.substr(key.size() + 1);
  }
  return "";
}

std::string Kqsim::Port(const std::string& key) const {
  const std::string value = Ready(key);
  return value.substr(value.rfind(':') + 1);
}

std::string Kqsim::Profile(const std::string& nameAndOptions) {
  return Env("QRV_SOURCE_DIR") + "/sim/kqsim/profiles/" + nameAndOptions;
}

Manager::Manager(const std::string& socketPath, const std::vector<int>& udpDrivers)
    : ChildProgram("qrvmanager", [&] {
        std::vector<std::string> args{"--socket", socketPath};
        for (int id : udpDrivers) {
          args.push_back("--driver");
          args.push_back(std::to_string(id) + "=udp");
        }
        return args;
      }(), "") {}

// The empty ready prefix makes the first printed line the ready line, and it is read here as a
// number. A manager that printed nothing gives 0.
int Manager::Port() const { return std::atoi(ReadyLine().c_str()); }

std::string QrvIni(const ProgramFolder& folder) { return ConfigFolder(folder) + "/QRV.ini"; }
std::string IPListIni(const ProgramFolder& folder) { return ConfigFolder(folder) + "/IPList.ini"; }

void WriteFile(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void AddThirdStub(ProgramFolder& folder) {
  fs::path bin = Env("QRV_BIN_DIR");
  // Without QRV_STUBS_DIR the stubs are looked for beside the binary folder: /build/bin leads to
  // /build/stubs. A trailing slash would change that, since parent_path of "/build/bin/" is
  // "/build/bin".
  fs::path stubs = Env("QRV_STUBS_DIR").empty() ? bin.parent_path() / "stubs" : fs::path(Env("QRV_STUBS_DIR"));
  fs::copy(stubs / "KQ-S3.so", folder.File("KQ-S3.so"), fs::copy_options::overwrite_existing);
}

bool AddBuiltModule(ProgramFolder& folder, const std::string& name) {
  const fs::path bin = Env("QRV_BIN_DIR");
  fs::path library = bin / (name + ".so");
  // Modules that exist only for the tests are built beside them.
  if (!fs::exists(library)) library = bin.parent_path() / "tests" / "modules" / (name + ".so");
  // Returns before anything is copied, so the folder is unchanged when the module was not built. A
  // missing icon, in contrast, does not count as failure.
  if (!fs::exists(library)) return false;
  fs::copy(library, folder.File(name + ".so"), fs::copy_options::overwrite_existing);
  const fs::path icon = bin / "Icons" / (name + ".ico");
  if (fs::exists(icon)) {
    fs::create_directories(folder.File("Icons"));
    fs::copy(icon, folder.File("Icons/" + name + ".ico"), fs::copy_options::overwrite_existing);
  }
  return true;
}

std::map<std::string, std::string> ReadKeyValues(const ProgramFolder& folder,
                                                 const std::string& name) {
  std::map<std::string, std::string> values;
  for (const std::string& line : folder.ReadLines(name)) {
    // Splits at the first "=", so a value may contain more of them: "a=b=c" gives "a" and "b=c".
    // Lines without "=" are skipped.
    const auto eq = line.find('=');
    if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return values;
}

std::vector<std::string> WithPrefix(const std::vector<std::string>& lines,
                                    const std::string& prefix) {
  std::vector<std::string> picked;
  for (const std::string& line : lines) {
    if (line.rfind(prefix, 0) == 0) picked.push_back(line.substr(prefix.size()));
  }
  return picked;
}

std::vector<std::string> OutputTexts(const std::vector<std::string>& state) {
  std::vector<std::string> texts;
  // "output=x|text" gives "text". A row without "|" is kept whole, because npos + 1 is 0.
  for (const std::string& row : WithPrefix(state, "output=")) texts.push_back(row.substr(row.find('|') + 1));
  return texts;
}

bool InTestNetworkNamespace() { return Env("QRV_TEST_NETNS") == "1"; }

}  // namespace qrv::host::testing

// Times Quorvin's start-up with every stub module beside it, up to its
// first idle event (where its test script quits), against a bare wx frame
// started the same way, and prints the ratio. Needs a display.
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;
namespace fs = std::filesystem;

namespace {

double RunOnce(const std::string& program, const std::vector<std::string>& extraEnv) {
  std::vector<std::string> envText;
  for (char** item = environ; *item; ++item) envText.push_back(*item);
  envText.insert(envText.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> envp;
  for (auto& text : envText) envp.push_back(text.data());
  envp.push_back(nullptr);
  std::string path = program;
  char* argv[] = {path.data(), nullptr};
  auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, envp.data()) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  char folder[] = "/tmp/qrv_bench_startup_XXXXXX";
  if (!mkdtemp(folder)) return 1;
  fs::path dir = folder;
  for (const auto& item : fs::directory_iterator(QRV_BENCH_BIN_DIR)) {
    std::string name = item.path().filename().string();
    if (name == "Quorvin" || name == "Config" || name.rfind("lib", 0) == 0) {
      fs::copy(item.path(), dir / name, fs::copy_options::recursive);
    }
  }
  for (const auto& stub : fs::directory_iterator(QRV_BENCH_STUBS_DIR)) {
    fs::copy(stub.path(), dir / stub.path().filename());
  }
  for (const char* sub : {"cfg", "data", "run"}) fs::create_directories(dir / sub);
  std::ofstream(dir / "script") << "quit\n";
  std::vector<std::string> env = {
      "QRV_CONFIG_HOME=" + (dir / "cfg").string(), "QRV_DATA_HOME=" + (dir / "data").string(),
      "QRV_RUNTIME_DIR=" + (dir / "run").string(), "QRV_NONINTERACTIVE=1",
      "QRV_TEST_SCRIPT=" + (dir / "script").string()};

  const int runs = 7;
  std::vector<double> host, bare;
  for (int i = 0; i < runs; ++i) {
    host.push_back(RunOnce((dir / "Quorvin").string(), env));
    bare.push_back(RunOnce(QRV_BENCH_BARE_FRAME, {}));
    if (host.back() < 0 || bare.back() < 0) {
      std::fprintf(stderr, "a run failed (is there a display?)\n");
      fs::remove_all(dir);
      return 1;
    }
  }
  double h = Median(host), b = Median(bare);
  std::printf("Quorvin with stub modules: %.1f ms (median of %d)\n", h, runs);
  std::printf("bare wx frame:             %.1f ms\n", b);
  std::printf("ratio:                     %.2f\n", h / b);
  fs::remove_all(dir);
  return 0;
}

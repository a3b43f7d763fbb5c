// Times Quorvin's start-up with every stub module beside it, up to its
// first idle event (where its test script quits), against a bare wx frame
// started the same way, and prints the ratio. Needs a display. Its own
// folders are private (0700), as a user's runtime folder is: a start that
// warns (Quorvin's own "Quorvin: ..." lines) is no user's start, and the
// run then fails instead of timing it.
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/run_program.h"

namespace fs = std::filesystem;

namespace {

// The wall time of one run in milliseconds, -1 when it failed.
double RunOnce(const std::string& program, const std::vector<std::string>& extraEnv,
               const std::string& errorFile = {}) {
  auto start = std::chrono::steady_clock::now();
  if (!bench::RunProgram(program, extraEnv, errorFile)) return -1;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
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
  for (const char* sub : {"cfg", "data", "run"}) {
    if (mkdir((dir / sub).c_str(), 0700) != 0) {
      std::perror((dir / sub).c_str());
      fs::remove_all(dir);
      return 1;
    }
  }
  std::ofstream(dir / "script") << "quit\n";
  std::vector<std::string> env = {
      "QRV_CONFIG_HOME=" + (dir / "cfg").string(), "QRV_DATA_HOME=" + (dir / "data").string(),
      "QRV_RUNTIME_DIR=" + (dir / "run").string(), "QRV_NONINTERACTIVE=1",
      "QRV_TEST_SCRIPT=" + (dir / "script").string()};

  const int runs = 7;
  std::vector<double> host, bare;
  for (int i = 0; i < runs; ++i) {
    host.push_back(RunOnce((dir / "Quorvin").string(), env, (dir / "host-stderr.txt").string()));
    bare.push_back(RunOnce(QRV_BENCH_BARE_FRAME, {}));
    if (host.back() < 0 || bare.back() < 0) {
      std::fprintf(stderr, "a run failed (is there a display?)\n");
      fs::remove_all(dir);
      return 1;
    }
  }
  std::ifstream said(dir / "host-stderr.txt");
  int warnings = 0;
  for (std::string line; std::getline(said, line);) {
    if (line.rfind("Quorvin: ", 0) != 0) continue;
    std::fprintf(stderr, "%s\n", line.c_str());
    ++warnings;
  }
  if (warnings > 0) {
    std::fprintf(stderr, "the timed starts warned %d times: not a user's start, nothing timed\n", warnings);
    fs::remove_all(dir);
    return 3;
  }
  double h = Median(host), b = Median(bare);
  std::printf("Quorvin with stub modules: %.1f ms (median of %d)\n", h, runs);
  std::printf("bare wx frame:             %.1f ms\n", b);
  std::printf("ratio:                     %.2f\n", h / b);
  fs::remove_all(dir);
  return 0;
}
